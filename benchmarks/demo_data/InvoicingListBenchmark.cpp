// The invoicing main window's search (the order list and its two totals) over 100,000 generated
// purchase orders. The data set lives in its own database, built from database/ and filled by
// generate_orders.sql the first time (and again whenever the SQL files change).
//   build/benchmarks/demo_data/invoicing_list_benchmark [--benchmark_filter=...]

#include "tests/demo_data/MainListQuery.h"
#include "tests/support/TestSettings.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace trelm::test::demo;
using trelm::test::setting;
using trelm::test::sourcePath;

namespace {

const char* kDatabase = "trelm_bench_invoicing";
constexpr int kOrders = 100000;

PGconn* g_conn = nullptr;

std::string readFile(const std::string& relative)
{
    std::ifstream in(sourcePath(relative));
    if (!in)
        throw std::runtime_error("cannot read " + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void exec(const std::string& sql)
{
    PGresult* r = PQexec(g_conn, sql.c_str());
    const auto st = PQresultStatus(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(g_conn));
}

long count(const std::string& sql)
{
    PGresult* r = PQexec(g_conn, sql.c_str());
    const long n = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? std::atol(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

void prepareDatabase()
{
    const std::string build = "bash '" + sourcePath("scripts/db.sh") + "' build " + kDatabase;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + std::string(kDatabase));
    const std::string conninfo = "host=" + setting("TRELM_PGBASE") + "/run port=" + setting("TRELM_PGPORT") +
                                 " user=" + setting("TRELM_PGADMIN") + " dbname=" + kDatabase;
    g_conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(g_conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(g_conn));
    if (count("select count(*) from trelm_pec.ordem_compra_gado") != kOrders) {
        std::cerr << "generating " << kOrders << " purchase orders...\n";
        exec("begin");
        exec(readFile("database/demo/100_demo_registers.sql"));
        exec(readFile("benchmarks/demo_data/generate_orders.sql"));
        exec("commit");
        exec("analyze");
    }
}

// A day of the database's clock, as the search window's date fields hold it.
std::string day(const std::string& expression)
{
    PGresult* r = PQexec(g_conn, ("select to_char(" + expression + ", 'YYYY-MM-DD')").c_str());
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

enum class Period { Today, LastMonth, None };

// Runs the three statements of one search as the window does, with "Visualizar Todos" as given.
void search(benchmark::State& state, Period period, bool visualizarTodos)
{
    const std::string list = withMarkers(mainListSql(), visualizarTodos);
    const std::string ordem = withMarkers(totalOrdemCompraSql(), visualizarTodos);
    const std::string geral = withMarkers(totalGeralSql(), visualizarTodos);
    const std::string today = day("sysdate()");
    const std::string monthAgo = day("sysdate() - 30");
    const bool dated = period != Period::None;
    const std::string first = period == Period::LastMonth ? monthAgo : today;
    const std::vector<const char*> params = {
        "1",     nullptr, nullptr, "RE", nullptr, nullptr, nullptr, // company, situations
        "0",     dated ? "1" : "0", "0", "0",                       // date switches: slaughter
        dated ? first.c_str() : nullptr, dated ? today.c_str() : nullptr,
        "0",     "0",     "0",     "0",                             // owner, adviser, order, species
    };
    long rows = 0;
    for (auto _ : state) {
        for (const std::string* sql : {&list, &ordem, &geral}) {
            PGresult* r = PQexecParams(g_conn, sql->c_str(), int(params.size()), nullptr, params.data(), nullptr,
                                       nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK) {
                state.SkipWithError(PQerrorMessage(g_conn));
                PQclear(r);
                return;
            }
            if (sql == &list)
                rows = PQntuples(r);
            PQclear(r);
        }
    }
    state.counters["orders"] = double(rows);
}

// The search the main window runs when it opens: slaughtered today, situation "Recebida".
void BM_OpenMainWindow(benchmark::State& state) { search(state, Period::Today, false); }
// A month of slaughters.
void BM_SearchLastMonth(benchmark::State& state) { search(state, Period::LastMonth, false); }
// "Selecionar Data" off and "Visualizar Todos" on: every received order of the company.
void BM_SearchEverything(benchmark::State& state) { search(state, Period::None, true); }

BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLastMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    try {
        prepareDatabase();
    } catch (const std::exception& e) {
        std::cerr << "invoicing_list_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

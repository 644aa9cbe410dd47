// The order list of "Ordens de Compra de Matéria Prima" as the window opens it: every situation,
// slaughtered in the 29 days around today, on the first slaughter line of company 1, written as
// the product's database runs it and sent through the session's SQL adapter, over the 100,000
// purchase orders of the invoicing benchmark's generator (made the first time they are missing).
//   build/benchmarks/purchase_orders/purchase_orders_list_benchmark [--benchmark_filter=...]

#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "purchase_orders/ListaOrdemCompra.h"
#include "tests/support/TestSettings.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace trelm;
using trelm::test::setting;
using trelm::test::sourcePath;

namespace {

const char* kDatabase = "trelm_bench_purchase_orders";
constexpr int kOrders = 100000;

std::string conninfo(const std::string& user, const std::string& password)
{
    return "host=" + setting("TRELM_PGBASE") + "/run port=" + setting("TRELM_PGPORT") + " dbname=" + kDatabase +
           " user=" + user + (password.empty() ? "" : " password=" + password);
}

PGconn* connect(const std::string& info)
{
    PGconn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return c;
}

std::string readFile(const std::string& relative)
{
    std::ifstream in(sourcePath(relative));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void prepareDatabase()
{
    const std::string build = "bash '" + sourcePath("scripts/db.sh") + "' build " + kDatabase;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + std::string(kDatabase));
    PGconn* admin = connect(conninfo(setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, "select count(*) from trelm_pec.ordem_compra_gado");
    const bool ready = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == kOrders;
    PQclear(r);
    if (!ready) {
        std::cerr << "generating " << kOrders << " purchase orders...\n";
        const std::string sql = "begin;" + readFile("database/demo/100_demo_registers.sql") +
                                readFile("benchmarks/invoicing/generate_orders.sql") +
                                readFile("benchmarks/purchase_orders/generate_calendar.sql") + "commit; analyze;";
        r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(admin));
    }
    PQfinish(admin);
}

PGconn* g_conn = nullptr;

void BM_ListaCalendario(benchmark::State& state)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query lista(&sessao);
    lista.setSql(purchase_orders::SqlMainTable());
    const QDate hoje = sessao.execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
    purchase_orders::DefineParametros(lista, purchase_orders::FiltroCalendario(1, 1, hoje.addDays(-14), hoje.addDays(14)));
    for (auto _ : state) {
        lista.close();
        lista.open();
    }
    state.counters["orders"] = lista.recordCount();
    sessao.release();
}

BENCHMARK(BM_ListaCalendario)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepareDatabase();
        g_conn = connect(conninfo(setting("TRELM_TEST_USER"), setting("TRELM_TEST_PASSWORD")));
    } catch (const std::exception& e) {
        std::cerr << "purchase_orders_list_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

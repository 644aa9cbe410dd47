// The search of "Nota Fiscal de Entrada" as the window runs it: the list's statement with the
// filter of the chosen kind, sent through the session's SQL adapter, over 50,000 generated
// incoming invoices (generate_invoices.sql beside this file), made the first time they are missing.
//   build/benchmarks/payables/payables_invoice_list_benchmark [--benchmark_filter=...]

#include "framework/trelm/TextoSQL.h"
#include "payables/ConsultasNotaEntrada.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "tests/support/TestSettings.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>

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

// Times the opening of the incoming invoice list under three filters. main has prepareDatabase
// build and fill the database as the administrator, then opens one connection as the test user and
// keeps it in g_conn. pesquisa lends that connection to a session of its own for the length of a
// benchmark, so the data must be there and g_conn set before the benchmarks run, and g_conn is
// closed after them.
const char* kDatabase = "trelm_bench_payables";
constexpr int kNotas = 50000;

// An empty password leaves its keyword out altogether, as for the administrator. The values go in
// unquoted, so they must hold no spaces.
std::string conninfo(const std::string& user, const std::string& password)
{
    return "host=" + setting("TRELM_PGBASE") + "/run port=" + setting("TRELM_PGPORT") + " dbname=" + kDatabase +
           " user=" + user + (password.empty() ? "" : " password=" + password);
}

PGconn* connect(const std::string& info)
{
    PGconn* c = PQconnectdb(info.c_str());
    // PQconnectdb hands back an object for a refused login too, so the status decides. The caller
    // owns the connection and ends it with PQfinish.
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return c;
}

void prepareDatabase()
{
    const std::string build = "bash '" + sourcePath("scripts/db.sh") + "' build " + kDatabase;
    if (std::system(build.c_str()) != 0)
        throw std::runtime_error("cannot build the database " + std::string(kDatabase));
    PGconn* admin = connect(conninfo(setting("TRELM_PGADMIN"), ""));
    PGresult* r = PQexec(admin, "select count(*) from trelm_mat.nota_entrada");
    // A failed count stops at the status, before a value is read. A count other than 50,000, say
    // 49,999, leads to generation as well.
    const bool ready = PQresultStatus(r) == PGRES_TUPLES_OK && std::atol(PQgetvalue(r, 0, 0)) == kNotas;
    PQclear(r);
    if (!ready) {
        std::cerr << "generating " << kNotas << " incoming invoices...\n";
        std::ifstream in(sourcePath("benchmarks/payables/generate_invoices.sql"));
        std::stringstream s;
        s << in.rdbuf();
        // An error in the script stops the string before its commit. The analyze gives the planner
        // statistics of the new rows, without which the timed plans could differ.
        const std::string sql = "begin;" + s.str() + "commit; analyze;";
        r = PQexec(admin, sql.c_str());
        // PQexec returns one result for the whole string, that of the last command or of the one
        // that failed, so one check covers the script.
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(admin));
    }
    PQfinish(admin);
}

PGconn* g_conn = nullptr;

void pesquisa(benchmark::State& state, const QString& filtro)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query lista(&sessao);
    for (auto _ : state) {
        lista.close();
        QStringList sql = payables::SqlBacMainTable();
        // The statement is fetched anew in each round because the marker is replaced in this copy;
        // building it is part of the time.
        SubstituiNoSQL(sql, QStringLiteral("/*FILTRO*/"), filtro);
        lista.setSql(sql);
        lista.setParam(QStringLiteral("CODIGO_EMPRESA"), 1, db::FieldType::Integer);
        lista.open();
    }
    // The last round leaves the list open, since close stands at the top of the loop, so the count
    // is that of the final result.
    state.counters["invoices"] = lista.recordCount();
    sessao.release();
}

void BM_Servico(benchmark::State& state) { pesquisa(state, QStringLiteral("WHERE AUTOMATICA = 0 AND SITUACAO NOT IN ('C','R')")); }
void BM_Automatica(benchmark::State& state) { pesquisa(state, QStringLiteral("WHERE AUTOMATICA = 1 AND SITUACAO NOT IN ('C','R')")); }
// Cancelled invoices come from both kinds. Those in situation R fall under none of the three
// filters.
void BM_Canceladas(benchmark::State& state) { pesquisa(state, QStringLiteral(" WHERE SITUACAO = 'C'")); }

BENCHMARK(BM_Servico)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Automatica)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Canceladas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepareDatabase();
        g_conn = connect(conninfo(setting("TRELM_TEST_USER"), setting("TRELM_TEST_PASSWORD")));
        PQclear(PQexec(g_conn, "set role trelm_user")); // the login has no rights of its own
    } catch (const std::exception& e) {
        std::cerr << "payables_invoice_list_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

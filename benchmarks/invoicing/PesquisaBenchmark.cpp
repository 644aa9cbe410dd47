// The search of "Faturamento de Entrada" as the window runs it: the list and its two totals,
// written as the product's database runs them and sent through the session's SQL adapter, over
// 100,000 generated purchase orders (generate_orders.sql beside this file), made the first time
// they are missing.
//   build/benchmarks/invoicing/invoicing_search_benchmark [--benchmark_filter=...]

#include "invoicing/ListaFaturamento.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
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
using namespace trelm::invoicing;
using trelm::test::setting;
using trelm::test::sourcePath;

namespace {

const char* kDatabase = "trelm_bench_invoicing";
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

// The generated orders, made once.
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
                                readFile("benchmarks/invoicing/generate_orders.sql") + "commit; analyze;";
        r = PQexec(admin, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(admin));
    }
    PQfinish(admin);
}

PGconn* g_conn = nullptr;

enum class Periodo { Hoje, UltimoMes, Nenhum };

// One search of the window, with "Visualizar Todos" as given.
void pesquisa(benchmark::State& state, Periodo periodo, bool visualizarTodos)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query lista(&sessao), totalOrdem(&sessao), totalGeral(&sessao), listaOld(&sessao), totalOrdemOld(&sessao),
        totalGeralOld(&sessao);
    listaOld.setSql(SqlMainTableOld());
    totalOrdemOld.setSql(SqlTotalOrdemCompraOld());
    totalGeralOld.setSql(SqlTotalGeralOld());
    const ConsultasPesquisa consultas{&lista, &totalOrdem, &totalGeral, &listaOld, &totalOrdemOld, &totalGeralOld};

    CriteriosPesquisa c;
    c.empresa = 1;
    const QDate hoje = sessao.execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
    c.selecionarData = periodo != Periodo::Nenhum;
    if (c.selecionarData) {
        c.dataInicial = periodo == Periodo::UltimoMes ? hoje.addDays(-30) : hoje;
        c.dataFinal = hoje;
    }
    for (auto _ : state)
        if (!Pesquisa(consultas, c, visualizarTodos)) {
            state.SkipWithError("search refused");
            break;
        }
    state.counters["orders"] = lista.recordCount();
    sessao.release();
}

// What the window runs when it opens: slaughtered today, received orders.
void BM_AbreJanela(benchmark::State& state) { pesquisa(state, Periodo::Hoje, false); }
void BM_PesquisaUltimoMes(benchmark::State& state) { pesquisa(state, Periodo::UltimoMes, false); }
// "Selecionar Data" off and "Visualizar Todos" on: every received order of the company.
void BM_PesquisaTudo(benchmark::State& state) { pesquisa(state, Periodo::Nenhum, true); }

BENCHMARK(BM_AbreJanela)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaUltimoMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaTudo)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    try {
        prepareDatabase();
        g_conn = connect(conninfo(setting("TRELM_TEST_USER"), setting("TRELM_TEST_PASSWORD")));
    } catch (const std::exception& e) {
        std::cerr << "invoicing_search_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

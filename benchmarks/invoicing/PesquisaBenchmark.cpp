// The search of "Faturamento de Entrada" as the window runs it: the list and its two totals,
// written as the product's database runs them and sent through the session's SQL adapter, over
// 100,000 generated purchase orders (generate_orders.sql beside this file), made the first time
// they are missing.
//   build/benchmarks/invoicing/invoicing_search_benchmark [--benchmark_filter=...]
//   ... --compara   runs every search of the equivalence test over these orders instead, through
//                   the window's statements and the plain reference ones, and reports differences
//   ... --sql       prints the three statements as the server receives them (for EXPLAIN)

#include "benchmarks/support/BancoGerado.h"
#include "invoicing/ListaFaturamento.h"
#include "tests/invoicing/ListaFaturamentoReferencia.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <cstdlib>
#include <cstring>
#include <iostream>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

// The database of the generated orders: shared by the worktrees of one machine unless
// TRELM_BENCH_INVOICING_DB names another.
const std::string kDatabase = [] {
    const char* name = std::getenv("TRELM_BENCH_INVOICING_DB");
    return std::string(name && *name ? name : "trelm_bench_invoicing");
}();
constexpr int kOrders = 100000;

PGconn* g_conn = nullptr;

enum class Periodo { Hoje, UltimoMes, Nenhum };

// One search of the window, with "Visualizar Todos" as given, through the window's statements
// or the plain reference ones (the figure they are measured against).
void pesquisa(benchmark::State& state, Periodo periodo, bool visualizarTodos, bool referencia = false)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query lista(&sessao), totalOrdem(&sessao), totalGeral(&sessao), listaOld(&sessao), totalOrdemOld(&sessao),
        totalGeralOld(&sessao);
    listaOld.setSql(referencia ? trelm::test::SqlMainTableReferencia() : SqlMainTableOld());
    totalOrdemOld.setSql(referencia ? trelm::test::SqlTotalOrdemCompraReferencia() : SqlTotalOrdemCompraOld());
    totalGeralOld.setSql(referencia ? trelm::test::SqlTotalGeralReferencia() : SqlTotalGeralOld());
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

void BM_PesquisaUltimoMes_Referencia(benchmark::State& state) { pesquisa(state, Periodo::UltimoMes, false, true); }
void BM_PesquisaTudo_Referencia(benchmark::State& state) { pesquisa(state, Periodo::Nenhum, true, true); }

BENCHMARK(BM_AbreJanela)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaUltimoMes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PesquisaTudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaUltimoMes_Referencia)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PesquisaTudo_Referencia)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The equivalence test's searches over the large data set; 1 when any differs.
int compara()
{
    db::Session sessao;
    sessao.adopt(g_conn);
    const QDate hoje = sessao.execute("SELECT TRUNC(SYSDATE) D FROM DUAL").value(0, 0).toDate();
    int falhas = 0;
    for (const auto& caso : trelm::test::CasosPesquisaGerados(hoje))
        for (bool todos : {false, true}) {
            const auto r = trelm::test::ComparaComReferencia(sessao, caso.criterios, todos);
            std::cout << (r.diferencas.empty() ? "igual    " : "DIFERENTE") << ' ' << r.linhas << " linhas: "
                      << caso.nome.toStdString() << (todos ? " (Visualizar Todos)" : "") << '\n';
            for (const QString& d : r.diferencas)
                std::cout << "    " << d.toStdString() << '\n';
            falhas += !r.diferencas.empty();
        }
    sessao.release();
    return falhas ? 1 : 0;
}

// The statements of the search, translated, "Visualizar Todos" off then on.
void imprimeSql()
{
    db::Session sessao;
    sessao.adopt(g_conn);
    for (bool todos : {false, true})
        for (QStringList sql : {SqlMainTableOld(), SqlTotalOrdemCompraOld(), SqlTotalGeralOld()}) {
            AplicaFiltroVisualizarTodos(sql, todos);
            std::cout << sessao.translate(sql.join(QLatin1Char('\n'))).toStdString() << "\n;\n";
        }
    sessao.release();
}

bool opcao(int& argc, char** argv, const char* nome)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], nome) == 0) {
            for (int k = i; k < argc - 1; ++k)
                argv[k] = argv[k + 1];
            --argc;
            return true;
        }
    return false;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool comparar = opcao(argc, argv, "--compara");
    const bool sql = opcao(argc, argv, "--sql");
    benchmark::Initialize(&argc, argv);
    try {
        bench::preparaBanco(kDatabase, kOrders, {"benchmarks/invoicing/generate_orders.sql"});
        g_conn = bench::conectaUsuarioTeste(kDatabase);
    } catch (const std::exception& e) {
        std::cerr << "invoicing_search_benchmark: " << e.what() << '\n';
        return 1;
    }
    int rc = 0;
    if (comparar)
        rc = compara();
    else if (sql)
        imprimeSql();
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return rc;
}

// The search of "Faturamento de Entrada" as the window runs it: the list and its two totals,
// written as the product's database runs them and sent through the session's SQL adapter, over
// 100,000 generated purchase orders (generate_orders.sql beside this file), made the first time
// they are missing.
//   build/benchmarks/invoicing/invoicing_search_benchmark [--benchmark_filter=...]

#include "benchmarks/support/BancoGerado.h"
#include "invoicing/ListaFaturamento.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <iostream>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

const char* kDatabase = "trelm_bench_invoicing";
constexpr int kOrders = 100000;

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
        bench::preparaBanco(kDatabase, kOrders, {"benchmarks/invoicing/generate_orders.sql"});
        g_conn = bench::conectaUsuarioTeste(kDatabase);
    } catch (const std::exception& e) {
        std::cerr << "invoicing_search_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

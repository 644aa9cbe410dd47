// The order list of "Ordens de Compra de Matéria Prima" as the window opens it: every situation,
// slaughtered in the 29 days around today, on the first slaughter line of company 1, written as
// the product's database runs it and sent through the session's SQL adapter, over the 100,000
// purchase orders of the invoicing benchmark's generator (made the first time they are missing).
//   build/benchmarks/purchase_orders/purchase_orders_list_benchmark [--benchmark_filter=...]

#include "benchmarks/support/BancoGerado.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "purchase_orders/ListaOrdemCompra.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>

#include <iostream>

using namespace trelm;

namespace {

const char* kDatabase = "trelm_bench_purchase_orders";
constexpr int kOrders = 100000;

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
        bench::preparaBanco(kDatabase, kOrders, {"benchmarks/invoicing/generate_orders.sql", "benchmarks/purchase_orders/generate_calendar.sql"});
        g_conn = bench::conectaUsuarioTeste(kDatabase);
    } catch (const std::exception& e) {
        std::cerr << "purchase_orders_list_benchmark: " << e.what() << '\n';
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

// The advance-deduction dialog's list of available advances as the dialog opens it, sent through
// the session's SQL adapter, for a rancher with 5,000 advances and advance payables over 100
// orders (generate_advances.sql beside this file), made the first time they are missing. The
// list must open well under a second.

#include "benchmarks/support/BancoGerado.h"
#include "invoicing/DescontoAcertoSQL.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>

using namespace trelm;

namespace {

const std::string kDatabase = [] {
    const char* name = std::getenv("TRELM_BENCH_ADVANCES_DB");
    return std::string(name && *name ? name : "trelm_bench_advances");
}();

PGconn* g_conn = nullptr;

void BM_AdiantamentosDisponiveis(benchmark::State& state)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    dataset::Query lista(&sessao);
    lista.setSql(invoicing::desconto_acerto_sql::AdiantamentosDisponiveis());
    lista.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), 900100, db::FieldType::Float);
    lista.setParam(QStringLiteral("CODIGO_PECUARISTA"), 1001, db::FieldType::Float);
    lista.setParam(QStringLiteral("CODIGO_EMPRESA"), 1, db::FieldType::Float);
    int linhas = 0;
    for (auto _ : state) {
        lista.close();
        lista.open();
        linhas = lista.recordCount();
    }
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_AdiantamentosDisponiveis)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // 100 generated orders mark the data set as made.
    bench::preparaBanco(kDatabase, 100, {"benchmarks/invoicing/generate_advances.sql"});
    g_conn = bench::conectaUsuarioTeste(kDatabase);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

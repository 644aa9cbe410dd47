// The recalculation's order-mode lists (the tax-list values and the calculation with embedding)
// over an order of 500 slaughter batches with four species each (generate_pauta.sql beside this
// file), from reading the price rows through the session's SQL adapter to the totals. Opening
// the lists must stay under a second.

#include "benchmarks/support/BancoGerado.h"
#include "invoicing/CalculoPauta.h"
#include "invoicing/CalculoPautaSQL.h"
#include "platform/db/Session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>

using namespace trelm;
using namespace trelm::invoicing;

namespace {

const std::string kDatabase = [] {
    const char* name = std::getenv("TRELM_BENCH_PAUTA_DB");
    return std::string(name && *name ? name : "trelm_bench_pauta");
}();

PGconn* g_conn = nullptr;

void BM_ListasPautaOrdem500Lotes(benchmark::State& state)
{
    db::Session sessao;
    sessao.adopt(g_conn);
    const db::Params ordem = db::Params()
                                 .set("ID_ORDEM_COMPRA_GADO", 900001, db::FieldType::Float)
                                 .set("UF", QStringLiteral("MS"), db::FieldType::String);
    ParametrosPauta p;
    p.aliquotaFunrural = 1.5;
    p.situacao = true;
    std::size_t especies = 0;
    for (auto _ : state) {
        const double romaneio = sessao.execute(calculo_pauta_sql::Romaneio(false), ordem).value(0, 0).toDouble();
        const db::Result r = sessao.execute(calculo_pauta_sql::Fontes(false), ordem);
        std::vector<FontePauta> fontes;
        fontes.reserve(std::size_t(r.rowCount()));
        for (int i = 0; i < r.rowCount(); ++i)
            fontes.push_back({r.value(i, 0).toLongLong(), r.value(i, 1).toString(), r.value(i, 3).toDouble(),
                              r.value(i, 4).toDouble(), r.value(i, 5).toLongLong(), r.value(i, 2).toInt() == 1,
                              r.value(i, 6).toDouble(), r.value(i, 7).toDouble(), 0});
        p.valorRomaneio = romaneio;
        const ValoresPauta v = CalculaValoresPauta(fontes, p);
        const CalculoEmbutido c = CalculaEmbutido(fontes, p, 50, v.diferenca);
        especies = v.especies.size() + c.especies.size();
        benchmark::DoNotOptimize(c.np);
    }
    state.counters["especies"] = double(especies);
}
BENCHMARK(BM_ListasPautaOrdem500Lotes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The single generated order marks the data set as made.
    bench::preparaBanco(kDatabase, 1, {"benchmarks/invoicing/generate_pauta.sql"});
    g_conn = bench::conectaUsuarioTeste(kDatabase);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PQfinish(g_conn);
    return 0;
}

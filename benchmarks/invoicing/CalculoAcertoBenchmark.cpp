// The settlement arithmetic of one step over a settlement of 200 slaughter batches with three
// invoice species each: the items per species, the items per price row and the bonus base.
// A step must stay well under a second; this measures the part done in the program.

#include "invoicing/CalculoAcerto.h"

#include <benchmark/benchmark.h>

using namespace trelm::invoicing;

namespace {

EntradaItens itens200()
{
    EntradaItens e;
    for (int lote = 1; lote <= 200; ++lote)
        for (int especie = 1; especie <= 3; ++especie)
            e.itens.push_back({lote, especie, 10.0 + especie, 10.0 + especie, 30000.0 + lote * especie});
    e.despesa = 1500;
    e.adiantamentoIcms = 9000;
    e.quantidadeItem = double(e.itens.size());
    e.aliquota = 2.3;
    e.incentivo = 400;
    return e;
}

void BM_AdicionaLote200(benchmark::State& state)
{
    const EntradaItens e = itens200();
    std::vector<LinhaPreco> linhas;
    for (const ItemEspecie& i : e.itens)
        linhas.push_back({i.lote, i.especie, 312.0, 5700.0, i.qa, i.qs});
    for (auto _ : state) {
        SubTotal s = CalculaSubTotalEspecies(e);
        SubTotal l = CalculaSubTotalLinhas(linhas, "@", 2.3, false, 400);
        double b = CalculaSubTotalBonus(e);
        benchmark::DoNotOptimize(s.subtotalNota + l.subtotalNota + b);
    }
}
BENCHMARK(BM_AdicionaLote200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

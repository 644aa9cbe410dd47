// The serial readers' packet splitter fed 1 MB of noise that never ends a packet, 64 bytes a read
// (a reader left sending on an open port), then one packet: what waits is searched once and
// stays bounded, so the time grows with the bytes, not with their square.
//   build/benchmarks/payment_methods/payment_methods_splitter_benchmark

#include "payment_methods/LeitorCodBar.h"

#include <benchmark/benchmark.h>

namespace {

using trelm::payment_methods::DivisorPacotes;

void BM_RuidoSemFim(benchmark::State& state)
{
    const QByteArray leitura(64, 'x');
    const int leituras = static_cast<int>(state.range(0)) * 1024 / 64;
    for (auto _ : state) {
        DivisorPacotes d = state.range(1) ? DivisorPacotes(QByteArrayLiteral("\x02<"), QByteArrayLiteral(":\x03"))
                                          : DivisorPacotes();
        for (int i = 0; i < leituras; ++i)
            benchmark::DoNotOptimize(d.adiciona(leitura));
        benchmark::DoNotOptimize(d.adiciona(state.range(1) ? QByteArrayLiteral("\x02<123:\x03") : QByteArrayLiteral("123\r\n")));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_RuidoSemFim)->ArgsProduct({{64, 1024}, {0, 1}})->ArgNames({"kb", "inicio"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

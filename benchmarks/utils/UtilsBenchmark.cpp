/*
 * Times the check-digit, payment-slip and SHA-1 helpers of the utilities library, each on fixed
 * input and with one helper call per iteration. Every result goes through DoNotOptimize, since the
 * compiler could otherwise drop a call whose value is unused.
 */
#include "framework/utils/Utils.h"

#include <benchmark/benchmark.h>

using namespace trelm::utils;

namespace {

// The same slip in two forms: the 44-digit barcode, and the 47-digit typed line, which reorders
// those digits and adds a check digit to each of its first three fields. Change them together.
const QString kBarcode = QStringLiteral("00193373700000001000500940144816060680935031");
const QString kLine = QStringLiteral("00190500954014481606906809350314337370000000100");
const QString kAccessKey = QStringLiteral("5206043300991100250655012000000780026730161");

void BM_CalculaModulo10(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaModulo(kAccessKey, 10));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculaModulo10);

void BM_CalculaModulo11(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaModulo(kAccessKey, 11));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculaModulo11);

void BM_Modulo11(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Modulo11(kAccessKey, 9, false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Modulo11);

void BM_ValidaCodigoBarras(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidaCodigoBarras(kBarcode));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidaCodigoBarras);

void BM_ValidaLinhaDigitavel(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidaLinhaDigitavel(kLine));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidaLinhaDigitavel);

// A document of the given size, digested as the callers do: from text, then to hexadecimal.
void BM_SHA1Texto(benchmark::State& state)
{
    // Built before the loop so that filling the text is not timed.
    const QString text(int(state.range(0)), u'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(DigestParaHex(SHA1Texto(text)));
    // Counts one byte per character, not the two that QString stores.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SHA1Texto)->Arg(64)->Arg(4096)->Arg(1 << 20);

} // namespace

BENCHMARK_MAIN();

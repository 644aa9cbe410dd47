// Start-up cost of the service proxies: registering the eight modules with a fresh SOAP runtime
// and releasing it all again, as the library's load and LibExit do. It must stay well under
// 50 ms.
#include "platform/soap/Runtime.h"
#include "service_proxies/Proxies.h"

#include <benchmark/benchmark.h>

namespace {

void BM_InitializeAllAndRelease(benchmark::State& state)
{
    for (auto _ : state) {
        trelm::soap::Runtime runtime;
        trelm::service_proxies::initializeAll(runtime);
        benchmark::DoNotOptimize(runtime.count(trelm::soap::TypeCategory::Contract));
        trelm::service_proxies::finalizeAll();
        runtime.releaseAll();
    }
}
BENCHMARK(BM_InitializeAllAndRelease)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

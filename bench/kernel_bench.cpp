// Kernel speed at the point the speed test uses: every call runs all 10000 iterations.
#include "render/kernel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EscapeCountSpeedTestPoint(benchmark::State& state) {
    const zentrova::KernelLimits limits{10000, 4.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            zentrova::EscapeCount(0.42566414285721, -0.34081257142841, limits));
    state.counters["iterations/s"] = benchmark::Counter(
        10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscapeCountSpeedTestPoint);

// Points that escape at once: the cost of a call itself.
void BM_EscapeCountImmediateEscape(benchmark::State& state) {
    const zentrova::KernelLimits limits{1000, 4.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(zentrova::EscapeCount(1.5, 1.5, limits));
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscapeCountImmediateEscape);

} // namespace

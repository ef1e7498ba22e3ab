// Kernel speed at the point the speed test uses: every call runs all 10000 iterations.
#include "engine/x87_kernel.h"

#include <benchmark/benchmark.h>

#include <cstdint>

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

// The same point twice through the interleaved pair: iterations of both points per second.
void BM_EscapeCountPairSpeedTestPoint(benchmark::State& state) {
    const zentrova::KernelLimits limits{10000, 4.0};
    const double re[2] = {0.42566414285721, 0.42566414285721};
    const double im[2] = {-0.34081257142841, -0.34081257142841};
    std::int16_t counts[2];
    for (auto _ : state) {
        zentrova::EscapeCountPair(re, im, limits, counts);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["iterations/s"] = benchmark::Counter(
        2 * 10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscapeCountPairSpeedTestPoint);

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

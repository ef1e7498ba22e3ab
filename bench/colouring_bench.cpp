// Recolouring a 1920 x 1080 picture from stored continuous counts (goal: at most 30 ms), also
// with boundary shading and relief from stored slopes ("Shaded"), and building the gradient table
// a recolouring starts from. "ContinuousCount/<fast|library|batch>" turns a million finishes into
// normalised counts, as every drawing with smooth colours does once a point: with the program's
// function one point at a time, with the library's log and log2f it replaced, and as the
// drawings do it, a batch at a time.

#include "colors/builtin_gradients.h"
#include "colors/continuous_count.h"
#include "colors/continuous_counts.h"
#include "colors/recolour.h"
#include "render/picture.h"
#include "render/recolour_picture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Counts that vary smoothly over a few thousand iterations, with blocks of interior points.
std::vector<float> Plane() {
    std::vector<float> plane;
    plane.reserve(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            plane.push_back(
                (x / 64 + y / 64) % 5 == 0
                    ? -1.0f
                    : static_cast<float>(
                          20.0 + 2000.0 * (1.0 + std::sin(x * 0.004) * std::cos(y * 0.006))));
    return plane;
}

zentrova::Colouring ColouringOf(zentrova::DensityMode mode) {
    zentrova::Colouring colouring = zentrova::DefaultColouring();
    colouring.mode = mode;
    colouring.density = 24.0;
    colouring.offset = 0.3;
    return colouring;
}

void RecolourPicture(benchmark::State& state, zentrova::DensityMode mode) {
    const std::vector<float> plane = Plane();
    zentrova::Picture picture(kWidth, kHeight);
    for (auto _ : state) {
        // A recolouring after a change: the table is built anew each time.
        const zentrova::GradientTable table(ColouringOf(mode));
        zentrova::Recolour(plane, kWidth, kHeight, table, picture);
        benchmark::DoNotOptimize(picture.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The same with boundary shading and relief lighting from a plane of distances and angles.
void RecolourShaded(benchmark::State& state) {
    const std::vector<float> plane = Plane();
    std::vector<float> distances(plane.size());
    std::vector<float> angles(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i) {
        distances[i] = plane[i] < 0.0f ? std::nanf("") : 0.01f * static_cast<float>(i % 997);
        angles[i] = static_cast<float>(i % 628) * 0.01f - 3.14f;
    }
    zentrova::Colouring colouring = ColouringOf(zentrova::DensityMode::Linear);
    colouring.shading = {true, 1.5, true, 45.0};
    zentrova::Picture picture(kWidth, kHeight);
    for (auto _ : state) {
        const zentrova::GradientTable table(colouring);
        zentrova::Recolour(plane, zentrova::SlopeSpans{distances, angles}, kWidth, kHeight, table,
                           picture);
        benchmark::DoNotOptimize(picture.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void RecolourRawPixels(benchmark::State& state, zentrova::DensityMode mode) {
    const std::vector<float> plane = Plane();
    std::vector<std::uint32_t> pixels(plane.size());
    const zentrova::GradientTable table(ColouringOf(mode));
    for (auto _ : state) {
        zentrova::RecolourPixels(plane, table, pixels);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BuildTable(benchmark::State& state) {
    zentrova::Colouring colouring = ColouringOf(zentrova::DensityMode::Linear);
    for (auto _ : state) {
        const zentrova::GradientTable table(colouring);
        benchmark::DoNotOptimize(&table);
    }
}

BENCHMARK_CAPTURE(RecolourPicture, Linear, zentrova::DensityMode::Linear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecolourPicture, Logarithmic, zentrova::DensityMode::Logarithmic)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RecolourShaded)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecolourRawPixels, Linear, zentrova::DensityMode::Linear)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecolourRawPixels, Logarithmic, zentrova::DensityMode::Logarithmic)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildTable)->Unit(benchmark::kMicrosecond);

// Finishes as escaped points end them: |z|^2 from 2^16 to about 2^32, a few extra steps.
std::vector<double> Finishes() {
    std::vector<double> norms;
    for (int i = 0; i < 1 << 20; ++i)
        norms.push_back(65536.0 * std::exp2(16.0 * ((i * 2654435761u) % 4096u) / 4096.0));
    return norms;
}

float LibraryCount(std::int32_t count, std::int32_t extraSteps, double normSquared) {
    const double steps = static_cast<double>(count) + static_cast<double>(extraSteps);
    return static_cast<float>(
        steps + 2.0 - static_cast<double>(std::log2(static_cast<float>(std::log(normSquared)))));
}

template <class Count> void ContinuousCounts(benchmark::State& state, Count count) {
    const std::vector<double> norms = Finishes();
    std::vector<float> mu(norms.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < norms.size(); ++i)
            mu[i] = count(static_cast<std::int32_t>(i & 1023), 3, norms[i]);
        benchmark::DoNotOptimize(mu.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(norms.size()));
}
BENCHMARK_CAPTURE(ContinuousCounts, fast, zentrova::ContinuousCount)
    ->Name("ContinuousCount/fast")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ContinuousCounts, library, LibraryCount)
    ->Name("ContinuousCount/library")
    ->Unit(benchmark::kMillisecond);

void ContinuousCountBatch(benchmark::State& state) {
    const std::vector<double> norms = Finishes();
    std::vector<zentrova::EscapeFinish> finishes;
    std::vector<std::int32_t> counts;
    for (std::size_t i = 0; i < norms.size(); ++i) {
        finishes.push_back({norms[i], 3});
        counts.push_back(static_cast<std::int32_t>(i & 1023));
    }
    std::vector<float> mu(norms.size());
    for (auto _ : state) {
        zentrova::ContinuousCounts(counts, finishes, mu);
        benchmark::DoNotOptimize(mu.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(norms.size()));
}
BENCHMARK(ContinuousCountBatch)->Name("ContinuousCount/batch")->Unit(benchmark::kMillisecond);

} // namespace

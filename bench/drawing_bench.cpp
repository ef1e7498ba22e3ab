// Whole drawings of 1024 x 768 pixels (aspect 1) in each optimization mode, with a host that
// never refreshes: "Drawing/<view>/<limit>/<mode>". Views: the default view (centre -0.75, 0,
// magnitude 0.4) and a zoom into the seahorse valley (centre -0.7436447860 + 0.1318252536i,
// magnitude 50000, a picture 2e-5 high around a spiral where most pixels need many iterations).
// "threads:N" is the number of threads a batch of kernel calls is spread over. Counters: kernel
// calls and iterations per drawing and per second, and the column ends ("pumps") a drawing
// hands to its host. "Passes/..." draws Normal with the points computed many columns ahead
// ("ahead") and with a batch per column ("columns"), "Passes/DeepZoom/..." the same for a Deep
// Zoom drawing (320 x 240 at 1.5e50, 20000 iterations); "Batch/..." computes every pixel of a
// view in one batch, the ceiling of what more threads can give.

#include "colors/color_table.h"
#include "deep/deep_view.h"
#include "engine/kernel_engine.h"
#include "engine/processors.h"
#include "model/view_geometry.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zentrova;

// Counts the events pumps a drawing asks for; otherwise it never refreshes or stops.
class CountingHost final : public DrawingHost {
public:
    std::uint64_t pumps = 0;
    double Clock() override { return 0.0; }
    void Refresh(std::int16_t) override {}
    void PumpEvents() override { ++pumps; }
    bool Stopped() override { return false; }
    void Finish() override {}
};

struct View {
    const char* name;
    double re, im, magnitude;
};

constexpr View kViews[] = {{"Default", -0.75, 0.0, 0.4},
                           {"Seahorse", -0.7436447860, 0.1318252536, 50000.0}};

DrawingSetup MakeSetup(const View& view, std::int32_t maxIter, OptimizationMode mode,
                       std::int16_t width = 1024, std::int16_t height = 768) {
    ViewParams params;
    params.AspectValue = 1.0;
    params.MagnitudeValue = view.magnitude;
    params.CenterRe = view.re;
    params.CenterIm = -view.im;
    params.ImageWidth = width;
    params.ImageHeight = height;
    DrawingSetup setup =
        DrawingSetupOf(params, maxIter, 4.0, BuildColorTable("Standard", maxIter).entries, mode);
    setup.refreshInterval = 1e-05;
    return setup;
}

void Draw(benchmark::State& state, DrawingSetup setup, int threads, KernelPath path) {
    KernelEngine engine(threads, path);
    DrawingStats stats;
    std::uint64_t pumps = 0;
    for (auto _ : state) {
        Picture picture(setup.width, setup.height);
        CountingHost host;
        stats = DrawingStats{};
        RunPasses(engine, setup, picture, host, 0.0, &stats);
        pumps = host.pumps;
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
    const auto perDrawing = benchmark::Counter::kAvgIterations;
    const double n = static_cast<double>(state.iterations());
    state.counters["calls"] = benchmark::Counter(n * stats.kernelCalls, perDrawing);
    state.counters["iterations"] = benchmark::Counter(n * stats.iterations, perDrawing);
    state.counters["calls/s"] =
        benchmark::Counter(n * stats.kernelCalls, benchmark::Counter::kIsRate);
    state.counters["iter/s"] =
        benchmark::Counter(n * stats.iterations, benchmark::Counter::kIsRate);
    state.counters["pumps"] = static_cast<double>(pumps);
}

// A Normal drawing of 320 x 240 pixels by Deep Zoom, near the boundary at magnitude 1.5e50 with
// 20000 iterations, its view prepared once before the timing.
void DrawDeepZoom(benchmark::State& state, double aheadSeconds, int threads) {
    deep::DeepViewParams params;
    params.realText = "-1.065047631984963839946140722099997849738366776536841417E+0000";
    params.imagText = "-2.55453787321023444817234268183688913701504519574713162E-0001";
    params.magnitude = 1.4965776766268447e+50;
    params.width = 320;
    params.height = 240;
    params.maxIter = 20000;
    const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
    if (!prepared.view) {
        state.SkipWithError("the view did not prepare");
        return;
    }
    DrawingSetup setup =
        MakeSetup({"DeepZoom", -1.065047631984964, -0.2554537873210234, params.magnitude},
                  params.maxIter, OptimizationMode::Normal, 320, 240);
    setup.aheadSeconds = aheadSeconds;
    setup.deep = prepared.view;
    Draw(state, setup, threads, DefaultKernelPath());
}

// Every pixel of a view computed in one batch: what the threads give without any pass around
// them, the ceiling of a drawing's speed-up.
void WholeBatch(benchmark::State& state, DrawingSetup setup, int threads) {
    KernelEngine engine(threads, DefaultKernelPath());
    std::vector<double> re, im;
    for (int x = 0; x < setup.width; ++x) {
        for (int y = 0; y < setup.height; ++y) {
            re.push_back(setup.geometry.OriginRe + x * setup.geometry.StepRe);
            im.push_back(setup.geometry.OriginIm + y * setup.geometry.StepIm);
        }
    }
    std::vector<std::int16_t> counts(re.size());
    for (auto _ : state) {
        engine.ComputeCounts(re, im, setup.limits, counts);
        benchmark::DoNotOptimize(counts.data());
    }
}

const bool kRegistered = [] {
    const std::pair<const char*, OptimizationMode> modes[] = {{"None", OptimizationMode::None},
                                                              {"Normal", OptimizationMode::Normal},
                                                              {"Turbo", OptimizationMode::Turbo}};
    for (const View& view : kViews) {
        for (const std::int16_t maxIter : {std::int16_t{1000}, std::int16_t{16000}}) {
            for (const auto& [modeName, mode] : modes) {
                // Two threads always; one as well at the lower limit, for comparison.
                for (const int threads : {1, 2}) {
                    if (threads == 1 && maxIter > 1000)
                        continue;
                    const std::string name = std::string("Drawing/") + view.name + "/" +
                                             std::to_string(maxIter) + "/" + modeName +
                                             "/threads:" + std::to_string(threads);
                    benchmark::RegisterBenchmark(name.c_str(), Draw, MakeSetup(view, maxIter, mode),
                                                 threads, DefaultKernelPath())
                        ->Unit(benchmark::kMillisecond)
                        ->MeasureProcessCPUTime()
                        ->UseRealTime();
                }
            }
        }
    }
    // Every kernel path on one thread and on every processor, Normal, on the default view at
    // 1000 iterations and the deep view at 5000: "Engine/<view>/<path>/threads:N".
    const View deep = {"Deep", -0.743643887037151, 0.13182590420533, 133333.33333333333};
    const std::pair<View, std::int16_t> engineViews[] = {{kViews[0], 1000}, {deep, 5000}};
    for (const auto& [view, maxIter] : engineViews) {
        for (const KernelPathInfo& path : AllKernelPaths()) {
            if (!path.runsHere() || path.path == KernelPath::X87Single ||
                path.path == KernelPath::VectorSse2)
                continue;
            for (const int threads : {1, UsableProcessors()}) {
                const std::string name = std::string("Engine/") + view.name + "/" + path.name +
                                         "/threads:" + std::to_string(threads);
                benchmark::RegisterBenchmark(name.c_str(), Draw,
                                             MakeSetup(view, maxIter, OptimizationMode::Normal),
                                             threads, path.path)
                    ->Unit(benchmark::kMillisecond)
                    ->MeasureProcessCPUTime()
                    ->UseRealTime();
            }
        }
    }
    for (const auto& [view, maxIter] : engineViews) {
        for (const int threads : {1, 2}) {
            const std::string name =
                std::string("Batch/") + view.name + "/threads:" + std::to_string(threads);
            benchmark::RegisterBenchmark(name.c_str(), WholeBatch,
                                         MakeSetup(view, maxIter, OptimizationMode::None), threads)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
        }
    }
    // The always-computed points of many columns in one batch ("ahead") against a batch per
    // column ("columns"), Normal, at one and two threads: "Passes/<view>/<way>/threads:N".
    for (const auto& [view, maxIter] : engineViews) {
        for (const auto& [way, seconds] : {std::pair<const char*, double>{"columns", 0.0},
                                           {"ahead", DrawingSetup{}.aheadSeconds}}) {
            for (const int threads : {1, 2}) {
                DrawingSetup setup = MakeSetup(view, maxIter, OptimizationMode::Normal);
                setup.aheadSeconds = seconds;
                const std::string name = std::string("Passes/") + view.name + "/" + way +
                                         "/threads:" + std::to_string(threads);
                benchmark::RegisterBenchmark(name.c_str(), Draw, setup, threads,
                                             DefaultKernelPath())
                    ->Unit(benchmark::kMillisecond)
                    ->MeasureProcessCPUTime()
                    ->UseRealTime();
            }
        }
    }
    for (const auto& [way, seconds] :
         {std::pair<const char*, double>{"columns", 0.0}, {"ahead", DrawingSetup{}.aheadSeconds}}) {
        for (const int threads : {1, 2}) {
            const std::string name =
                std::string("Passes/DeepZoom/") + way + "/threads:" + std::to_string(threads);
            benchmark::RegisterBenchmark(name.c_str(), DrawDeepZoom, seconds, threads)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace

// Every kernel path on the points of whole views, one thread: "Paths/<view>/<path>". The views
// are 512 x 384 versions of the default view (1000 and 16000 iterations) and of the deep view
// (centre -0.743643887037151 + 0.13182590420533i, magnitude 133333.33333333333, 5000
// iterations), every pixel one point; "Escaping" keeps only the deep view's points that escape,
// where a check for periodicity can only cost. Counters: iterations as the plain kernel counts
// them per second ("iter/s"), iterations the path actually ran per view ("performed"), and
// points handed from the vector path to x87 ("fallbacks").
// "Ceiling/pair" is the bare interleaved x87 loop on two points that never escape.
// "Smooth/<view>/<path>" is the same with the finishes the continuous counts need;
// "Continuous/<view>/<plain|smooth|shaded>" draws a 640 x 480 picture through the passes
// (Normal, one thread) without and with continuous counts and their plane, and with the slopes of
// boundary shading too: the default view and the seahorse valley (-0.7453 + 0.1127i, magnitude
// 150), 1000 iterations, and "Continuous/Deep8/<plain|smooth>" at magnitude 1e8 in the valley,
// 5000 iterations; "Continuous/DeepZoom/<smooth|shaded>" the same for a 320 x 240 Deep Zoom
// drawing at magnitude 1.5e50, 20000 iterations.
// "Julia200" is a 200 x 200 picture of the Julia set of -0.123 + 0.745i (the rabbit), 1000
// iterations, every pixel one point; "JuliaPreview/<mode>" draws that picture through the passes
// on every processor, as a live preview would (real time per picture).

#include "deep/deep_view.h"
#include "engine/kernel_engine.h"
#include "engine/path_choice.h"
#include "engine/processors.h"
#include "engine/x87_loops.h"
#include "model/view_geometry.h"
#include "render/null_host.h"
#include "render/passes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace zentrova;

struct Points {
    std::vector<double> re;
    std::vector<double> im;
    KernelLimits limits;
    FractalKind kind = {};
};

constexpr double kRabbitRe = -0.123;
constexpr double kRabbitIm = 0.745;

ViewParams ViewOf(double centreRe, double centreIm, double magnitude, std::int16_t width,
                  std::int16_t height) {
    ViewParams params;
    params.AspectValue = 1.0;
    params.MagnitudeValue = magnitude;
    params.CenterRe = centreRe;
    params.CenterIm = -centreIm;
    params.ImageWidth = width;
    params.ImageHeight = height;
    return params;
}

Points ViewPoints(double centreRe, double centreIm, double magnitude, std::int16_t maxIter,
                  std::int16_t width = 512, std::int16_t height = 384) {
    const ViewParams params = ViewOf(centreRe, centreIm, magnitude, width, height);
    const ViewGeometry geometry = DeriveViewGeometry(params);
    Points points;
    points.limits = {maxIter, 4.0};
    for (int x = 0; x < params.ImageWidth; ++x) {
        for (int y = 0; y < params.ImageHeight; ++y) {
            points.re.push_back(PixelToRe(geometry, x));
            points.im.push_back(PixelToIm(geometry, y));
        }
    }
    return points;
}

const Points& ViewNamed(const std::string& name) {
    static std::map<std::string, Points> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    Points points;
    if (name == "Default1000")
        points = ViewPoints(-0.75, 0.0, 0.4, 1000);
    else if (name == "Default16000")
        points = ViewPoints(-0.75, 0.0, 0.4, 16000);
    else if (name == "Deep5000")
        points = ViewPoints(-0.743643887037151, 0.13182590420533, 133333.33333333333, 5000);
    else if (name == "Julia200") {
        points = ViewPoints(0.0, 0.0, 0.35, 1000, 200, 200);
        // The seed mirrored like the points, which have the screen's orientation.
        points.kind = FractalKind::Julia(kRabbitRe, -kRabbitIm);
    } else { // "Escaping": the deep view's points that escape
        const Points& deep = ViewNamed("Deep5000");
        points.limits = deep.limits;
        for (std::size_t i = 0; i < deep.re.size(); ++i) {
            if (EscapeCount(deep.re[i], deep.im[i], deep.limits) < deep.limits.maxIter) {
                points.re.push_back(deep.re[i]);
                points.im.push_back(deep.im[i]);
            }
        }
    }
    return cache.emplace(name, std::move(points)).first->second;
}

void RunPath(benchmark::State& state, std::string view, const KernelPathInfo* path, bool smooth) {
    const Points& points = ViewNamed(view);
    std::vector<std::int16_t> counts(points.re.size());
    std::vector<EscapeFinish> finishes(smooth ? points.re.size() : 0);
    PathReport report;
    for (auto _ : state) {
        report = path->count(points.re, points.im, {points.limits, points.kind}, counts, finishes);
        benchmark::DoNotOptimize(counts.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["iter/s"] =
        benchmark::Counter(n * static_cast<double>(report.iterations), benchmark::Counter::kIsRate);
    state.counters["iterations"] = static_cast<double>(report.iterations);
    state.counters["performed"] = static_cast<double>(report.performed);
    state.counters["fallbacks"] = static_cast<double>(report.fallbacks);
    state.counters["points"] = static_cast<double>(points.re.size());
}

// The bare interleaved loop: two points that never escape, 10000 iterations a call.
void BM_CeilingPair(benchmark::State& state) {
    const double re[2] = {0.42566414285721, 0.42566414285721};
    const double im[2] = {-0.34081257142841, -0.34081257142841};
    SetKernelFpuEnvironment();
    for (auto _ : state) {
        Orbit orbits[2]{};
        bool a = false;
        bool b = false;
        benchmark::DoNotOptimize(IteratePairTo(orbits, re, im, 4.0, 10000, 0, a, b));
        benchmark::DoNotOptimize(orbits);
    }
    state.counters["iter/s"] = benchmark::Counter(
        2 * 10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CeilingPair)->Name("Ceiling/pair");
// The same on every processor at once: the ceiling of the exact x87 path.
const bool kCeilingEverywhere = [] {
    benchmark::RegisterBenchmark("Ceiling/pair/all", BM_CeilingPair)
        ->Threads(UsableProcessors())
        ->UseRealTime();
    return true;
}();

// The Julia preview's picture through the passes, on the default engine.
void BM_JuliaPreview(benchmark::State& state, OptimizationMode mode) {
    static KernelEngine engine;
    DrawingSetup setup;
    const ViewParams params = ViewOf(0.0, 0.0, 0.35, 200, 200);
    setup.geometry = DeriveViewGeometry(params);
    setup.width = params.ImageWidth;
    setup.height = params.ImageHeight;
    setup.limits = {1000, 4.0};
    setup.kind = FractalKind::Julia(kRabbitRe, kRabbitIm);
    setup.colors.assign(1001, 0);
    for (std::size_t n = 0; n < setup.colors.size(); ++n)
        setup.colors[n] = static_cast<std::uint32_t>(n * 0x010203u) & 0x00FFFFFFu;
    setup.mode = mode;
    for (auto _ : state) {
        Picture picture(setup.width, setup.height);
        NullDrawingHost host;
        RunPasses(engine, setup, picture, host, 0.0);
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_JuliaPreview, None, OptimizationMode::None)
    ->Name("JuliaPreview/None")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_JuliaPreview, Normal, OptimizationMode::Normal)
    ->Name("JuliaPreview/Normal")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 640 x 480 drawing through the passes on one thread: without continuous counts, with them,
// or with them and the slopes of boundary shading and relief (the derivative finish); Normal,
// or None (every pixel computed either way: the cost of the continuous count itself).
enum class Smooth { Plain, Counts, Slopes };
void BM_SmoothDrawing(benchmark::State& state, double re, double im, double magnitude,
                      Smooth smooth, OptimizationMode mode = OptimizationMode::Normal,
                      std::int16_t iterations = 1000) {
    static KernelEngine engine(1);
    DrawingSetup setup;
    const ViewParams params = ViewOf(re, im, magnitude, 640, 480);
    setup.geometry = DeriveViewGeometry(params);
    setup.width = params.ImageWidth;
    setup.height = params.ImageHeight;
    setup.limits = {iterations, 4.0};
    setup.colors.assign(static_cast<std::size_t>(iterations) + 1, 0);
    for (std::size_t n = 0; n < setup.colors.size(); ++n)
        setup.colors[n] = static_cast<std::uint32_t>(n * 0x010203u) & 0x00FFFFFFu;
    setup.mode = mode;
    setup.continuousCounts = smooth != Smooth::Plain;
    setup.slopes = smooth == Smooth::Slopes;
    for (auto _ : state) {
        Picture picture(setup.width, setup.height);
        CountPlane plane(setup.continuousCounts ? setup.width : 0,
                         setup.continuousCounts ? setup.height : 0, setup.slopes);
        NullDrawingHost host;
        RunPasses(engine, setup, picture, host, 0.0, nullptr, &plane);
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_SmoothDrawing, DefaultPlain, -0.75, 0.0, 0.4, Smooth::Plain)
    ->Name("Continuous/Default/plain")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, DefaultSmooth, -0.75, 0.0, 0.4, Smooth::Counts)
    ->Name("Continuous/Default/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, DefaultShaded, -0.75, 0.0, 0.4, Smooth::Slopes)
    ->Name("Continuous/Default/shaded")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, SeahorsePlain, -0.7453, 0.1127, 150.0, Smooth::Plain)
    ->Name("Continuous/Seahorse/plain")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, SeahorseSmooth, -0.7453, 0.1127, 150.0, Smooth::Counts)
    ->Name("Continuous/Seahorse/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, SeahorseShaded, -0.7453, 0.1127, 150.0, Smooth::Slopes)
    ->Name("Continuous/Seahorse/shaded")
    ->Unit(benchmark::kMillisecond);
// Deep in the seahorse valley (magnitude 1e8, 5000 iterations), where most points lie near the
// boundary and the lanes' bound sends the most escaped points back to x87 for their finish.
BENCHMARK_CAPTURE(BM_SmoothDrawing, DeepPlain, -0.743643887037151, 0.131825904205330, 1e8,
                  Smooth::Plain, OptimizationMode::Normal, 5000)
    ->Name("Continuous/Deep8/plain")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, DeepSmooth, -0.743643887037151, 0.131825904205330, 1e8,
                  Smooth::Counts, OptimizationMode::Normal, 5000)
    ->Name("Continuous/Deep8/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, DefaultNonePlain, -0.75, 0.0, 0.4, Smooth::Plain,
                  OptimizationMode::None)
    ->Name("Continuous/Default/None/plain")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, DefaultNoneSmooth, -0.75, 0.0, 0.4, Smooth::Counts,
                  OptimizationMode::None)
    ->Name("Continuous/Default/None/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, SeahorseNonePlain, -0.7453, 0.1127, 150.0, Smooth::Plain,
                  OptimizationMode::None)
    ->Name("Continuous/Seahorse/None/plain")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SmoothDrawing, SeahorseNoneSmooth, -0.7453, 0.1127, 150.0, Smooth::Counts,
                  OptimizationMode::None)
    ->Name("Continuous/Seahorse/None/smooth")
    ->Unit(benchmark::kMillisecond);

// A 320 x 240 Deep Zoom drawing near the boundary at magnitude 1.5e50 (20000 iterations) through
// the passes on one thread, with continuous counts, with or without the derivative carried for
// the slopes; the view prepared once before the timing.
void BM_DeepSmoothDrawing(benchmark::State& state, bool slopes) {
    static KernelEngine engine(1);
    deep::DeepViewParams deepParams;
    deepParams.realText = "-1.065047631984963839946140722099997849738366776536841417";
    deepParams.imagText = "-0.255453787321023444817234268183688913701504519574713162";
    deepParams.magnitude = 1.4965776766268447e+50;
    deepParams.width = 320;
    deepParams.height = 240;
    deepParams.maxIter = 20000;
    const deep::DeepPrepared prepared = deep::DeepView::Prepare(deepParams);
    if (!prepared.view) {
        state.SkipWithError("the view did not prepare");
        return;
    }
    DrawingSetup setup;
    const ViewParams params = ViewOf(-1.065047631984964, -0.2554537873210234, 1.0, 320, 240);
    setup.geometry = DeriveViewGeometry(params);
    setup.width = params.ImageWidth;
    setup.height = params.ImageHeight;
    setup.limits = {1000, 4.0};
    setup.colors.assign(static_cast<std::size_t>(deepParams.maxIter) + 1, 0);
    for (std::size_t n = 0; n < setup.colors.size(); ++n)
        setup.colors[n] = static_cast<std::uint32_t>(n * 0x010203u) & 0x00FFFFFFu;
    setup.mode = OptimizationMode::Normal;
    setup.continuousCounts = true;
    setup.slopes = slopes;
    setup.deep = prepared.view;
    for (auto _ : state) {
        Picture picture(setup.width, setup.height);
        CountPlane plane(setup.width, setup.height, slopes);
        NullDrawingHost host;
        RunPasses(engine, setup, picture, host, 0.0, nullptr, &plane);
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_DeepSmoothDrawing, Smooth, false)
    ->Name("Continuous/DeepZoom/smooth")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeepSmoothDrawing, Shaded, true)
    ->Name("Continuous/DeepZoom/shaded")
    ->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
    for (const char* view : {"Default1000", "Default16000", "Deep5000", "Escaping", "Julia200"}) {
        for (const KernelPathInfo& path : AllKernelPaths()) {
            if (!path.runsHere())
                continue;
            for (const bool smooth : {false, true}) {
                const std::string name =
                    std::string(smooth ? "Smooth/" : "Paths/") + view + "/" + path.name;
                benchmark::RegisterBenchmark(name.c_str(), RunPath, std::string(view), &path,
                                             smooth)
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.5);
            }
        }
    }
    return true;
}();

} // namespace

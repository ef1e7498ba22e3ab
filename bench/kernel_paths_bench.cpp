// Every kernel path on the points of whole views, one thread: "Paths/<view>/<path>". The views
// are 512 x 384 versions of the default view (1000 and 16000 iterations) and of the deep view
// (centre -0.743643887037151 + 0.13182590420533i, magnitude 133333.33333333333, 5000
// iterations), every pixel one point; "Escaping" keeps only the deep view's points that escape,
// where a check for periodicity can only cost. Counters: iterations as the plain kernel counts
// them per second ("iter/s"), iterations the path actually ran per view ("performed"), and
// points handed from the vector path to x87 ("fallbacks").
// "Ceiling/pair" is the bare interleaved x87 loop on two points that never escape.

#include "engine/path_choice.h"
#include "engine/processors.h"
#include "engine/x87_loops.h"
#include "model/view_geometry.h"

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
};

Points ViewPoints(double centreRe, double centreIm, double magnitude, std::int16_t maxIter) {
    ViewParams params;
    params.AspectValue = 1.0;
    params.MagnitudeValue = magnitude;
    params.CenterRe = centreRe;
    params.CenterIm = -centreIm;
    params.ImageWidth = 512;
    params.ImageHeight = 384;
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
    else { // "Escaping": the deep view's points that escape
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

void RunPath(benchmark::State& state, std::string view, const KernelPathInfo* path) {
    const Points& points = ViewNamed(view);
    std::vector<std::int16_t> counts(points.re.size());
    PathReport report;
    for (auto _ : state) {
        report = path->count(points.re, points.im, points.limits, counts);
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

const bool kRegistered = [] {
    for (const char* view : {"Default1000", "Default16000", "Deep5000", "Escaping"}) {
        for (const KernelPathInfo& path : AllKernelPaths()) {
            if (!path.runsHere())
                continue;
            const std::string name = std::string("Paths/") + view + "/" + path.name;
            benchmark::RegisterBenchmark(name.c_str(), RunPath, std::string(view), &path)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    }
    return true;
}();

} // namespace

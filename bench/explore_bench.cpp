// Moving around and Julia sets. "Pan/<view>/<mode>/Full" draws a 640 x 480 view whole;
// "Pan/<view>/<mode>/Strip" draws the same view after an arrow-key pan (a quarter of the width
// to the right), keeping the pixels still on the screen and computing only the new strip:
// the pan costs the ratio of the two times. "JuliaPreview/<seed>/<limit>" draws one frame of
// the Julia preview (200 x 200, the whole set, through the engine's kernel paths).

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "model/number_text.h"
#include "navigation/pan.h"
#include "render/julia_preview.h"
#include "render/null_host.h"
#include "render/pan_strips.h"
#include "render/start_checks.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace zentrova;

// A view to pan: its centre as text, which ParamsOf parses with ParseReal, and its own iteration
// limit for both the drawing and the colour table.
struct View {
    const char* name;
    const char* re;
    const char* im;
    double magnitude;
    int maxIter;
};

constexpr View kViews[] = {{"Default", "-0.75", "0", 0.4, 100},
                           {"Seahorse", "-0.7436447860", "0.1318252536", 50000.0, 2000}};

// Builds a 640 x 480 view of aspect 1 around the parsed centre; the imaginary part is stored
// negated.
ViewParams ParamsOf(const std::string& re, const std::string& im, double magnitude) {
    ViewParams params;
    params.AspectValue = 1.0;
    params.MagnitudeValue = magnitude;
    params.CenterRe = ParseReal(re).value;
    params.CenterIm = -ParseReal(im).value;
    params.ImageWidth = 640;
    params.ImageHeight = 480;
    return params;
}

// One engine shared by every benchmark here, built with its default arguments on first use.
KernelEngine& Engine() {
    static KernelEngine engine;
    return engine;
}

// Untimed setup: draws the view once into old, moves the centre a quarter of the width to the
// right and builds the moved drawing. Only the loop is timed, either as a whole drawing of the
// moved view or as a shifted copy plus its new strip.
void Pan(benchmark::State& state, const View& view, OptimizationMode mode, bool strip) {
    const ViewParams before = ParamsOf(view.re, view.im, view.magnitude);
    const std::vector<std::uint32_t> colors = BuildColorTable("Standard", view.maxIter).entries;
    const DrawingSetup first = DrawingSetupOf(before, view.maxIter, 4.0, colors, mode);
    Picture old(first.width, first.height);
    NullDrawingHost host;
    RunPasses(Engine(), first, old, host, 0.0);
    // For 640 pixels, dx is 160, so 480 columns are kept and a 160-column strip is new.
    const int dx = before.ImageWidth / 4;
    const CentreTexts centre = PanCentreTexts(before, first.geometry, dx, 0);
    const DrawingSetup moved =
        DrawingSetupOf(ParamsOf(centre.realPart, centre.imagPart, view.magnitude), view.maxIter,
                       4.0, colors, mode);
    // The pixels that survive the shift; RunStripPasses computes only outside this rectangle.
    const PixelRect kept = KeptRect(moved.width, moved.height, dx, 0);
    DrawingStats stats;
    for (auto _ : state) {
        // Reset each time, so the counter holds the calls of one drawing, the last one.
        stats = {};
        if (strip) {
            // A fresh shift of the same first drawing each iteration, so every strip drawing
            // starts alike; the copy is part of the timed cost.
            Picture picture = ShiftedPicture(old, dx, 0);
            RunStripPasses(Engine(), moved, picture, kept, host, 0.0, &stats);
            benchmark::DoNotOptimize(picture.Pixels().data());
        } else {
            Picture picture(moved.width, moved.height);
            RunPasses(Engine(), moved, picture, host, 0.0, &stats);
            benchmark::DoNotOptimize(picture.Pixels().data());
        }
    }
    state.counters["kernel_calls"] = static_cast<double>(stats.kernelCalls);
}

// The setup and colour table are built once; each iteration draws a new 200 x 200 frame.
void JuliaPreviewFrame(benchmark::State& state, double re, double im, std::int16_t maxIter) {
    const DrawingSetup setup =
        JuliaPreviewSetup(re, im, 200, maxIter, 4.0, BuildColorTable("Standard", maxIter).entries);
    for (auto _ : state) {
        Picture picture = DrawJuliaPreview(Engine(), setup);
        benchmark::DoNotOptimize(picture.Pixels().data());
    }
}

// Runs during static initialization: 2 views x 2 modes x Full/Strip gives 8 Pan benchmarks, then 3
// seeds x 2 limits gives 6 Julia previews.
const bool kRegistered = [] {
    for (const View& view : kViews) {
        for (const auto& [modeName, mode] : {std::pair{"None", OptimizationMode::None},
                                             std::pair{"Normal", OptimizationMode::Normal}}) {
            for (const bool strip : {false, true}) {
                const std::string name =
                    std::string("Pan/") + view.name + "/" + modeName + (strip ? "/Strip" : "/Full");
                // The view is captured by reference to its element of kViews; mode is copied
                // through an init-capture because a structured binding cannot be captured directly
                // before C++20.
                benchmark::RegisterBenchmark(name.c_str(), [&view, mode = mode,
                                                            strip](benchmark::State& state) {
                    Pan(state, view, mode, strip);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    struct Seed {
        const char* name;
        double re, im;
    };
    for (const Seed& seed : {Seed{"Basilica", -1.0, 0.0}, Seed{"Seahorse", -0.7436, 0.1318},
                             Seed{"Dendrite", 0.0, 1.0}}) {
        for (const std::int16_t maxIter : {std::int16_t{100}, std::int16_t{1000}}) {
            const std::string name =
                std::string("JuliaPreview/") + seed.name + "/" + std::to_string(maxIter);
            benchmark::RegisterBenchmark(name.c_str(), [seed, maxIter](benchmark::State& state) {
                JuliaPreviewFrame(state, seed.re, seed.im, maxIter);
            })->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace

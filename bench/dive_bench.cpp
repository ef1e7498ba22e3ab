// Zoom videos to deep views, their keyframes sharing one reference orbit or each computing its
// own: the time of the whole film, of its drawings and of the shared orbit.
//
//   zentrova_dive_bench --benchmark_filter=BM_Dive

#include "colors/color_table.h"
#include "render/start_checks.h"
#include "video/dive_plan.h"
#include "video/zoom_dive.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <variant>

#include <unistd.h>

namespace {

using namespace zentrova;
using namespace zentrova::video;

struct DiveView {
    const char* re;
    const char* im;
    const char* magnitude;
    const char* iterations;
};

const DiveView kViews[] = {
    // Along the boundary at 1.5e50.
    {"-1.065047631984963839946140722099997849738366776536841417E+0000",
     "-2.55453787321023444817234268183688913701504519574713162E-0001", "1.4965776766268447E+50",
     "10000"},
    // Around the Misiurewicz point i at 1e400, beyond a double's range.
    {"0", "1", "1E+400", "5000"},
    // Around i at 1e1000.
    {"0", "1", "1E+1000", "20000"},
};

// range(0): the view; range(1): 1 to share the reference orbit. A film of 2 s at 10 fps,
// 64 x 48 (keyframes 128 x 96), on two threads.
void BM_Dive(benchmark::State& state) {
    const DiveView& v = kViews[state.range(0)];
    const StartFields fields{"Normal", v.iterations, "Standard", v.re,    v.im, v.magnitude,
                             "64",     "48",         "4",        "Hight", "1"};
    const StartCheck check = CheckStartFields(fields, StartOptions{true});
    if (!check.values) {
        state.SkipWithError("the view does not read");
        return;
    }
    const StartValues& values = *check.values;
    const DiveTarget target = DiveTargetOf(
        check.fields, values, BuildColorTable(check.fields.colors, values.maxIter).entries);
    const auto planned = MakeDivePlan(target, 64, 48, 2.0, 10);
    const DivePlan& plan = std::get<DivePlan>(planned);
    DiveOptions options;
    options.threads = 2;
    options.encoder.preset = "ultrafast";
    options.shareReference = state.range(1) != 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zentrova-dive-bench-" + std::to_string(::getpid()) + ".mp4"))
                                 .string();
    DiveResult result;
    for (auto _ : state) {
        result = MakeZoomVideo(path, target, plan, options);
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
    std::filesystem::remove(path);
    state.counters["keyframe_s"] = result.keyframeSeconds;
    state.counters["reference_s"] = result.referenceSeconds;
    state.counters["keyframes"] = static_cast<double>(KeyframesUsed(plan).size());
}

BENCHMARK(BM_Dive)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();

// Automatic Iterations at a start: the probes are the first pass's points, counted as a drawing
// counts them, by the kernel or by Deep Zoom.

#include "engine/kernel_engine.h"
#include "render/auto_limit.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using namespace zentrova;

StartFields Fields(const char* re, const char* im, const char* magnitude, const char* width,
                   const char* height) {
    return StartFields{"Normal", "100",  "Standard", re,      im, magnitude,
                       width,    height, "4",        "Hight", "1"};
}

// The counts a drawing at `limit` gives the first pass's pixels: a drawing whose colour table is
// the identity, so each pixel holds its point's count.
std::vector<std::int32_t> DrawnProbeCounts(const StartFields& fields, StartOptions options,
                                           std::int32_t limit,
                                           const FractalKind& kind = FractalKind::Mandelbrot(),
                                           const SeedTexts& seed = {}) {
    StartFields f = fields;
    f.iterations = std::to_string(limit);
    const StartCheck check = CheckStartFields(f, options);
    const StartValues& v = check.values.value();
    std::vector<std::uint32_t> identity(static_cast<std::size_t>(v.maxIter) + 1);
    std::iota(identity.begin(), identity.end(), 0u);
    DrawingSetup setup = MakeDrawingSetup(check.fields, v, identity);
    setup.kind = kind;
    if (DrawsDeep(v, options)) {
        deep::DeepViewParams params = DeepParamsOf(check.fields, v);
        params.julia = kind.julia;
        params.seedReText = seed.re;
        params.seedImText = seed.im;
        setup.deep = deep::DeepView::Prepare(params).view;
    }
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    KernelEngine engine(1);
    RunPasses(engine, setup, picture, host, 0.0);
    std::vector<std::int32_t> counts;
    for (const deep::DeepPixel& p : FirstPassProbes(setup.width, setup.height))
        counts.push_back(static_cast<std::int32_t>(picture.ReadPixel(p.x, p.y)));
    return counts;
}

TEST(AutoLimit, FirstPassProbesAreTheBlocksTopLeftPixelsColumnByColumn) {
    const std::vector<deep::DeepPixel> probes = FirstPassProbes(33, 16);
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[2].x, 32);
    EXPECT_EQ(probes[2].y, 0);
    EXPECT_EQ(FirstPassProbes(64, 48).size(), 12u);
    EXPECT_EQ(FirstPassProbes(64, 48)[1].y, 16);
    EXPECT_TRUE(FirstPassProbes(0, 10).empty());
}

// The choice is the one the counts of the drawn first pass give: for a shallow view through the
// kernel, and with Deep Zoom for a view too deep for doubles, also beyond a double's magnitude;
// for a Julia set, the Julia set's (Deep Zoom reading the seed's texts).
TEST(AutoLimit, ChoosesFromTheCountsTheDrawingGivesItsFirstPass) {
    const struct {
        StartFields fields;
        bool deepZoom;
        FractalKind kind = FractalKind::Mandelbrot();
        SeedTexts seed = {};
    } cases[] = {
        {Fields("-0.745", "0.11", "40", "96", "64"), false},
        {Fields("-1.25", "0", "0.5", "40", "30"), false},
        {Fields("-0.743643887037158704752191506114774", "0.131825904205311970493132056385139",
                "1e12", "48", "32"),
         true},
        {Fields("0.0288634597345707", "-0.867225007386008", "40", "96", "64"),
         false,
         FractalKind::Julia(-0.75, 0.1),
         {"-0.75", "0.1"}},
        {Fields("0", "1", "1e12", "48", "32"), true, FractalKind::Julia(0.0, 1.0), {"0", "1"}},
        // Beyond a double's magnitude: the probes count at the magnitude the text gives.
        {Fields("0", "1", "1E+800", "48", "32"), true},
    };
    KernelEngine engine(2);
    for (const auto& c : cases) {
        const StartOptions options{c.deepZoom};
        const StartCheck check = CheckStartFields(c.fields, options);
        ASSERT_TRUE(check.values);
        const StartLimit chosen =
            ChooseStartLimit(engine, check.fields, *check.values, options, nullptr, c.kind, c.seed);
        ASSERT_EQ(chosen.error, "");
        ASSERT_FALSE(chosen.cancelled);
        const AutoIterationsChoice expected = ChooseIterationLimit(
            [&](std::int32_t limit) {
                return DrawnProbeCounts(c.fields, options, limit, c.kind, c.seed);
            },
            StartLimitRule(options));
        EXPECT_EQ(chosen.choice, expected) << c.fields.magnitude;
        EXPECT_GE(chosen.choice.limit, 100) << c.fields.magnitude;
    }
}

// A cancel before the first trial counts nothing: the choice is marked cancelled.
TEST(AutoLimit, ACancelEndsTheChoice) {
    const StartCheck check = CheckStartFields(Fields("-0.745", "0.11", "40", "96", "64"));
    std::atomic<bool> cancel{true};
    KernelEngine engine(1);
    const StartLimit chosen = ChooseStartLimit(engine, check.fields, *check.values, {}, &cancel);
    EXPECT_TRUE(chosen.cancelled);
    EXPECT_TRUE(chosen.error.empty());
}

} // namespace

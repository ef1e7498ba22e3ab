// Deep Zoom on Julia sets: pixels start on the orbit of the view's centre under the seed and
// rebase onto the seed's critical orbit. Checked against the direct MPFR iteration of every
// pixel, and against the standard kernel where both mean the same points.

#include "deep/deep_view.h"
#include "deep_ground_truth.h"
#include "engine/x87_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zentrova::deep;
using zentrova::deep::testing::AllPixels;
using zentrova::deep::testing::DeepCounts;
using zentrova::deep::testing::GroundTruthCounts;
using zentrova::deep::testing::RobustGroundTruth;
using zentrova::deep::testing::RobustTruth;
using zentrova::deep::testing::WrongRobustPixels;

struct JuliaCase {
    const char* name;
    const char* seedRe;
    const char* seedIm;
    const char* re; // a point of the Julia set (displayed orientation)
    const char* im;
    const char* magnitude;
    std::int32_t maxIter;
    int width;
    int height;
};

// Centres on the Julia sets: preimages of the repelling fixed point (1 + sqrt(1 - 4 seed)) / 2
// for the basilica (-1) and for -0.75+0.1i, and the critical value i of the Misiurewicz seed i
// (whose Julia set is a dendrite holding it), at 1e30 and beyond the range of doubles.
const JuliaCase kJuliaViews[] = {
    {"basilica_e30", "-1", "0", "1.065837616504988287949108215703551558601339330575628624659996",
     "0.3687950986076611107192091872493418272716254526213644268715403", "1E+30", 1000, 48, 36},
    {"seahorse_e30", "-0.75", "0.1",
     "0.02886345973457065641485679972806656615368239336202637471104181",
     "-0.8672250073860080237821368060581836314444472953921586326902324", "1E+30", 2000, 48, 36},
    {"misiurewicz_i_e30", "0", "1", "0", "1", "1E+30", 2000, 48, 36},
    {"misiurewicz_i_e400", "0", "1", "0", "1", "1E+400", 3000, 12, 9},
};

DeepViewParams ParamsOf(const JuliaCase& c) {
    DeepViewParams p;
    p.julia = true;
    p.seedReText = c.seedRe;
    p.seedImText = c.seedIm;
    p.realText = c.re;
    p.imagText = c.im;
    p.magnitudeText = c.magnitude;
    p.width = c.width;
    p.height = c.height;
    p.maxIter = c.maxIter;
    return p;
}

// The normalised count of an escaped pixel, as the smooth colours take it.
double Mu(std::int32_t count, const zentrova::EscapeFinish& finish) {
    return count + finish.extraSteps + 2.0 - std::log2(std::log(finish.normSquared));
}

class DeepJulia : public ::testing::TestWithParam<JuliaCase> {};

// Every robust pixel equals the direct iteration, with and without skipping, in the drawing's
// doubles, in 80-bit floats and in wide floats (handing over to 80-bit ones, and all the way).
TEST_P(DeepJulia, RobustPixelsEqualTheGroundTruth) {
    const DeepViewParams p = ParamsOf(GetParam());
    const RobustTruth truth = RobustGroundTruth(p);
    const std::set<std::int32_t> distinct(truth.counts.begin(), truth.counts.end());
    std::cout << GetParam().name << ": " << distinct.size() << " distinct counts, "
              << truth.RobustCount() << " of " << truth.counts.size() << " robust, "
              << std::count(truth.counts.begin(), truth.counts.end(), p.maxIter)
              << " at the limit\n";
    EXPECT_GE(distinct.size(), 10u) << "the view shows the Julia set's boundary";
    EXPECT_GE(truth.RobustCount() * 10, static_cast<int>(truth.counts.size()) * 9);
    struct Way {
        const char* name;
        bool skipping;
        DeepOptions::Floats floats;
        bool wideToExtended;
    };
    const Way ways[] = {
        {"doubles where safe", true, DeepOptions::Floats::Double, true},
        {"80-bit", true, DeepOptions::Floats::Extended, true},
        {"80-bit without skipping", false, DeepOptions::Floats::Extended, true},
        {"wide", true, DeepOptions::Floats::Wide, true},
        {"wide all the way", true, DeepOptions::Floats::Wide, false},
    };
    for (const Way& way : ways) {
        DeepViewParams q = p;
        q.options.skipping = way.skipping;
        q.options.floats = way.floats;
        q.options.wideToExtended = way.wideToExtended;
        DeepStats stats;
        const std::vector<std::int32_t> counts = DeepCounts(q, &stats);
        std::cout << "  " << way.name << ": " << stats.iterations << " steps, " << stats.skipped
                  << " skipped, " << stats.rebases << " rebases\n";
        EXPECT_EQ(WrongRobustPixels(q, truth, counts), 0) << GetParam().name << " " << way.name;
        if (way.skipping) {
            EXPECT_GT(stats.skipped, 0u) << GetParam().name << " " << way.name;
        }
    }

    // The escape finishes follow the same orbits: the normalised counts of the robust escaped
    // pixels agree with the direct iteration run on in MPFR.
    const std::vector<DeepPixel> pixels = AllPixels(p);
    std::vector<zentrova::EscapeFinish> truthFinishes;
    const std::vector<std::int32_t> truthCounts =
        GroundTruthCounts(p, pixels, 0.0L, &truthFinishes);
    const DeepPrepared prepared = DeepView::Prepare(p);
    ASSERT_TRUE(prepared.view);
    std::vector<std::int32_t> counts(pixels.size());
    std::vector<zentrova::EscapeFinish> finishes(pixels.size());
    prepared.view->Count(pixels, counts, finishes);
    int compared = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (!truth.robust[i] || truthCounts[i] == p.maxIter || counts[i] != truthCounts[i])
            continue;
        ++compared;
        EXPECT_NEAR(Mu(counts[i], finishes[i]), Mu(truthCounts[i], truthFinishes[i]), 1e-5)
            << GetParam().name << " pixel " << pixels[i].x << ", " << pixels[i].y;
    }
    EXPECT_GT(compared * 2, static_cast<int>(pixels.size()) - truth.RobustCount());
}

INSTANTIATE_TEST_SUITE_P(Views, DeepJulia, ::testing::ValuesIn(kJuliaViews),
                         [](const auto& param) { return std::string(param.param.name); });

// A centre off the Julia set escapes, and the pixels that outlive its orbit go on along the
// seed's critical orbit (z - Z_0 would round their offsets away): they must still be right.
TEST(DeepJuliaRebasing, PixelsOutlivingAnEscapedCentreGoOnAlongTheCriticalOrbit) {
    // 20 pixels left and down of the basilica view's centre, outside the Julia set, beside
    // pixels of the basin of its attracting cycle.
    DeepViewParams p = ParamsOf(kJuliaViews[0]);
    p.realText = "1.065837616504988287949108215702991558601339330575628624659996";
    p.imagText = "0.3687950986076611107192091872487818272716254526213644268715403";
    const DeepPrepared prepared = DeepView::Prepare(p);
    ASSERT_TRUE(prepared.view);
    const DeepViewInfo& info = prepared.view->Info();
    ASSERT_TRUE(info.referenceEscaped);
    EXPECT_GT(info.criticalLast, info.referenceLast);
    const RobustTruth truth = RobustGroundTruth(p);
    const std::vector<DeepPixel> pixels = AllPixels(p);
    std::vector<std::int32_t> counts(pixels.size());
    DeepStats stats;
    prepared.view->Count(pixels, counts, &stats);
    EXPECT_GT(stats.rebases, 0u);
    const auto outliving = std::count_if(counts.begin(), counts.end(),
                                         [&](std::int32_t c) { return c > info.referenceLast; });
    std::cout << outliving << " of " << counts.size() << " pixels outlive the centre's orbit ("
              << info.referenceLast << " iterates)\n";
    EXPECT_GT(outliving * 4, static_cast<int>(counts.size()));
    EXPECT_EQ(WrongRobustPixels(p, truth, counts), 0);
}

// Where the standard kernel's points are exact (steps of 2^-20 from a dyadic centre, a dyadic
// seed), a shallow Julia view counts as the standard kernel does.
TEST(DeepJuliaShallow, AgreesWithTheStandardKernel) {
    DeepViewParams p;
    p.julia = true;
    p.seedReText = "-0.75";
    p.seedImText = "0.125";
    // Near a preimage of the repelling fixed point, on the Julia set.
    p.realText = "0.03607654571533203125";
    p.imagText = "-0.86789703369140625";
    p.magnitude = 16384.0; // 64 rows: StepIm = 2^-20
    p.width = 64;
    p.height = 64;
    p.maxIter = 2000;
    const std::vector<std::int32_t> deep = DeepCounts(p);
    const double step = std::ldexp(1.0, -20);
    std::vector<std::int32_t> standard;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            // The drawing's orientation: the centre's and the seed's imaginary parts negated.
            standard.push_back(zentrova::JuliaCount(
                0.03607654571533203125 + (x - 32) * step, 0.86789703369140625 + (y - 32) * step,
                -0.75, -0.125, {static_cast<std::int16_t>(p.maxIter), 4.0}));
    const std::set<std::int32_t> distinct(standard.begin(), standard.end());
    EXPECT_GE(distinct.size(), 20u);
    int differing = 0;
    for (std::size_t i = 0; i < deep.size(); ++i)
        differing += deep[i] != standard[i];
    std::cout << differing << " of " << standard.size() << " pixels differ from the standard\n";
    EXPECT_LE(differing * 1000, static_cast<int>(standard.size()));
}

// Beyond the 80-bit range (wide floats), where no ground truth is quick: a view and the same
// view at twice the size (the same steps) agree on every pixel they share, wide floats all the
// way give the same picture, and the picture shows the boundary.
TEST(DeepJuliaBeyondExtended, AViewAndTheSameViewTwiceAsLargeAgree) {
    DeepViewParams small = ParamsOf(kJuliaViews[2]);
    small.magnitudeText = "1E+5000";
    small.width = 12;
    small.height = 8;
    small.maxIter = 20000;
    DeepViewParams large = small;
    large.magnitudeText = "5E+4999";
    large.width = 24;
    large.height = 16;
    const DeepPrepared a = DeepView::Prepare(small);
    const DeepPrepared b = DeepView::Prepare(large);
    ASSERT_TRUE(a.view && b.view);
    EXPECT_TRUE(a.view->Info().wideFloats);
    EXPECT_GT(a.view->Info().criticalLast, 0);
    std::vector<DeepPixel> pixels;
    std::vector<DeepPixel> same;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            pixels.push_back({x, y});
            same.push_back({x + small.width / 2, y + small.height / 2});
        }
    std::vector<std::int32_t> countsA(pixels.size());
    std::vector<std::int32_t> countsB(pixels.size());
    a.view->Count(pixels, countsA);
    b.view->Count(same, countsB);
    EXPECT_EQ(countsA, countsB);
    small.options.wideToExtended = false;
    const DeepPrepared allWide = DeepView::Prepare(small);
    ASSERT_TRUE(allWide.view);
    std::vector<std::int32_t> countsC(pixels.size());
    allWide.view->Count(pixels, countsC);
    EXPECT_EQ(countsA, countsC);
    const std::set<std::int32_t> distinct(countsA.begin(), countsA.end());
    EXPECT_GE(distinct.size(), 8u);
    EXPECT_LT(*distinct.begin(), small.maxIter);
}

// A Julia view never rides on a shared Mandelbrot reference: PrepareReference refuses it, and
// a Mandelbrot reference of the same centre texts is left aside.
TEST(DeepJuliaReference, IsNeverTakenFromTheMandelbrotSet) {
    DeepViewParams p = ParamsOf(kJuliaViews[2]);
    EXPECT_EQ(DeepView::PrepareReference(p).error, DeepViewError::BadView);
    DeepViewParams mandelbrot = p;
    mandelbrot.julia = false;
    const DeepReferencePrepared shared = DeepView::PrepareReference(mandelbrot);
    ASSERT_TRUE(shared.reference);
    const DeepPrepared withShared = DeepView::Prepare(p, shared.reference);
    ASSERT_TRUE(withShared.view);
    EXPECT_GT(withShared.view->Info().criticalLast, 0);
    const std::vector<DeepPixel> pixels = AllPixels(p);
    std::vector<std::int32_t> counts(pixels.size());
    withShared.view->Count(pixels, counts);
    EXPECT_EQ(counts, DeepCounts(p));
}

} // namespace

// Deep Zoom against the direct MPFR iteration of every pixel of small pictures: every pixel
// whose true count stays when its point moves by a millionth of a pixel must come out exactly.

#include "deep/deep_view.h"
#include "deep_ground_truth.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zentrova::deep;
using zentrova::deep::testing::DeepCounts;
using zentrova::deep::testing::RobustGroundTruth;
using zentrova::deep::testing::RobustTruth;
using zentrova::deep::testing::WrongRobustPixels;

struct TruthCase {
    const char* name;
    const char* re;
    const char* im;
    double magnitude;
    double bailout;
    std::int32_t maxIter;
};

DeepViewParams ParamsOf(const TruthCase& c, int width = 32, int height = 24) {
    DeepViewParams p;
    p.realText = c.re;
    p.imagText = c.im;
    p.magnitude = c.magnitude;
    p.bailout = c.bailout;
    p.width = width;
    p.height = height;
    p.maxIter = c.maxIter;
    return p;
}

// Every robust pixel of the picture equals the ground truth, with and without skipping.
void ExpectRobustPixelsExact(const DeepViewParams& params, const std::string& name) {
    const RobustTruth truth = RobustGroundTruth(params);
    const int robust = truth.RobustCount();
    EXPECT_GE(robust * 4, static_cast<int>(truth.counts.size()) * 3) << name;
    for (const bool skipping : {true, false}) {
        DeepViewParams p = params;
        p.options.skipping = skipping;
        const int wrong = WrongRobustPixels(p, truth, DeepCounts(p));
        std::cout << name << (skipping ? "" : " without skipping") << ": " << wrong << " of "
                  << robust << " robust pixels wrong\n";
        EXPECT_EQ(wrong, 0) << name << (skipping ? "" : " without skipping");
    }
}

// Views whose reference orbit lies on the bailout circle or within a hair of it: the 80-bit sum
// Z + dz there cannot show the pixels' offsets, yet they decide on which side a pixel falls.
const TruthCase kOnTheCircle[] = {
    // Z_n = 2 for every n >= 2: |Z|^2 is exactly the bailout 4.
    {"tip", "-2", "0", 1e20, 4.0, 600},
    // Z alternates between -1 and 0; |-1|^2 is exactly the bailout 1.
    {"minus_one_bailout_1", "-1", "0", 1e20, 1.0, 600},
    // Z_1 = i lies on the circle of bailout 1, and Z_2 = -1 + i escapes.
    {"i_bailout_1", "0", "1", 1e20, 1.0, 600},
    // Beside the tip: |Z_1|^2 = 4 + 1e-50, a hair outside the circle.
    {"beside_the_tip", "-2", "1e-25", 3e25, 4.0, 600},
    // Just beyond the tip: |Z_1|^2 = 4 + 4e-25, so the reference escapes at once.
    {"beyond_the_tip", "-2.0000000000000000000000001", "0", 3e25, 4.0, 600},
};

class DeepOnTheCircle : public ::testing::TestWithParam<TruthCase> {};

TEST_P(DeepOnTheCircle, RobustPixelsEqualTheGroundTruth) {
    ExpectRobustPixelsExact(ParamsOf(GetParam()), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Views, DeepOnTheCircle, ::testing::ValuesIn(kOnTheCircle),
                         [](const auto& param) { return std::string(param.param.name); });

// Beyond a double's range, with the magnitude as a text: the Misiurewicz point i shows the
// boundary at every depth. The same pixels in wide floats must be as exact.
struct DepthCase {
    const char* name;
    const char* magnitude;
    std::int32_t maxIter;
    int width;
    int height;
};

const DepthCase kDepths[] = {
    {"e400", "1E+400", 1600, 12, 9},
    {"e1000", "1E+1000", 3000, 8, 6},
};

class DeepBeyondDoubles : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DeepBeyondDoubles, RobustPixelsEqualTheGroundTruth) {
    DeepViewParams p;
    p.realText = "0";
    p.imagText = "1";
    p.magnitudeText = GetParam().magnitude;
    p.width = GetParam().width;
    p.height = GetParam().height;
    p.maxIter = GetParam().maxIter;
    const RobustTruth truth = RobustGroundTruth(p);
    const std::set<std::int32_t> distinct(truth.counts.begin(), truth.counts.end());
    EXPECT_GE(distinct.size(), 10u) << "the view shows the boundary";
    // 80-bit floats, wide floats handing over to 80-bit ones, and wide floats all the way.
    for (const int kind : {0, 1, 2}) {
        DeepViewParams q = p;
        q.options.floats = kind == 0 ? DeepOptions::Floats::Extended : DeepOptions::Floats::Wide;
        q.options.wideToExtended = kind == 1;
        DeepStats stats;
        const DeepPrepared prepared = DeepView::Prepare(q);
        ASSERT_TRUE(prepared.view);
        EXPECT_EQ(prepared.view->Info().wideFloats, kind != 0);
        const std::vector<std::int32_t> counts = DeepCounts(q, &stats);
        EXPECT_EQ(WrongRobustPixels(q, truth, counts), 0) << GetParam().name << " kind " << kind;
        EXPECT_GT(stats.skipped, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, DeepBeyondDoubles, ::testing::ValuesIn(kDepths),
                         [](const auto& param) { return std::string(param.param.name); });

// Deeper than 80-bit floats reach, where no ground truth is quick: a view and the same view at
// twice the size (twice the magnitude over twice the rows, so the same steps) agree on every
// pixel they share, and the view itself is no flat picture.
TEST(DeepBeyondExtended, AViewAndTheSameViewTwiceAsLargeAgree) {
    DeepViewParams small;
    small.realText = "0";
    small.imagText = "1";
    small.magnitudeText = "1E+5000";
    small.width = 12;
    small.height = 8;
    small.maxIter = 20000;
    DeepViewParams large = small;
    large.magnitudeText = "5E+4999"; // half the magnitude, twice the rows: the same steps
    large.width = 24;
    large.height = 16;
    const DeepPrepared a = DeepView::Prepare(small);
    const DeepPrepared b = DeepView::Prepare(large);
    ASSERT_TRUE(a.view && b.view);
    EXPECT_TRUE(a.view->Info().wideFloats);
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
    // Wide floats all the way give the same picture.
    small.options.wideToExtended = false;
    const DeepPrepared allWide = DeepView::Prepare(small);
    ASSERT_TRUE(allWide.view);
    std::vector<std::int32_t> countsC(pixels.size());
    allWide.view->Count(pixels, countsC);
    EXPECT_EQ(countsA, countsC);
    const std::set<std::int32_t> distinct(countsA.begin(), countsA.end());
    EXPECT_GE(distinct.size(), 10u);
    EXPECT_LT(*distinct.begin(), small.maxIter);
}

} // namespace

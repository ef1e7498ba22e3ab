// Deep Zoom against the direct MPFR iteration of every pixel of small pictures: every pixel
// whose true count stays when its point moves by a millionth of a pixel must come out exactly.

#include "deep/deep_view.h"
#include "deep_ground_truth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace zentrova::deep;
using zentrova::EscapeFinish;
using zentrova::EscapeSlope;
using zentrova::deep::testing::AllPixels;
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
    // 80-bit floats, wide floats handing over to 80-bit ones, wide floats all the way, and the
    // drawing's floats: 80-bit floats handing a pixel to doubles while its difference allows.
    for (const int kind : {0, 1, 2, 3}) {
        DeepViewParams q = p;
        q.options.floats = kind == 0   ? DeepOptions::Floats::Extended
                           : kind == 3 ? DeepOptions::Floats::Double
                                       : DeepOptions::Floats::Wide;
        q.options.wideToExtended = kind == 1;
        DeepStats stats;
        const DeepPrepared prepared = DeepView::Prepare(q);
        ASSERT_TRUE(prepared.view);
        EXPECT_EQ(prepared.view->Info().wideFloats, kind == 1 || kind == 2);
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

// Beside a real minibrot of period 526 near the tip -2 (its nucleus found by Newton's method),
// at the magnitude where it fills most of the picture: the reference is real, the middle row
// stays real (its dz and dc have zero imaginary parts), and the escaping pixels' differences
// grow beyond what doubles carry only in their last periods, after rebasing near zero again
// and again; some go back to 80-bit floats when they come near zero. Doubles where the
// differences allow (the drawing's floats) and 80-bit floats throughout give every robust
// pixel exactly, with and without skipping.
TEST(DeepDoublesWhereLarge, RobustPixelsBesideARealMinibrotEqualTheGroundTruth) {
    DeepViewParams p;
    p.realText =
        "-1.99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "99999999999999999999999999999999999999999999999999999989997517909905583613574069103233"
        "20513962772323823605763762820341114284073599599586721065271506205961875943860048773902"
        "95507383066652251145156358483198869269106622344673741358905511566115631178233080609978"
        "09121002828767632470760079256917717917364388215404357192902917334333438189943224078751"
        "31519157282717126127330081683344344644345874834266";
    p.imagText = "0";
    p.magnitudeText = "1.5E+625";
    p.width = 8;
    p.height = 6;
    p.maxIter = 7000;
    const RobustTruth truth = RobustGroundTruth(p);
    const std::set<std::int32_t> distinct(truth.counts.begin(), truth.counts.end());
    EXPECT_GE(distinct.size(), 8u) << "the view shows the boundary";
    EXPECT_GE(truth.RobustCount() * 4, static_cast<int>(truth.counts.size()) * 3);
    for (const auto floats : {DeepOptions::Floats::Double, DeepOptions::Floats::Extended}) {
        for (const bool skipping : {true, false}) {
            DeepViewParams q = p;
            q.options.floats = floats;
            q.options.skipping = skipping;
            EXPECT_EQ(WrongRobustPixels(q, truth, DeepCounts(q)), 0)
                << (floats == DeepOptions::Floats::Double ? "doubles" : "80-bit")
                << (skipping ? "" : " without skipping");
        }
    }
    // The boundary shading's derivative stays in 80-bit floats beside a difference in doubles:
    // the counts and finishes with slopes are those without, bit for bit.
    const DeepPrepared prepared = DeepView::Prepare(p);
    ASSERT_TRUE(prepared.view);
    const std::vector<DeepPixel> pixels = AllPixels(p);
    std::vector<std::int32_t> plain(pixels.size());
    std::vector<std::int32_t> shaded(pixels.size());
    std::vector<EscapeFinish> plainEnds(pixels.size());
    std::vector<EscapeFinish> shadedEnds(pixels.size());
    std::vector<EscapeSlope> slopes(pixels.size());
    prepared.view->Count(pixels, plain, plainEnds);
    prepared.view->Count(pixels, shaded, shadedEnds, slopes);
    EXPECT_EQ(shaded, plain);
    EXPECT_EQ(shadedEnds, plainEnds);
    EXPECT_GT(
        std::count_if(slopes.begin(), slopes.end(), [](const EscapeSlope& s) { return s.Known(); }),
        static_cast<std::ptrdiff_t>(pixels.size() / 2));
}

} // namespace

// One reference orbit, computed for the deepest of several views of a centre, serves the
// shallower ones: their robust pixels are exact, and only their tables are built. A reference
// that does not serve a view (another centre or limit, or fewer bits than the view needs) is
// left aside and the view computes its own.
TEST(DeepSharedReference, ServesShallowerViewsOfItsCentre) {
    DeepViewParams deepest;
    deepest.realText = "-1.065047631984963839946140722099997849738366776536841417E+0000";
    deepest.imagText = "-2.55453787321023444817234268183688913701504519574713162E-0001";
    deepest.magnitude = 1.4965776766268447e+50;
    deepest.width = 32;
    deepest.height = 24;
    deepest.maxIter = 10000;
    const DeepReferencePrepared shared = DeepView::PrepareReference(deepest);
    ASSERT_TRUE(shared.reference);
    const long deepestBits = DeepView::Prepare(deepest).view->Info().referenceBits;
    for (const double magnitude : {1.4965776766268447e+50, 3.7e+47, 2.1e+30}) {
        DeepViewParams p = deepest;
        p.magnitude = magnitude;
        p.width = 16;
        p.height = 12;
        const DeepPrepared prepared = DeepView::Prepare(p, shared.reference);
        ASSERT_TRUE(prepared.view);
        EXPECT_EQ(prepared.view->Info().referenceSeconds, 0.0) << magnitude;
        EXPECT_EQ(prepared.view->Info().referenceBits, deepestBits) << magnitude;
        const RobustTruth truth = RobustGroundTruth(p);
        std::vector<std::int32_t> counts(truth.counts.size());
        prepared.view->Count(AllPixels(p), counts);
        EXPECT_EQ(WrongRobustPixels(p, truth, counts), 0) << magnitude;
    }
    // Views the reference does not serve compute their own orbit, at their own bits.
    DeepViewParams otherLimit = deepest;
    otherLimit.maxIter = 9000;
    DeepViewParams otherCentre = deepest;
    otherCentre.imagText = "-2.55453787321023444817234268183688913701504519574713163E-0001";
    DeepViewParams deeper = deepest;
    deeper.magnitude = 1e80; // needs more bits than the centre texts give the reference
    for (const DeepViewParams& p : {otherLimit, otherCentre, deeper}) {
        const DeepPrepared own = DeepView::Prepare(p);
        const DeepPrepared offered = DeepView::Prepare(p, shared.reference);
        ASSERT_TRUE(own.view && offered.view);
        EXPECT_EQ(offered.view->Info().referenceBits, own.view->Info().referenceBits);
        EXPECT_EQ(offered.view->Info().referenceLast, own.view->Info().referenceLast);
        EXPECT_GT(offered.view->Info().referenceSeconds, 0.0) << p.maxIter << " " << p.magnitude;
    }
}

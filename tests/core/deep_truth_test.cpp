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
    const std::set<std::int32_t> distinct(truth.counts.begin(), truth.counts.end());
    EXPECT_GE(distinct.size(), 2u) << name;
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

} // namespace

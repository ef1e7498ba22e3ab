// Deep Zoom's continuous counts against the direct MPFR iteration of every pixel of small
// pictures, the extra steps past the bailout taken in MPFR too: on every pixel whose whole count
// stays when its point moves by a millionth of a pixel, the normalised counts agree closely, and
// asking for them leaves the whole counts as they are.

#include "colors/continuous_count.h"
#include "deep/deep_view.h"
#include "deep_ground_truth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace zentrova;
using namespace zentrova::deep;
using zentrova::deep::testing::AllPixels;
using zentrova::deep::testing::GroundTruthCounts;

// Normalised counts of the truth and of Deep Zoom may differ by this much. Both run the same
// extra steps, so what is left is the pixels' own rounding (far below it) and, where |z|^2 ends
// right at kFinishNormSquared so that one of them takes a step more, the error of
// |z_{k+1}| ~ |z_k|^2 there: about |c| / (|z|^2 ln|z|^2 ln 2), below 4e-6 for |c| <= 2.
constexpr double kMuTolerance = 1e-5;

// The normalised count in double (ContinuousCount's formula before its rounding to float).
double Mu(std::int32_t count, const EscapeFinish& finish) {
    return count + finish.extraSteps + 2.0 - std::log2(std::log(finish.normSquared));
}

struct ContinuousCase {
    const char* name;
    const char* re;
    const char* im;
    double magnitude;
    const char* magnitudeText; // beyond a double's range, or ""
    double bailout;
    std::int32_t maxIter;
    int width;
    int height;
    DeepOptions::Floats floats = DeepOptions::Floats::Extended;
    bool wideToExtended = true;
};

const char* const kBoundaryRe = "-1.065047631984963839946140722099997849738366776536841417E+0000";
const char* const kBoundaryIm = "-2.55453787321023444817234268183688913701504519574713162E-0001";

const ContinuousCase kCases[] = {
    // Along the boundary at 1.5e50, in 80-bit floats and in doubles.
    {"e50", kBoundaryRe, kBoundaryIm, 1.4965776766268447e+50, "", 4.0, 10000, 16, 12},
    {"e50_doubles", kBoundaryRe, kBoundaryIm, 1.4965776766268447e+50, "", 4.0, 10000, 16, 12,
     DeepOptions::Floats::Double},
    // The reference stays on the circle (Z_n = 2): the escaping side's extra steps run next to
    // it for some 30 steps, where 2 + dz in 80-bit floats would lose dz's digits.
    {"tip", "-2", "0", 1e20, "", 4.0, 600, 16, 12},
    // The same with a limit of 20: the reference ends at Z_20, so the extra steps run past its
    // end and go on from Z_0 = 0 with the whole of z.
    {"tip_short_reference", "-2", "0", 1e20, "", 4.0, 20, 16, 12},
    // The reference escapes at once and ends far outside; pixels on both sides.
    {"beyond_the_tip", "-2.0000000000000000000000001", "0", 3e25, "", 4.0, 600, 16, 12},
    // Beyond a double's range: 80-bit floats, wide floats handing over to 80-bit ones, and wide
    // floats all the way (their finish runs in 80-bit floats).
    {"e400", "0", "1", 0.0, "1E+400", 4.0, 1600, 12, 9},
    {"e400_wide", "0", "1", 0.0, "1E+400", 4.0, 1600, 12, 9, DeepOptions::Floats::Wide},
    {"e400_wide_only", "0", "1", 0.0, "1E+400", 4.0, 1600, 12, 9, DeepOptions::Floats::Wide, false},
};

DeepViewParams ParamsOf(const ContinuousCase& c) {
    DeepViewParams p;
    p.realText = c.re;
    p.imagText = c.im;
    p.magnitude = c.magnitude;
    p.magnitudeText = c.magnitudeText;
    p.bailout = c.bailout;
    p.maxIter = c.maxIter;
    p.width = c.width;
    p.height = c.height;
    p.options.floats = c.floats;
    p.options.wideToExtended = c.wideToExtended;
    return p;
}

class DeepContinuous : public ::testing::TestWithParam<ContinuousCase> {};

TEST_P(DeepContinuous, NormalisedCountsAgreeWithTheGroundTruth) {
    const ContinuousCase& c = GetParam();
    const DeepViewParams p = ParamsOf(c);
    const std::vector<DeepPixel> pixels = AllPixels(p);
    std::vector<EscapeFinish> truthFinishes;
    const std::vector<std::int32_t> truth = GroundTruthCounts(p, pixels, 0.0L, &truthFinishes);
    const std::vector<std::int32_t> shifted = GroundTruthCounts(p, pixels, 1e-6L);

    const DeepPrepared prepared = DeepView::Prepare(p);
    ASSERT_TRUE(prepared.view);
    EXPECT_EQ(prepared.view->Info().wideFloats, c.floats == DeepOptions::Floats::Wide);
    std::vector<std::int32_t> counts(pixels.size());
    prepared.view->Count(pixels, counts);
    std::vector<std::int32_t> withFinish(pixels.size());
    std::vector<EscapeFinish> finishes(pixels.size(), EscapeFinish{-1.0, -1});
    prepared.view->Count(pixels, withFinish, finishes);
    EXPECT_EQ(withFinish, counts) << "asking for the finishes changed a count";

    int compared = 0;
    int wrongCounts = 0;
    int farOff = 0;
    int extraSteps = 0;
    double worst = 0.0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (truth[i] != shifted[i])
            continue; // rounding decides this pixel's count
        if (counts[i] != truth[i]) {
            ++wrongCounts;
            continue;
        }
        if (truth[i] == p.maxIter) {
            EXPECT_EQ(finishes[i], EscapeFinish{}) << c.name << " pixel " << i;
            EXPECT_TRUE(IsInteriorCount(
                ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared)));
            continue;
        }
        ASSERT_GT(finishes[i].normSquared, kFinishNormSquared) << c.name << " pixel " << i;
        const double error = std::fabs(Mu(counts[i], finishes[i]) - Mu(truth[i], truthFinishes[i]));
        worst = std::max(worst, error);
        if (error > kMuTolerance && farOff++ < 5)
            std::cout << "  pixel " << i % std::size_t(p.width) << ", " << i / std::size_t(p.width)
                      << ": " << Mu(counts[i], finishes[i]) << " instead of "
                      << Mu(truth[i], truthFinishes[i]) << "\n";
        extraSteps += finishes[i].extraSteps;
        ++compared;
    }
    std::cout << c.name << ": " << compared << " escaped robust pixels, " << extraSteps
              << " extra steps, largest difference " << worst << "\n";
    EXPECT_EQ(wrongCounts, 0) << c.name;
    EXPECT_EQ(farOff, 0) << c.name;
    EXPECT_GE(compared, static_cast<int>(pixels.size()) / 3) << c.name;
    EXPECT_GT(extraSteps, compared) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Views, DeepContinuous, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

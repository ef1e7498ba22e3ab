// Pixels in doubles run eight at once in vector lanes: every pixel's count and finish, and the
// work counted in the stats, are those of one pixel at a time, bit for bit.

#include "deep/deep_view.h"
#include "deep/pixel_lanes.h"
#include "deep_ground_truth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace zentrova::deep;
using zentrova::EscapeFinish;
using zentrova::deep::testing::AllPixels;

struct LanesCase {
    const char* name;
    const char* re;
    const char* im;
    const char* magnitude;
    std::int32_t maxIter;
    int width;
    int height;
    std::int32_t lookAgain = 1;
    const char* seedRe = nullptr; // a Julia set's seed, when given
    const char* seedIm = nullptr;
};

const char* const kE50Re = "-1.065047631984963839946140722099997849738366776536841417E+0000";
const char* const kE50Im = "-2.55453787321023444817234268183688913701504519574713162E-0001";

const LanesCase kCases[] = {
    // On the boundary at 1e50, with rebases; and with the tables looked into 16 iterations
    // after a failed look.
    {"e50", kE50Re, kE50Im, "1.4965776766268447E+50", 10000, 40, 30},
    {"e50_look16", kE50Re, kE50Im, "1.4965776766268447E+50", 10000, 40, 30, 16},
    // A limit within the counts: many pixels end at it, some just after a skipped block.
    {"e50_low_limit", kE50Re, kE50Im, "1.4965776766268447E+50", 2000, 40, 30},
    {"e100",
     "-1.065047631984963839946140722099997849738366776536843315531519256955566581600573171514078"
     "347595621496375515E+0000",
     "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544841947763"
     "93950384768308013E-0001",
     "5.5993618554445108E+100", 20000, 32, 24},
    // Julia sets: the basilica, a quarter of its pixels in the basin of its attracting cycle
    // (at the limit), and the dendrite of the seed i; their pixels rebase onto the critical
    // orbit, another orbit than the one they start on.
    {"basilica_e30", "1.065837616504988287949108215703551558601339330575628624659996",
     "0.3687950986076611107192091872493418272716254526213644268715403", "1E+30", 1000, 40, 30, 1,
     "-1", "0"},
    {"misiurewicz_i_e30", "0", "1", "1E+30", 2000, 40, 30, 1, "0", "1"},
};

void PrintTo(const LanesCase& c, std::ostream* os) {
    *os << c.name;
}

DeepViewParams ParamsOf(const LanesCase& c) {
    DeepViewParams p;
    p.realText = c.re;
    p.imagText = c.im;
    p.magnitudeText = c.magnitude;
    p.width = c.width;
    p.height = c.height;
    p.maxIter = c.maxIter;
    p.options.lookAgain = c.lookAgain;
    if (c.seedRe != nullptr) {
        p.julia = true;
        p.seedReText = c.seedRe;
        p.seedImText = c.seedIm;
    }
    return p;
}

struct Picture {
    std::vector<std::int32_t> counts;
    std::vector<EscapeFinish> finishes;
    DeepStats stats;
    bool lanes = false;
};

// Every pixel of the view, counted in batches of 13 (so that batches end with idle lanes, and
// the picture's rows do not line up with them).
Picture Draw(const DeepViewParams& params) {
    const DeepPrepared prepared = DeepView::Prepare(params);
    EXPECT_TRUE(prepared.view);
    Picture picture;
    if (!prepared.view)
        return picture;
    picture.lanes = prepared.view->Info().lanes;
    const std::vector<DeepPixel> pixels = AllPixels(params);
    picture.counts.resize(pixels.size());
    picture.finishes.resize(pixels.size());
    constexpr std::size_t kBatch = 13;
    for (std::size_t at = 0; at < pixels.size(); at += kBatch) {
        const std::size_t n = std::min(kBatch, pixels.size() - at);
        prepared.view->Count(std::span(pixels).subspan(at, n),
                             std::span(picture.counts).subspan(at, n),
                             std::span(picture.finishes).subspan(at, n), &picture.stats);
    }
    return picture;
}

class DeepLanes : public ::testing::TestWithParam<LanesCase> {};

TEST_P(DeepLanes, EveryPixelIsThatOfOnePixelAtATime) {
    if (!HasPixelLanes())
        GTEST_SKIP() << "the processor has no AVX-512F";
    for (const bool skipping : {true, false}) {
        DeepViewParams one = ParamsOf(GetParam());
        one.options.skipping = skipping;
        one.options.lanes = false;
        DeepViewParams eight = one;
        eight.options.lanes = true;
        const Picture expected = Draw(one);
        const Picture drawn = Draw(eight);
        const std::string what = std::string(GetParam().name) + (skipping ? "" : " unskipped");
        EXPECT_FALSE(expected.lanes) << what;
        EXPECT_TRUE(drawn.lanes) << what;
        EXPECT_EQ(drawn.counts, expected.counts) << what;
        EXPECT_EQ(drawn.finishes, expected.finishes) << what;
        EXPECT_EQ(drawn.stats.iterations, expected.stats.iterations) << what;
        EXPECT_EQ(drawn.stats.skipped, expected.stats.skipped) << what;
        EXPECT_EQ(drawn.stats.rebases, expected.stats.rebases) << what;
        // The view shows what the lanes must get right: escapes at many counts, rebases,
        // skipped blocks where skipping is on, and pixels at the limit where the case has them.
        const std::set<std::int32_t> distinct(expected.counts.begin(), expected.counts.end());
        EXPECT_GE(distinct.size(), 10u) << what;
        EXPECT_GT(expected.stats.rebases, 0u) << what;
        EXPECT_EQ(expected.stats.skipped > 0, skipping) << what;
        const auto atLimit =
            std::count(expected.counts.begin(), expected.counts.end(), one.maxIter);
        std::cout << what << ": counts " << *distinct.begin() << ".." << *distinct.rbegin() << ", "
                  << atLimit << " of " << expected.counts.size() << " pixels at the limit, "
                  << expected.stats.rebases << " rebases\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, DeepLanes, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

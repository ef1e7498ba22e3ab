// Pixels in doubles run eight or four at once in vector lanes: every pixel's count and finish, and
// the work counted in the stats, are those of one pixel at a time, bit for bit.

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
    // Beyond doubles: pixels in 80-bit floats go on in the lanes while their differences are
    // large enough, and back.
    {"e150",
     "-1.0650476319849638399461407220999978497383667765368433155315192569555665816005731715140"
     "7834759562149637987115816505261452888735978375098413769529433255696773E+0000",
     "-2.5545378732102344481723426818368891370150451957471255920655845118389966991845448419477"
     "639395038476830908694433555617962236889877306745365828710797246361161E-0001",
     "2.6187124863169136E+150", 20000, 32, 24},
    {"e150_look16",
     "-1.0650476319849638399461407220999978497383667765368433155315192569555665816005731715140"
     "7834759562149637987115816505261452888735978375098413769529433255696773E+0000",
     "-2.5545378732102344481723426818368891370150451957471255920655845118389966991845448419477"
     "639395038476830908694433555617962236889877306745365828710797246361161E-0001",
     "2.6187124863169136E+150", 20000, 32, 24, 16},
    // Beside a minibrot whose inside runs to the limit; the reference escapes before the pixels
    // around it.
    {"minibrot_e173",
     "-1.065047631984963839946140722099997849738366776536843315531519256955566581600573"
     "171514078349062524373317784792794190753282255082568760969229916383297715887451"
     "298498124693804926301E+0000",
     "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544"
     "841947763966548995898800708693112865160098789419455215056197357568871132727024"
     "20055446345077981263E-0001",
     "2E+173", 40000, 40, 30},
    {"e1000_at_i", "0", "1", "1E+1000", 3000, 24, 18},
    // Beside a real minibrot near the tip -2: the middle row's differences have zero imaginary
    // parts, and the pixels go back to 80-bit floats near zero again and again.
    {"real_minibrot_e625",
     "-1.99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
     "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
     "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
     "99999999999999999999999999999999999999999999999999999989997517909905583613574069103233"
     "20513962772323823605763762820341114284073599599586721065271506205961875943860048773902"
     "95507383066652251145156358483198869269106622344673741358905511566115631178233080609978"
     "09121002828767632470760079256917717917364388215404357192902917334333438189943224078751"
     "31519157282717126127330081683344344644345874834266",
     "0", "1.5E+625", 7000, 16, 13},
    {"misiurewicz_i_e400", "0", "1", "1E+400", 3000, 24, 18, 1, "0", "1"},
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
    int laneWidth = 0;
};

// Every pixel of the view, counted in batches of 13 (so that batches end with idle lanes, and
// the picture's rows do not line up with them).
Picture Draw(const DeepViewParams& params) {
    const DeepPrepared prepared = DeepView::Prepare(params);
    EXPECT_TRUE(prepared.view);
    Picture picture;
    if (!prepared.view)
        return picture;
    picture.laneWidth = prepared.view->Info().laneWidth;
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
    if (PixelLaneWidth() == 0)
        GTEST_SKIP() << "the processor has neither AVX-512F nor AVX2";
    for (const bool skipping : {true, false}) {
        DeepViewParams one = ParamsOf(GetParam());
        one.options.skipping = skipping;
        one.options.lanes = false;
        const Picture expected = Draw(one);
        std::string what = std::string(GetParam().name) + (skipping ? "" : " unskipped");
        EXPECT_EQ(expected.laneWidth, 0) << what;
        for (const int width : {8, 4}) {
            if (PixelLaneWidth(width) == 0)
                continue;
            DeepViewParams lanes = one;
            lanes.options.lanes = true;
            lanes.options.laneWidth = width;
            const Picture drawn = Draw(lanes);
            const std::string in = what + " in lanes of " + std::to_string(width);
            EXPECT_EQ(drawn.laneWidth, width) << in;
            EXPECT_EQ(drawn.counts, expected.counts) << in;
            EXPECT_EQ(drawn.finishes, expected.finishes) << in;
            EXPECT_EQ(drawn.stats.iterations, expected.stats.iterations) << in;
            EXPECT_EQ(drawn.stats.skipped, expected.stats.skipped) << in;
            EXPECT_EQ(drawn.stats.rebases, expected.stats.rebases) << in;
        }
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

#include "deep/deep_depth.h"
#include "deep/deep_view.h"
#include "deep_ground_truth.h"
#include "engine/x87_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zentrova::deep;
using zentrova::deep::testing::DeepCounts;
using zentrova::deep::testing::GroundTruthCounts;
using zentrova::deep::testing::RobustGroundTruth;
using zentrova::deep::testing::RobustTruth;
using zentrova::deep::testing::WrongRobustPixels;

// Views found by zooming along the boundary from the default view (bench/deep_find_view.cpp,
// seed 1, top 0), and one centred on the Misiurewicz point i, whose neighbourhood shows the
// boundary at every depth.
struct DeepCase {
    const char* name;
    const char* re;
    const char* im;
    double magnitude;
    int width;
    int height;
    std::int32_t maxIter;
};

const DeepCase kDepths[] = {
    {"e20", "-1.0650476319849638399472233E+0000", "-2.554537873210234448167913E-0001",
     2.3611832414348227e+20, 64, 48, 5000},
    {"e50", "-1.065047631984963839946140722099997849738366776536841417E+0000",
     "-2.55453787321023444817234268183688913701504519574713162E-0001", 1.4965776766268447e+50, 64,
     48, 10000},
    {"e100",
     "-1.065047631984963839946140722099997849738366776536843315531519256955566581600573171514078"
     "347595621496375515E+0000",
     "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544841947763"
     "93950384768308013E-0001",
     5.5993618554445108e+100, 48, 36, 20000},
    {"e150",
     "-1.0650476319849638399461407220999978497383667765368433155315192569555665816005731715140"
     "7834759562149637987115816505261452888735978375098413769529433255696773E+0000",
     "-2.5545378732102344481723426818368891370150451957471255920655845118389966991845448419477"
     "639395038476830908694433555617962236889877306745365828710797246361161E-0001",
     2.6187124863169136e+150, 32, 24, 20000},
    {"e250_at_i", "0", "1", 1e250, 32, 24, 20000},
};

DeepViewParams ParamsOf(const DeepCase& c) {
    DeepViewParams p;
    p.realText = c.re;
    p.imagText = c.im;
    p.magnitude = c.magnitude;
    p.width = c.width;
    p.height = c.height;
    p.maxIter = c.maxIter;
    return p;
}

int Differing(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

// At most 0.1 % of the pixels may differ from the ground truth (a count decided by rounding).
void ExpectMatchesGroundTruth(const std::vector<std::int32_t>& truth,
                              const std::vector<std::int32_t>& deep, const std::string& what) {
    ASSERT_EQ(truth.size(), deep.size());
    const int differing = Differing(truth, deep);
    std::cout << what << ": " << differing << " of " << truth.size()
              << " pixels differ from the ground truth\n";
    EXPECT_LE(differing * 1000, static_cast<int>(truth.size())) << what;
}

class DeepDepths : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepDepths, CountsEqualTheGroundTruth) {
    const DeepViewParams params = ParamsOf(GetParam());
    const std::vector<std::int32_t> truth = GroundTruthCounts(params);
    // The view must show the boundary: many different counts, some escaped, none at the limit
    // only because the limit is low.
    const std::set<std::int32_t> distinct(truth.begin(), truth.end());
    EXPECT_GE(distinct.size(), 20u);

    // The drawing's floats (doubles where their range is safe): every pixel whose count does not
    // change when its point moves by a millionth of a pixel is exact.
    const RobustTruth robust = RobustGroundTruth(params);
    DeepStats stats;
    const std::vector<std::int32_t> drawn = DeepCounts(params, &stats);
    EXPECT_EQ(WrongRobustPixels(params, robust, drawn), 0) << GetParam().name;
    std::cout << GetParam().name << ": " << Differing(truth, drawn) << " of " << truth.size()
              << " pixels differ from the ground truth, " << robust.RobustCount()
              << " robust pixels exact\n";
    EXPECT_GT(stats.skipped, 0u) << "deep views skip iterations";

    // In 80-bit floats, with and without skipping, even fewer pixels that rounding decides come
    // out differently.
    DeepViewParams extended = params;
    extended.options.floats = DeepOptions::Floats::Extended;
    ExpectMatchesGroundTruth(truth, DeepCounts(extended), std::string(GetParam().name) + " 80-bit");
    DeepViewParams plain = extended;
    plain.options.skipping = false;
    DeepStats plainStats;
    ExpectMatchesGroundTruth(truth, DeepCounts(plain, &plainStats),
                             std::string(GetParam().name) + " 80-bit without skipping");
    EXPECT_EQ(plainStats.skipped, 0u);
}

INSTANTIATE_TEST_SUITE_P(Views, DeepDepths, ::testing::ValuesIn(kDepths),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

namespace {

// The same pixels through the standard kernel where both mean the same point exactly: steps of
// 2^-20 from a dyadic centre, so every standard point is exact in doubles.
TEST(DeepShallow, AgreesWithTheStandardKernel) {
    DeepViewParams p;
    p.realText = "-0.1015625";
    p.imagText = "0.953125";
    p.magnitude = 16384.0; // 64 rows: StepIm = 1/(64 * 16384) = 2^-20
    p.width = 64;
    p.height = 64;
    p.maxIter = 2000;
    const std::vector<std::int32_t> deep = DeepCounts(p);
    const double step = std::ldexp(1.0, -20);
    std::vector<std::int32_t> standard;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            standard.push_back(zentrova::EscapeCount(-0.1015625 + (x - 32) * step,
                                                     -0.953125 + (y - 32) * step,
                                                     {static_cast<std::int16_t>(p.maxIter), 4.0}));
    const std::set<std::int32_t> distinct(standard.begin(), standard.end());
    EXPECT_GE(distinct.size(), 20u);
    const int differing = Differing(standard, deep);
    std::cout << differing << " of " << standard.size() << " pixels differ from the standard\n";
    EXPECT_LE(differing * 1000, static_cast<int>(standard.size()));
}

TEST(DeepThreshold, TakesOverWhereDoublesNoLongerPlacePixelsWell) {
    struct Case {
        double magnitude;
        double aspect;
        int height;
        bool deep;
    };
    const Case cases[] = {
        {0.4, 1.0, 256, false},   // the default view
        {1e9, 1.0, 1000, false},  // step 1e-12: still above 2^-40
        {1.1e9, 1.0, 1000, true}, // step 9.09e-13: below it
        {2e9, 1.0, 256, false},   // step 1.95e-12
        {1e9, 0.5, 1000, true},   // the narrower real step decides
        {1e9, 0.0, 1000, false},  // an aspect of 0 gives no real step: the imaginary one decides
        {1e20, 1.0, 768, true},   // deep
        {1e300, 1.0, 2000, true}, // steps below the smallest normal double
        {0.0, 1.0, 256, false},   // a magnitude of 0 stays with the standard drawing
        {-1e20, 1.0, 256, true},  // a negative magnitude mirrors the picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeedsPerturbation(c.magnitude, c.aspect, c.height), c.deep)
            << c.magnitude << " aspect " << c.aspect << " height " << c.height;
    // Steps below double's normal range keep their 80-bit value.
    const DeepSteps tiny = DeepPixelSteps(1e305, 1.0, 2000);
    EXPECT_GT(tiny.im, 0.0L);
    EXPECT_NEAR(static_cast<double>(tiny.im * 2e308L), 1.0, 1e-12);
    // Ordinary steps are the standard geometry's doubles.
    const DeepSteps usual = DeepPixelSteps(0.4, 2.0, 256);
    EXPECT_EQ(usual.im, static_cast<long double>(static_cast<double>(1.0L / (256 * 0.4L))));
    EXPECT_EQ(usual.re, 2 * usual.im);
}

// Limits beyond the standard 16000: near the cusp at 1/4, c = 1/4 + e takes about pi/sqrt(e)
// iterations to escape, so these views need about 100,000 and 990,000. (Rows a little off the
// real axis lie inside the cardioid, which bulges past 1/4 there: they reach the limit.)
TEST(DeepLimits, CountsBeyondTheStandardLimitEqualTheGroundTruth) {
    struct Case {
        const char* re;
        double magnitude;
        int width;
        int height;
        std::int32_t maxIter;
        std::int32_t atLeast; // the smallest count expected in the picture
    };
    const Case cases[] = {
        {"2.50000001E-0001", 5e12, 8, 6, 200000, 90000},
        {"2.5000000001E-0001", 1.6e16, 3, 2, kDeepMaxIter, 900000},
    };
    for (const Case& c : cases) {
        DeepViewParams p;
        p.realText = c.re;
        p.imagText = "0";
        p.magnitude = c.magnitude;
        p.width = c.width;
        p.height = c.height;
        p.maxIter = c.maxIter;
        const std::vector<std::int32_t> truth = GroundTruthCounts(p);
        DeepStats stats;
        const std::vector<std::int32_t> deep = DeepCounts(p, &stats);
        EXPECT_EQ(deep, truth) << c.re;
        EXPECT_GE(*std::min_element(truth.begin(), truth.end()), c.atLeast) << c.re;
        const std::set<std::int32_t> distinct(truth.begin(), truth.end());
        EXPECT_GE(distinct.size(), 3u) << c.re;
        EXPECT_LT(*distinct.begin(), c.maxIter) << c.re << ": some pixels escape";
    }
}

TEST(DeepView, ThreadsCountingAtOnceGetTheCountsOfOneThread) {
    DeepViewParams p = ParamsOf(kDepths[1]);
    p.width = 128;
    p.height = 96;
    const DeepPrepared prepared = DeepView::Prepare(p);
    ASSERT_TRUE(prepared.view);
    std::vector<DeepPixel> pixels;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            pixels.push_back({x, y});
    std::vector<std::int32_t> alone(pixels.size());
    prepared.view->Count(pixels, alone);

    // Four threads on interleaved batches of one row each.
    std::vector<std::int32_t> together(pixels.size());
    DeepStats stats[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int y = t; y < p.height; y += 4) {
                const std::size_t first = static_cast<std::size_t>(y * p.width);
                prepared.view->Count(std::span(pixels).subspan(first, p.width),
                                     std::span(together).subspan(first, p.width), &stats[t]);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(together, alone);
    std::uint64_t counted = 0;
    for (const DeepStats& s : stats)
        counted += s.pixels;
    EXPECT_EQ(counted, pixels.size());
}

TEST(DeepView, PixelsBeyondTheEdgesAreTheirPoints) {
    // The refinement passes compute a few points past the right and bottom edges.
    DeepViewParams p = ParamsOf(kDepths[0]);
    p.width = 16;
    p.height = 12;
    const DeepPrepared narrow = DeepView::Prepare(p);
    ASSERT_TRUE(narrow.view);
    std::vector<DeepPixel> outside{{16, 3}, {19, 11}, {20, 0}, {-3, 5}};
    std::vector<std::int32_t> counts(outside.size());
    narrow.view->Count(outside, counts);
    // The same points as pixels of a picture 16 wider around the same centre (the height, which
    // fixes the steps, stays).
    DeepViewParams big = p;
    big.width = 32;
    const DeepPrepared large = DeepView::Prepare(big);
    ASSERT_TRUE(large.view);
    std::vector<DeepPixel> inside;
    for (const DeepPixel& px : outside)
        inside.push_back({px.x + 8, px.y});
    std::vector<std::int32_t> expected(inside.size());
    large.view->Count(inside, expected);
    EXPECT_EQ(counts, expected);
}

TEST(DeepView, PrepareReportsWhatIsWrong) {
    struct Case {
        const char* name;
        const char* re;
        const char* im;
        double magnitude;
        int height;
        std::int32_t maxIter;
        DeepViewError error;
        int errorPos;
    };
    const Case cases[] = {
        {"real_text", "1.5x", "0", 1e20, 48, 1000, DeepViewError::RealPart, 4},
        {"imag_text", "0", "  -", 1e20, 48, 1000, DeepViewError::ImaginaryPart, 4},
        {"empty_real_text", "", "0", 1e20, 48, 1000, DeepViewError::RealPart, 1},
        {"zero_magnitude", "0", "0", 0.0, 48, 1000, DeepViewError::BadView, 0},
        {"no_rows", "0", "0", 1e20, 0, 1000, DeepViewError::BadView, 0},
        {"limit_zero", "0", "0", 1e20, 48, 0, DeepViewError::BadLimit, 0},
        {"limit_too_high", "0", "0", 1e20, 48, kDeepMaxIter + 1, DeepViewError::BadLimit, 0},
        {"fine", "1", "1", 1e20, 48, kDeepMaxIter, DeepViewError::None, 0},
    };
    for (const Case& c : cases) {
        DeepViewParams p;
        p.realText = c.re;
        p.imagText = c.im;
        p.magnitude = c.magnitude;
        p.width = 64;
        p.height = c.height;
        p.maxIter = c.maxIter;
        const DeepPrepared prepared = DeepView::Prepare(p);
        EXPECT_EQ(prepared.error, c.error) << c.name;
        EXPECT_EQ(prepared.errorPos, c.errorPos) << c.name;
        EXPECT_EQ(prepared.view != nullptr, c.error == DeepViewError::None) << c.name;
    }
}

TEST(DeepView, ThePreparationReportsItsProgressAndStopsWhereItIsCancelled) {
    DeepViewParams p;
    p.realText = "-1.75"; // the reference runs to the limit
    p.imagText = "0";
    p.magnitude = 1e30;
    p.width = 16;
    p.height = 12;
    p.maxIter = 3000;
    std::atomic<std::int32_t> done{-1};
    const DeepPrepared whole = DeepView::Prepare(p, nullptr, &done);
    ASSERT_TRUE(whole.view);
    EXPECT_EQ(done.load(), p.maxIter);
    EXPECT_EQ(whole.view->Info().referenceLast, p.maxIter);

    // Another thread watches the progress and cancels once it has moved: the preparation ends
    // there, long before the limit.
    p.maxIter = kDeepMaxIter;
    done = 0;
    std::atomic<bool> cancel{false};
    std::atomic<std::int32_t> seen{0};
    std::thread watcher([&] {
        while (done.load() < 20000)
            std::this_thread::yield();
        seen = done.load();
        cancel = true;
    });
    const DeepPrepared cancelled = DeepView::Prepare(p, &cancel, &done);
    watcher.join();
    EXPECT_EQ(cancelled.error, DeepViewError::Cancelled);
    EXPECT_GE(seen.load(), 20000);
    EXPECT_LT(done.load(), 10000000);
}

// A Julia view computes two orbits; each reports half of the progress, so the progress runs
// once from 0 to the limit and never goes back.
TEST(DeepView, AJuliaViewsTwoOrbitsShareTheProgress) {
    DeepViewParams p;
    p.realText = "0"; // on the basilica's cycle 0, -1: both orbits run to the limit
    p.imagText = "0";
    p.julia = true;
    p.seedReText = "-1";
    p.seedImText = "0";
    p.magnitude = 1e30;
    p.width = 16;
    p.height = 12;
    p.maxIter = 400001;
    std::atomic<std::int32_t> done{0};
    std::atomic<bool> finished{false};
    std::vector<std::int32_t> seen;
    std::thread watcher([&] {
        while (!finished.load()) {
            const std::int32_t now = done.load();
            if (seen.empty() || seen.back() != now)
                seen.push_back(now);
            std::this_thread::yield();
        }
    });
    const DeepPrepared prepared = DeepView::Prepare(p, nullptr, &done);
    finished = true;
    watcher.join();
    ASSERT_TRUE(prepared.view);
    EXPECT_EQ(done.load(), p.maxIter);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), p.maxIter);
}

TEST(DeepView, PrepareStopsWhenCancelled) {
    DeepViewParams p;
    p.realText = "-1.75"; // inside the set: the reference runs to the limit
    p.imagText = "0";
    p.magnitude = 1e250;
    p.width = 64;
    p.height = 48;
    p.maxIter = kDeepMaxIter;
    const std::atomic<bool> cancel{true};
    const DeepPrepared prepared = DeepView::Prepare(p, &cancel);
    EXPECT_EQ(prepared.error, DeepViewError::Cancelled);
    EXPECT_FALSE(prepared.view);
}

} // namespace

namespace {

// A view beside a minibrot of period 3250 (its nucleus found by Newton's method near the 1e100
// view): the reference, at the view's centre, escapes at 28245 while the pixels around the
// minibrot come much closer to zero than it does. Perturbation alone loses their digits there;
// rebasing keeps them.
TEST(DeepRebasing, KeepsPixelsRightWhereTheReferenceMisleads) {
    DeepViewParams p;
    p.realText = "-1.065047631984963839946140722099997849738366776536843315531519256955566581600573"
                 "171514078349062524373317784792794190753282255082568760969229916383297715887451"
                 "298498124693804926301E+0000";
    p.imagText = "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544"
                 "841947763966548995898800708693112865160098789419455215056197357568871132727024"
                 "20055446345077981263E-0001";
    p.magnitude = 2e173;
    p.width = 64;
    p.height = 48;
    p.maxIter = 40000;
    DeepStats stats;
    const std::vector<std::int32_t> counts = DeepCounts(p, &stats);
    EXPECT_GT(stats.rebases, 0u);

    DeepViewParams without = p;
    without.options.rebasing = false;
    const int spoiled = Differing(DeepCounts(without), counts);
    std::cout << "without rebasing " << spoiled << " of " << counts.size() << " pixels differ\n";
    EXPECT_GT(spoiled * 10, static_cast<int>(counts.size()));

    // A sample against the ground truth (the whole picture would take minutes), the minibrot's
    // inside and the spoiled region included.
    std::vector<DeepPixel> sample;
    std::vector<std::int32_t> sampleCounts;
    for (int y = 2; y < p.height; y += 8) {
        for (int x = 1; x < p.width; x += 4) {
            sample.push_back({x, y});
            sampleCounts.push_back(counts[static_cast<std::size_t>(y * p.width + x)]);
        }
    }
    const std::vector<std::int32_t> truth = GroundTruthCounts(p, sample);
    const std::vector<std::int32_t> shifted = GroundTruthCounts(p, sample, 1e-9L);
    EXPECT_NE(std::count(truth.begin(), truth.end(), p.maxIter), 0);
    // A pixel whose true count changes when its point moves by 1e-9 of a pixel is decided by
    // rounding; every other one must come out exactly.
    int decidedByRounding = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        if (truth[i] != shifted[i]) {
            ++decidedByRounding;
            continue;
        }
        EXPECT_EQ(sampleCounts[i], truth[i]) << sample[i].x << ", " << sample[i].y;
    }
    std::cout << decidedByRounding << " of " << sample.size() << " sampled pixels decided by "
              << "rounding; " << Differing(sampleCounts, truth) << " differ\n";
    EXPECT_LE(decidedByRounding * 10, static_cast<int>(sample.size()));
}

} // namespace

// Every kernel path against the plain single-point kernel: counts and iteration totals, point
// by point, on random views around the set's boundary from magnitude 1e-1 to 2e13, for the
// Mandelbrot set and for Julia sets.

#include "colors/continuous_count.h"
#include "engine/kernel_engine.h"
#include "engine/path_choice.h"
#include "engine/processors.h"
#include "engine/x87_kernel.h"
#include "engine/x87_periodic.h"
#include "model/real.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zentrova;

struct Batch {
    std::string what;
    std::vector<double> re;
    std::vector<double> im;
    KernelLimits limits;
    FractalKind kind = {};
};

// A point on the boundary of the set: bisection along a ray from 0 between a point that stays
// for 400 iterations and one that escapes.
std::complex<double> BoundaryPoint(std::mt19937_64& random) {
    const double angle = std::uniform_real_distribution<double>(0.0, 6.283185307179586)(random);
    double inside = 0.0;
    double outside = 2.0;
    for (int step = 0; step < 60; ++step) {
        const double mid = 0.5 * (inside + outside);
        const bool stays =
            EscapeCount(mid * std::cos(angle), mid * std::sin(angle), {400, 4.0}) == 400;
        (stays ? inside : outside) = mid;
    }
    return {inside * std::cos(angle), inside * std::sin(angle)};
}

// A point on the boundary of the Julia set of `seed` (a seed near the Mandelbrot set's
// boundary, so that the set is large and its boundary intricate), found as BoundaryPoint finds
// one of the Mandelbrot set.
std::complex<double> JuliaBoundaryPoint(std::mt19937_64& random, std::complex<double> seed) {
    const double angle = std::uniform_real_distribution<double>(0.0, 6.283185307179586)(random);
    double inside = 0.0;
    double outside = 2.0;
    for (int step = 0; step < 60; ++step) {
        const double mid = 0.5 * (inside + outside);
        const bool stays = JuliaCount(mid * std::cos(angle), mid * std::sin(angle), seed.real(),
                                      seed.imag(), {400, 4.0}) == 400;
        (stays ? inside : outside) = mid;
    }
    return {inside * std::cos(angle), inside * std::sin(angle)};
}

// A window of a 1024 x 768 picture at a random magnitude around a boundary point: the points
// the passes would pass to the kernel, centre + k * step formed in extended precision. For a
// Julia set the seed is a boundary point of the Mandelbrot set and the window lies on the
// boundary of its Julia set.
Batch RandomView(std::mt19937_64& random, int index, bool julia = false) {
    static constexpr std::int16_t kLimits[] = {20, 100, 1000, 5000, 16000};
    static constexpr double kBailouts[] = {1.0, 4.0, 100.0, 1e6};
    static constexpr int kSides[] = {1, 3, 5, 7, 9, 11, 13};
    FractalKind kind;
    std::complex<double> centre = BoundaryPoint(random);
    if (julia) {
        kind = FractalKind::Julia(centre.real(), centre.imag());
        centre = JuliaBoundaryPoint(random, centre);
    }
    const double magnitude =
        std::pow(10.0, std::uniform_real_distribution<double>(-1.0, 13.3)(random));
    const double step = static_cast<double>(1.0L / (768.0L * Real(magnitude)));
    Batch batch;
    batch.kind = kind;
    batch.limits.maxIter = kLimits[random() % std::size(kLimits)];
    batch.limits.bailout = kBailouts[random() % std::size(kBailouts)];
    const int columns = kSides[random() % std::size(kSides)];
    const int rows = kSides[random() % std::size(kSides)] + 2;
    const int spread = 1 + static_cast<int>(random() % 64); // pixels between samples
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const Real dx = Real((x - columns / 2) * spread) * Real(step);
            const Real dy = Real((y - rows / 2) * spread) * Real(step);
            batch.re.push_back(static_cast<double>(Real(centre.real()) + dx));
            batch.im.push_back(static_cast<double>(Real(centre.imag()) + dy));
        }
    }
    batch.what = (julia ? "Julia view " : "view ") + std::to_string(index) + " magnitude " +
                 std::to_string(magnitude) + " limit " + std::to_string(batch.limits.maxIter) +
                 " bailout " + std::to_string(batch.limits.bailout) + " points " +
                 std::to_string(batch.re.size());
    return batch;
}

// Points whose fate is decided at the limits of the arithmetic.
Batch EdgePoints() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Batch batch{"edge points", {}, {}, {3000, 4.0}};
    const double points[][2] = {{0.0, 0.0},      {-2.0, 0.0},
                                {2.0, 0.0},      {0.0, 1.0},
                                {0.25, 0.0},     {-0.75, 0.0},
                                {-1.25, 0.0},    {nan, nan},
                                {inf, 0.0},      {-inf, inf},
                                {0.0, -0.0},     {-0.0, 0.0},
                                {1e308, 1.0},    {0.42566414285721, -0.34081257142841},
                                {-0.1, 0.65},    {0.3, 0.5},
                                {-1.75, 0.0},    {-0.1011, 0.9563},
                                {0.2501, 0.0},   {-0.75, 1e-9},
                                {-1.401155, 0.0}};
    for (const auto& point : points) {
        batch.re.push_back(point[0]);
        batch.im.push_back(point[1]);
    }
    return batch;
}

// The counts of the plain kernel, point by point.
std::vector<std::int16_t> PlainCounts(const Batch& batch) {
    std::vector<std::int16_t> counts;
    for (std::size_t i = 0; i < batch.re.size(); ++i)
        counts.push_back(KernelCount(batch.re[i], batch.im[i], batch.kind, batch.limits));
    return counts;
}

// The plain kernel's finishes, point by point.
std::vector<EscapeFinish> PlainFinishes(const Batch& batch) {
    std::vector<EscapeFinish> finishes(batch.re.size());
    for (std::size_t i = 0; i < batch.re.size(); ++i)
        KernelCount(batch.re[i], batch.im[i], batch.kind, batch.limits, finishes[i]);
    return finishes;
}

bool IsVectorPath(const KernelPathInfo& path) {
    return path.path == KernelPath::VectorSse2 || path.path == KernelPath::VectorAvx2 ||
           path.path == KernelPath::VectorAvx512;
}

// How far a vector path's normalised count may lie from the plain kernel's: the lanes finish an
// escaped point from their double state only when its bound keeps the count within about
// 2^-2 / ln 2 of the x87 one (vector_lanes.h), a worst case that real differences stay far
// below (a few thousandths at most); a step of the float the count is rounded to is added
// (2^-22 relative).
constexpr double kLaneContinuousTolerance = 0x1p-6;

// Checks the finishes a path gave against the plain kernel's: the x87 paths bit for bit, the
// vector paths by their normalised counts, within kLaneContinuousTolerance + 2^-22 |mu|.
void ExpectSameFinishes(const KernelPathInfo& path, const Batch& batch,
                        const std::vector<std::int16_t>& counts,
                        const std::vector<EscapeFinish>& finishes) {
    const std::vector<EscapeFinish> plain = PlainFinishes(batch);
    int wrong = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const float mu =
            ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared);
        const float plainMu = ContinuousCount(counts[i], plain[i].extraSteps, plain[i].normSquared);
        const bool same =
            IsVectorPath(path)
                ? (IsInteriorCount(plainMu)
                       ? IsInteriorCount(mu)
                       : std::abs(double(mu) - double(plainMu)) <=
                             kLaneContinuousTolerance + 0x1p-22 * std::abs(double(plainMu)))
                : finishes[i] == plain[i];
        if (!same && ++wrong <= 3) {
            ADD_FAILURE() << path.name << ", " << batch.what << ": point " << i << " ("
                          << batch.re[i] << ", " << batch.im[i] << ") continuous " << mu
                          << " after " << finishes[i].extraSteps
                          << " extra steps, the plain kernel " << plainMu << " after "
                          << plain[i].extraSteps;
        }
    }
    EXPECT_EQ(wrong, 0) << path.name << ", " << batch.what;
}

// Checks `path` on `batch` against the plain counts, and with `finish` its finishes against the
// plain kernel's; returns the iterations it ran.
std::uint64_t ExpectSameCounts(const KernelPathInfo& path, const Batch& batch,
                               const std::vector<std::int16_t>& plain, bool finish = false) {
    std::vector<std::int16_t> counts(plain.size(), -1);
    std::vector<EscapeFinish> finishes(finish ? plain.size() : 0, EscapeFinish{-1.0, -1});
    const PathReport report =
        path.count(batch.re, batch.im, {batch.limits, batch.kind}, counts, finishes);
    if (finish)
        ExpectSameFinishes(path, batch, counts, finishes);
    std::uint64_t plainIterations = 0;
    int wrong = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plainIterations += static_cast<std::uint64_t>(plain[i]);
        if (counts[i] != plain[i] && ++wrong <= 3) {
            ADD_FAILURE() << path.name << ", " << batch.what << ": point " << i << " ("
                          << batch.re[i] << ", " << batch.im[i] << ") gives " << counts[i]
                          << ", the plain kernel " << plain[i];
        }
    }
    EXPECT_EQ(wrong, 0) << path.name << ", " << batch.what;
    EXPECT_EQ(report.iterations, plainIterations) << path.name << ", " << batch.what;
    return report.performed;
}

class KernelPaths : public ::testing::TestWithParam<KernelPathInfo> {};

TEST_P(KernelPaths, GiveThePlainCountsOnRandomBoundaryViews) {
    const KernelPathInfo& path = GetParam();
    if (!path.runsHere())
        GTEST_SKIP() << path.name << " needs what this processor lacks";
    std::mt19937_64 random(20240613);
    for (int view = 0; view < 120; ++view) {
        const Batch batch = RandomView(random, view);
        ExpectSameCounts(path, batch, PlainCounts(batch));
    }
}

// Asked for what the continuous counts need, every path still gives the plain counts, and
// finishes as the plain kernel does (the vector paths within their tolerance).
TEST_P(KernelPaths, GiveThePlainFinishesOnRandomViews) {
    const KernelPathInfo& path = GetParam();
    if (!path.runsHere())
        GTEST_SKIP() << path.name << " needs what this processor lacks";
    std::mt19937_64 random(5);
    for (int view = 0; view < 90; ++view) {
        const Batch batch = RandomView(random, view, view % 3 == 1);
        ExpectSameCounts(path, batch, PlainCounts(batch), true);
    }
}

TEST_P(KernelPaths, GiveThePlainCountsOnRandomJuliaViews) {
    const KernelPathInfo& path = GetParam();
    if (!path.runsHere())
        GTEST_SKIP() << path.name << " needs what this processor lacks";
    std::mt19937_64 random(19);
    for (int view = 0; view < 80; ++view) {
        const Batch batch = RandomView(random, view, true);
        ExpectSameCounts(path, batch, PlainCounts(batch));
    }
}

TEST_P(KernelPaths, GiveThePlainCountsAtTheEdgesOfTheArithmetic) {
    const KernelPathInfo& path = GetParam();
    if (!path.runsHere())
        GTEST_SKIP() << path.name << " needs what this processor lacks";
    Batch batch = EdgePoints();
    // The Mandelbrot set, and Julia sets whose seeds make the edge points' fates edgy too: 0 (the
    // unit circle), -2 (an orbit at |z|^2 = 4 exactly), the rabbit, a seed with NaN.
    const FractalKind kinds[] = {{},
                                 FractalKind::Julia(0.0, 0.0),
                                 FractalKind::Julia(-2.0, 0.0),
                                 FractalKind::Julia(-0.123, 0.745),
                                 FractalKind::Julia(std::numeric_limits<double>::quiet_NaN(), 0.0)};
    for (const std::int16_t limit : {std::int16_t{1}, std::int16_t{2}, std::int16_t{20},
                                     std::int16_t{3000}, std::int16_t{32767}}) {
        for (const double bailout : {1.0, 4.0, 1e6}) {
            for (const FractalKind& kind : kinds) {
                batch.limits = {limit, bailout};
                batch.kind = kind;
                batch.what = "edge points, limit " + std::to_string(limit) + " bailout " +
                             std::to_string(bailout) + " seed " + std::to_string(kind.julia) + ' ' +
                             std::to_string(kind.seedRe) + ' ' + std::to_string(kind.seedIm);
                // Every length from 0 up, so that every lane and pair position holds every point.
                for (std::size_t size = 0; size <= batch.re.size(); size += 5) {
                    Batch part{batch.what + " first " + std::to_string(size),
                               {batch.re.begin(), batch.re.begin() + size},
                               {batch.im.begin(), batch.im.begin() + size},
                               batch.limits,
                               batch.kind};
                    ExpectSameCounts(path, part, PlainCounts(part), size % 10 == 5);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Every, KernelPaths,
                         ::testing::ValuesIn(AllKernelPaths().begin(), AllKernelPaths().end()),
                         [](const auto& param) { return std::string(param.param.name); });

// The engine spreads a batch over its threads in pieces; every path on every thread count gives
// the plain counts, batches of every length from one piece to many.
TEST(KernelEngine, GivesThePlainCountsOnEveryThreadCount) {
    std::mt19937_64 random(77);
    std::vector<Batch> batches;
    for (int view = 0; view < 12; ++view) {
        Batch batch = RandomView(random, view, view % 3 == 2);
        // Longer batches: the view repeated with a shifted copy, sizes not multiples of 8.
        const std::size_t size = batch.re.size();
        for (int copy = 0; copy < view % 4; ++copy) {
            for (std::size_t i = 0; i + copy < size; ++i) {
                batch.re.push_back(batch.re[i] + batch.re[i + copy] * 1e-9);
                batch.im.push_back(batch.im[i]);
            }
        }
        batches.push_back(std::move(batch));
    }
    for (const KernelPathInfo& path : AllKernelPaths()) {
        if (!path.runsHere())
            continue;
        for (const int threads : {1, 2, 3, 5}) {
            KernelEngine engine(threads, path.path);
            EXPECT_EQ(engine.Path(), path.path);
            EXPECT_EQ(engine.Threads(), threads);
            for (const Batch& batch : batches) {
                std::vector<std::int16_t> counts(batch.re.size(), -1);
                engine.ComputeCounts(batch.re, batch.im, {batch.limits, batch.kind}, counts);
                EXPECT_EQ(counts, PlainCounts(batch))
                    << path.name << ", " << threads << " threads, " << batch.what;
            }
        }
    }
}

TEST(KernelEngine, UsesEveryProcessorOfTheAffinityMask) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(UsableProcessors(), CPU_COUNT(&saved));
    EXPECT_EQ(DefaultKernelThreads(), CPU_COUNT(&saved));
    // Restricted to one processor (this thread's mask is the one read).
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableProcessors(), 1);
    EXPECT_EQ(KernelEngine().Threads(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

TEST(KernelPathChoice, TheEnvironmentForcesAPathThatRunsHere) {
    ASSERT_NE(FindKernelPath("single"), nullptr);
    EXPECT_EQ(FindKernelPath("no such path"), nullptr);
    setenv("ZENTROVA_KERNEL_PATH", "pair", 1);
    EXPECT_STREQ(ChooseKernelPath().name, "pair");
    setenv("ZENTROVA_KERNEL_PATH", "no such path", 1);
    EXPECT_STREQ(ChooseKernelPath().name, FastestKernelPath().name);
    setenv("ZENTROVA_KERNEL_PATH", "single", 1);
    EXPECT_EQ(KernelEngine(1).Path(), KernelPath::X87Single);
    unsetenv("ZENTROVA_KERNEL_PATH");
    EXPECT_STREQ(ChooseKernelPath().name, FastestKernelPath().name);
    EXPECT_EQ(KernelEngine(1).Path(), FastestKernelPath().path);
}

// Periodicity earns its keep where points never escape: a point of the main cardioid, where
// z settles on its fixed point, stops long before the limit; its count is the limit still.
TEST(PeriodicPath, StopsAPointWhoseStateRepeats) {
    const KernelPathInfo* periodic = FindKernelPath("periodic");
    ASSERT_NE(periodic, nullptr);
    const std::vector<double> re = {-0.1, 0.1, -1.0};
    const std::vector<double> im = {0.1, 0.0, 0.05};
    std::vector<std::int16_t> counts(re.size());
    const PathReport report = periodic->count(re, im, {{16000, 4.0}, {}}, counts, {});
    EXPECT_EQ(counts, (std::vector<std::int16_t>{16000, 16000, 16000}));
    EXPECT_EQ(report.iterations, 3u * 16000u);
    EXPECT_LT(report.performed, 3u * 2000u);
}

} // namespace

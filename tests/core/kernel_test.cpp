#include "engine/kernel_engine.h"
#include "engine/x87_kernel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using zentrova::EscapeCount;
using zentrova::EscapeCountPair;
using zentrova::KernelLimits;

struct KernelCase {
    const char* name;
    double re;
    double im;
    std::int16_t maxIter;
    double bailout;
    std::int16_t expected;
};

class KernelCases : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelCases, GivesTheEscapeCount) {
    const KernelCase& c = GetParam();
    EXPECT_EQ(EscapeCount(c.re, c.im, {c.maxIter, c.bailout}), c.expected);
    // The set is symmetric about the real axis, so the sign of im never matters.
    EXPECT_EQ(EscapeCount(c.re, -c.im, {c.maxIter, c.bailout}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KernelCases,
    ::testing::Values(
        KernelCase{"origin_never_escapes", 0.0, 0.0, 100, 4.0, 100},
        // Iterates -2, 2, 2, ... sit exactly on the bailout: strictly greater is needed to escape.
        KernelCase{"minus_two_sits_on_the_limit", -2.0, 0.0, 1000, 4.0, 1000},
        // z1 = 2 gives |z|^2 = 4 (kept), z2 = 6 escapes.
        KernelCase{"plus_two_escapes_at_two", 2.0, 0.0, 1000, 4.0, 2},
        KernelCase{"outside_the_bailout_escapes_at_once", 1.5, 1.5, 1000, 4.0, 1},
        KernelCase{"limit_one_is_always_one", 0.0, 0.0, 1, 4.0, 1},
        KernelCase{"limit_one_outside", 3.0, 0.0, 1, 4.0, 1},
        // z1 = i, z2 = -1 + i (|z|^2 = 2), z3 = -i, z4 = -1 + i ... a 2-cycle: never escapes.
        KernelCase{"i_is_periodic", 0.0, 1.0, 500, 4.0, 500},
        // With bailout 1, c = i escapes at z2 = -1 + i.
        KernelCase{"i_with_bailout_one", 0.0, 1.0, 500, 1.0, 2},
        KernelCase{"speed_test_point", 0.42566414285721, -0.34081257142841, 10000, 4.0, 10000}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Kernel, EscapeOnTheLastPermittedIterationLooksLikeNoEscape) {
    // c = 2 escapes at k = 2: with a limit of 2 the result is the limit itself.
    EXPECT_EQ(EscapeCount(2.0, 0.0, {2, 4.0}), 2);
    EXPECT_EQ(EscapeCount(2.0, 0.0, {3, 4.0}), 2);
}

TEST(Kernel, NanNeverEscapes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(EscapeCount(nan, nan, {50, 4.0}), 50);
}

// The same recurrence rounded to double at every step, as a plain double loop would do it.
std::int16_t DoubleEscapeCount(double re, double im, std::int16_t maxIter, double bailout) {
    volatile double p = 0, q = 0, r = 0; // volatile: every intermediate is stored as a double
    std::uint16_t n = static_cast<std::uint16_t>(maxIter);
    for (;;) {
        const volatile double x = (p + re) - r;
        p = x * x;
        const volatile double y = q + im;
        q = (x + x) * y;
        r = y * y;
        const volatile double s = r + p;
        --n;
        if (s > bailout || n == 0)
            break;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(maxIter) - n);
}

TEST(Kernel, DeepZoomNeedsTheExtendedSignificand) {
    // A pixel of a zoom near the seahorse valley at a step of 1e-16: double rounding drifts.
    const double re = -0.74364388703715101;
    const double im = 0.13182590420533;
    const std::int16_t extended = EscapeCount(re, im, {16000, 4.0});
    const std::int16_t plain = DoubleEscapeCount(re, im, 16000, 4.0);
    EXPECT_NE(extended, plain);
    EXPECT_GT(extended, 1000); // a point near the boundary, far from a trivial escape
}

TEST(Kernel, LeavesRoundToNearestInForce) {
    EscapeCount(0.1, 0.1, {20, 4.0});
    // 1 + 2^-64 ties between 1 and the next value up in 80 bits: to nearest even gives 1.
    volatile long double one = 1.0L;
    volatile long double tiny = 0x1p-64L;
    EXPECT_EQ(one + tiny, 1.0L);
    volatile long double above = 0x1p-63L + 0x1p-70L;
    EXPECT_GT(one + above, 1.0L);
}

struct Point {
    double re;
    double im;
};

// The pair gives what two single calls give, with the points in either order.
::testing::AssertionResult PairMatchesSingles(Point a, Point b, KernelLimits limits) {
    for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        const double re[2] = {first.re, second.re};
        const double im[2] = {first.im, second.im};
        std::int16_t out[2] = {-7, -7};
        EscapeCountPair(re, im, limits, out);
        const std::int16_t expected[2] = {EscapeCount(first.re, first.im, limits),
                                          EscapeCount(second.re, second.im, limits)};
        if (out[0] != expected[0] || out[1] != expected[1])
            return ::testing::AssertionFailure()
                   << "(" << first.re << ", " << first.im << ") and (" << second.re << ", "
                   << second.im << ") limit " << limits.maxIter << " bailout " << limits.bailout
                   << ": pair " << out[0] << ", " << out[1] << "; single " << expected[0] << ", "
                   << expected[1];
    }
    return ::testing::AssertionSuccess();
}

TEST(KernelPair, EveryCombinationOfTheEdgeCasesMatchesSingleCalls) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Points that escape at once, on the limit, late or never; every pair of them is tried, so
    // each is paired with one that leaves before it and one that stays longer.
    const Point points[] = {{0.0, 0.0},
                            {-2.0, 0.0},
                            {2.0, 0.0},
                            {1.5, 1.5},
                            {3.0, 0.0},
                            {0.0, 1.0},
                            {0.42566414285721, -0.34081257142841},
                            {nan, nan},
                            {0.0, nan},
                            {-0.74364388703715101, 0.13182590420533},
                            {0.2501, 0.0},
                            {-0.75, 0.01}};
    // A limit of 0 wraps the 16-bit counter: 65536 iterations.
    for (const std::int16_t maxIter : {1, 2, 20, 16000, 0})
        for (const double bailout : {4.0, 1.0})
            for (const Point& a : points)
                for (const Point& b : points)
                    EXPECT_TRUE(PairMatchesSingles(a, b, {maxIter, bailout}));
}

// Grids of 25 x 25 points across the boundary of the set, from a wide view down to pixel steps
// of 1e-16, where the counts depend on the extended significand. Neighbours are paired, across
// row ends as well.
TEST(KernelPair, GridsAcrossTheBoundaryMatchSingleCalls) {
    struct Grid {
        Point centre;
        double step;
    };
    const Grid grids[] = {{{-0.75, 0.1}, 4e-3},
                          {{0.2501, 0.0}, 1e-6},
                          {{-0.7436438870371, 0.1318259042053}, 1e-11},
                          {{-0.74364388703715101, 0.13182590420533}, 1e-16}};
    constexpr int kSide = 25;
    for (const Grid& grid : grids) {
        std::vector<Point> points;
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
                points.push_back({grid.centre.re + (column - kSide / 2) * grid.step,
                                  grid.centre.im + (row - kSide / 2) * grid.step});
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            EXPECT_TRUE(PairMatchesSingles(points[i], points[i + 1], {16000, 4.0}));
    }
}

// Batches of every parity, below and above the size that is shared with other threads.
TEST(ComputeCounts, GivesTheSingleCountOfEveryPoint) {
    const KernelLimits limits{700, 4.0};
    for (const int threads : {1, 2, 3}) {
        zentrova::KernelEngine engine(threads);
        EXPECT_EQ(engine.Threads(), threads);
        for (const std::size_t size : {1u, 2u, 3u, 15u, 16u, 17u, 18u, 101u}) {
            std::vector<double> re;
            std::vector<double> im;
            for (std::size_t i = 0; i < size; ++i) {
                // A zigzag across the set: counts from 1 to the limit, neighbours unlike.
                re.push_back(-2.1 + 2.6 * static_cast<double>(i) / static_cast<double>(size));
                im.push_back(0.6 * static_cast<double>(i % 5) / 5.0);
            }
            std::vector<std::int16_t> counts(size, -7);
            engine.ComputeCounts(re, im, limits, counts);
            for (std::size_t i = 0; i < size; ++i)
                EXPECT_EQ(counts[i], EscapeCount(re[i], im[i], limits))
                    << "point " << i << " of " << size << ", threads " << threads;
        }
    }
}

} // namespace

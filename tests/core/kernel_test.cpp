#include "render/kernel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using zentrova::EscapeCount;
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

} // namespace

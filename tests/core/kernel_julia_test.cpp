// The Julia kernel: the Mandelbrot kernel's loop with the seed fixed and z_0 the point, in the
// order of operations its header states.

#include "engine/x87_kernel.h"
#include "model/real.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace zentrova;

struct JuliaCase {
    const char* name;
    double re, im;         // z_0
    double seedRe, seedIm; // c
    std::int16_t maxIter;
    double bailout;
    std::int16_t expected;
};

class JuliaCases : public ::testing::TestWithParam<JuliaCase> {};

TEST_P(JuliaCases, GivesTheEscapeCount) {
    const JuliaCase& c = GetParam();
    const KernelLimits limits{c.maxIter, c.bailout};
    EXPECT_EQ(JuliaCount(c.re, c.im, c.seedRe, c.seedIm, limits), c.expected);
    // Mirroring the point and the seed together mirrors the whole orbit: the same count.
    EXPECT_EQ(JuliaCount(c.re, -c.im, c.seedRe, -c.seedIm, limits), c.expected);
    EXPECT_EQ(KernelCount(c.re, c.im, FractalKind::Julia(c.seedRe, c.seedIm), limits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, JuliaCases,
    ::testing::Values(
        // Seed 0: the unit disc stays, |z_0| > 1 leaves; z_0 itself is never tested.
        JuliaCase{"inside_the_unit_circle_stays", 0.5, 0.5, 0.0, 0.0, 300, 4.0, 300},
        JuliaCase{"on_the_unit_circle_stays", 1.0, 0.0, 0.0, 0.0, 300, 4.0, 300},
        // z_1 = 1.44 (|z|^2 2.07), z_2 = 2.0736 (4.30): escapes at 2.
        JuliaCase{"outside_leaves_at_two", 1.2, 0.0, 0.0, 0.0, 300, 4.0, 2},
        // z_0 = 3 is far outside, yet the count is 1: z_1 = 9.
        JuliaCase{"z0_outside_counts_one", 3.0, 0.0, 0.0, 0.0, 300, 4.0, 1},
        // Seed -2, z_0 = 2: z_k = 2 for ever, |z|^2 = 4 exactly, never strictly above.
        JuliaCase{"minus_two_sits_on_the_limit", 2.0, 0.0, -2.0, 0.0, 1000, 4.0, 1000},
        // Seed i, z_0 = i: -1 + i, -i, -1 + i, ... a 2-cycle that stays.
        JuliaCase{"seed_i_cycle", 0.0, 1.0, 0.0, 1.0, 500, 4.0, 500},
        // The same cycle with bailout 1: z_1 = -1 + i has |z|^2 = 2.
        JuliaCase{"seed_i_bailout_one", 0.0, 1.0, 0.0, 1.0, 500, 1.0, 1},
        JuliaCase{"limit_one_is_always_one", 0.0, 0.0, 0.0, 0.0, 1, 4.0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

// With z_0 = 0 the Julia kernel is the Mandelbrot kernel of its seed, count for count: the start
// values are then exactly 0.
TEST(JuliaKernel, FromZeroItIsTheMandelbrotKernelOfTheSeed) {
    const double seeds[][2] = {
        {-0.75, 0.1},     {0.2501, 0.0}, {-0.1011, 0.9563},
        {2.0, 0.0},       {-2.0, 0.0},   {0.3, 0.5},
        {-1.401155, 0.0}, {0.0, 1.0},    {-0.7436438870371, 0.1318259042053}};
    for (const auto& seed : seeds) {
        for (const KernelLimits limits :
             {KernelLimits{16000, 4.0}, KernelLimits{300, 1.0}, KernelLimits{0, 4.0}}) {
            EXPECT_EQ(JuliaCount(0.0, 0.0, seed[0], seed[1], limits),
                      EscapeCount(seed[0], seed[1], limits))
                << seed[0] << ", " << seed[1] << " limit " << limits.maxIter;
        }
    }
}

// The start values rounded once to extended from the doubles, then the loop: written out here
// in the stated order, on points whose squares do not fit a double exactly.
std::int16_t JuliaByTheRules(double re, double im, double seedRe, double seedIm, int maxIter,
                             double bailout) {
    SetKernelFpuEnvironment();
    const Real x0 = re;
    const Real y0 = im;
    Real p = x0 * x0;
    Real q = (x0 + x0) * y0;
    Real r = y0 * y0;
    for (int k = 1;; ++k) {
        const Real x = (p + Real(seedRe)) - r;
        p = x * x;
        const Real y = q + Real(seedIm);
        q = (x + x) * y;
        r = y * y;
        if (r + p > Real(bailout) || k == maxIter)
            return static_cast<std::int16_t>(k);
    }
}

TEST(JuliaKernel, FollowsTheStatedOrderOfOperations) {
    const double seeds[][2] = {{-0.123, 0.745}, {-0.7269, 0.1889}, {0.285, 0.01}, {-0.8, 0.156}};
    int distinct = 0;
    for (const auto& seed : seeds) {
        std::int16_t last = 0;
        for (int i = 0; i < 400; ++i) {
            // A line across the set, every point with a full 53-bit significand.
            const double re = -1.3 + 2.6 * (i + 0.123456789) / 400.0;
            const double im = 0.1 + 0.3 * (i % 7) / 7.0 + 1e-3 / 3.0;
            const std::int16_t n = JuliaCount(re, im, seed[0], seed[1], {2000, 4.0});
            ASSERT_EQ(n, JuliaByTheRules(re, im, seed[0], seed[1], 2000, 4.0))
                << re << ", " << im << " seed " << seed[0] << ", " << seed[1];
            distinct += n != last;
            last = n;
        }
    }
    EXPECT_GT(distinct, 400); // counts that vary along the lines, so a wrong order shows
}

// The interleaved pair gives the single counts of a Julia set, in either order.
TEST(JuliaKernel, PairMatchesSingleCalls) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double points[][2] = {{0.0, 0.0}, {2.0, 0.0}, {0.5, 0.5},   {-0.3, 0.62}, {3.0, 0.0},
                                {nan, 0.0}, {1.0, 0.0}, {0.1, -0.65}, {0.35, 0.1},  {-1.2, 0.03}};
    const double seeds[][2] = {{0.0, 0.0}, {-2.0, 0.0}, {-0.123, 0.745}, {0.0, 1.0}};
    for (const auto& seed : seeds) {
        const FractalKind kind = FractalKind::Julia(seed[0], seed[1]);
        for (const std::int16_t maxIter : {1, 2, 500, 0}) {
            const KernelLimits limits{maxIter, 4.0};
            for (const auto& a : points) {
                for (const auto& b : points) {
                    const double re[2] = {a[0], b[0]};
                    const double im[2] = {a[1], b[1]};
                    std::int16_t out[2] = {-7, -7};
                    KernelCountPair(re, im, kind, limits, out);
                    EXPECT_EQ(out[0], JuliaCount(a[0], a[1], seed[0], seed[1], limits));
                    EXPECT_EQ(out[1], JuliaCount(b[0], b[1], seed[0], seed[1], limits));
                }
            }
        }
    }
}

} // namespace

// The normalised escape count: the kernel's finish and the formula against a direct computation
// in long double on real points whose orbits are plain to follow.

#include "colors/continuous_count.h"
#include "colors/continuous_counts.h"
#include "engine/x87_kernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

using namespace zentrova;

// The normalised count of the real point c, followed directly: z -> z^2 + c from 0 until
// z^2 > bailout (the whole count n), on until z^2 > 2^16 (the extra steps), then
// n + extra + 1 - log2(ln|z|). Real c and real z: no complex arithmetic to get wrong.
long double DirectContinuous(long double c, double bailout, int limit) {
    long double z = 0.0L;
    int n = 0;
    do {
        z = z * z + c;
        ++n;
    } while (!(z * z > bailout) && n < limit);
    if (!(z * z > bailout) || n == limit)
        return -std::numeric_limits<long double>::infinity();
    int extra = 0;
    while (!(z * z > 65536.0L)) {
        z = z * z + c;
        ++extra;
    }
    return n + extra + 1 - std::log2(std::log(std::fabs(z)));
}

float KernelContinuous(double re, double im, double bailout, std::int16_t limit) {
    EscapeFinish finish;
    const std::int16_t n = KernelCount(re, im, FractalKind{}, {limit, bailout}, finish);
    return ContinuousCount(n, finish.extraSteps, finish.normSquared);
}

// Real points right of the cusp at 1/4 escape, slowly near it and at once far from it; c = 2
// escapes at z_2 = 6 and needs two more steps (38, 1446) to pass 2^16.
TEST(ContinuousCount, MatchesADirectComputationOnRealPoints) {
    for (const double bailout : {4.0, 100.0, 1e6}) {
        for (const double c : {0.2501, 0.26, 0.3, 0.5, 1.0, 1.7, 2.0, 3.0, 300.0, 1e5}) {
            const long double direct = DirectContinuous(c, bailout, 16000);
            const float mu = KernelContinuous(c, 0.0, bailout, 16000);
            ASSERT_TRUE(std::isfinite(direct)) << c;
            EXPECT_NEAR(mu, static_cast<double>(direct), 1e-6 * std::fmax(1.0, std::fabs(mu)))
                << "c " << c << " bailout " << bailout;
        }
    }
}

// Across the bands of whole counts the normalised count runs on smoothly: along the real axis
// from 0.3 to 2 the whole count drops from 14 to 2, while neighbouring values differ by little
// more than the slope, and falls steadily.
TEST(ContinuousCount, IsContinuousWhereTheWholeCountJumps) {
    int jumps = 0;
    float last = KernelContinuous(0.3, 0.0, 4.0, 1000);
    std::int16_t lastCount = EscapeCount(0.3, 0.0, {1000, 4.0});
    for (int i = 1; i <= 20000; ++i) {
        const double c = 0.3 + 1.7 * i / 20000.0;
        const float mu = KernelContinuous(c, 0.0, 4.0, 1000);
        const std::int16_t count = EscapeCount(c, 0.0, {1000, 4.0});
        jumps += count != lastCount;
        ASSERT_LT(std::fabs(mu - last), 0.05) << "at " << c;
        ASSERT_LE(mu, last) << "farther out escapes sooner, at " << c;
        last = mu;
        lastCount = count;
    }
    EXPECT_GE(jumps, 10); // the line crosses many bands, so a discontinuity would show
}

TEST(ContinuousCount, PointsThatReachTheLimitAreInterior) {
    EXPECT_TRUE(IsInteriorCount(KernelContinuous(0.0, 0.0, 4.0, 500)));
    EXPECT_TRUE(IsInteriorCount(KernelContinuous(-1.0, 0.0, 4.0, 500)));
    // c = 2 escapes at 2: with a limit of 2 that looks like the limit, and is painted so.
    EXPECT_TRUE(IsInteriorCount(KernelContinuous(2.0, 0.0, 4.0, 2)));
    EXPECT_FALSE(IsInteriorCount(KernelContinuous(2.0, 0.0, 4.0, 3)));
    EXPECT_TRUE(IsInteriorCount(ContinuousCount(7, 0, 0.0)));
    EXPECT_TRUE(IsInteriorCount(ContinuousCount(7, 0, std::nan(""))));
    // Escaped, yet back inside the unit circle after its extra steps: the whole steps.
    EXPECT_EQ(ContinuousCount(7, 64, 0.5), 71.0f);
    // Far outside with a huge |z|: negative, but finite and not interior.
    const float far = ContinuousCount(1, 0, 1e300);
    EXPECT_TRUE(std::isfinite(far));
    EXPECT_LT(far, 0.0f);
}

// The fast logarithms against the library's in long double: over every |z|^2 an escaped point can
// end with (from just above 1 to the largest doubles) the count is the formula's, rounded to
// float, within a float step or two.
TEST(ContinuousCount, FastLogarithmsMatchTheLibrary) {
    int checked = 0;
    for (double normSquared = 1.0 + 0x1p-40; normSquared < 1e307; normSquared *= 1.0137) {
        for (const std::int32_t count : {1, 37, 15999}) {
            const long double want = static_cast<long double>(count) + 3 + 2 -
                                     std::log2(std::log(static_cast<long double>(normSquared)));
            const float got = ContinuousCount(count, 3, normSquared);
            ASSERT_NEAR(got, static_cast<double>(want), 2.5e-7 * std::fmax(1.0, std::fabs(got)))
                << normSquared << " " << count;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100000);
}

// The batch gives every point the count one point at a time gives, bit for bit: interior and
// NaN ends, ends at or below 1, subnormal and huge ones, every mantissa pattern the logarithm's
// table tells apart, and batch sizes whose tail the lanes leave to one point at a time.
TEST(ContinuousCount, BatchesMatchOnePointAtATime) {
    std::vector<EscapeFinish> finishes;
    std::vector<std::int32_t> counts;
    const double specials[] = {0.0,
                               std::numeric_limits<double>::quiet_NaN(),
                               -1.0,
                               0.5,
                               1.0,
                               std::nextafter(1.0, 2.0),
                               4.0000001,
                               65536.5,
                               1e300,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               5e-324};
    for (const double end : specials)
        finishes.push_back({end, 3});
    for (int i = 0; i < 4096; ++i) // every table index, spread over exponents 16 to 1039
        finishes.push_back({std::ldexp(1.0 + i / 4096.0 + 1e-7, 16 + i / 4), i % 65});
    for (std::size_t i = 0; i < finishes.size(); ++i)
        counts.push_back(static_cast<std::int32_t>((i * 7919) % 16001));
    for (const std::size_t size : {finishes.size(), std::size_t{1}, std::size_t{7}}) {
        const std::span<const std::int32_t> c(counts.data(), size);
        const std::span<const EscapeFinish> f(finishes.data(), size);
        std::vector<float> batch(size, 42.0f), one(size, 42.0f);
        ContinuousCounts(c, f, batch);
        ContinuousCountsOneByOne(c, f, one);
        int wrong = 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (std::bit_cast<std::uint32_t>(batch[i]) != std::bit_cast<std::uint32_t>(one[i]) &&
                ++wrong <= 3)
                ADD_FAILURE() << "end " << f[i].normSquared << " count " << c[i] << ": " << batch[i]
                              << " against " << one[i];
        }
        EXPECT_EQ(wrong, 0) << size;
    }
    // One at a time is ContinuousCount itself.
    std::vector<float> one(counts.size());
    ContinuousCountsOneByOne(counts, finishes, one);
    for (std::size_t i = 0; i < counts.size(); i += 97)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(one[i]),
                  std::bit_cast<std::uint32_t>(
                      ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared)));
}

} // namespace

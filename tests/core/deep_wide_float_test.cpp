// The wide-exponent floats of Deep Zoom against MPFR at 64 bits, rounding to nearest, with an
// exponent range far beyond the 80-bit format's.

#include "deep/mp_real.h"
#include "deep/wide_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace {

using zentrova::deep::MpReal;
using zentrova::deep::WideFloat;

MpReal ToMp(const WideFloat& w) {
    MpReal r(64);
    mpfr_set_ld(r.get(), w.Mantissa(), MPFR_RNDN);
    mpfr_mul_2si(r.get(), r.get(), static_cast<long>(w.Exponent()), MPFR_RNDN);
    return r;
}

// True when w is exactly the MPFR value (both zero, or the same number).
bool Same(const WideFloat& w, const MpReal& r) {
    if (w.IsZero())
        return mpfr_zero_p(r.get()) != 0;
    const MpReal asMp = ToMp(w);
    return mpfr_equal_p(asMp.get(), r.get()) != 0 && std::fabs(w.Mantissa()) >= 0.5L &&
           std::fabs(w.Mantissa()) < 1.0L;
}

class WideFloatTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    // Random values: 64-bit mantissas of either sign, exponents over +-2^20, exponents close
    // to each other half the time (so that sums cancel and round), and a few zeros.
    WideFloat Random(std::int64_t near) {
        const std::uint64_t bits = m_random() | (std::uint64_t{1} << 63);
        const long double mantissa = std::ldexp(static_cast<long double>(bits), -64);
        const std::int64_t exponent =
            m_random() % 2 == 0 ? near + static_cast<std::int64_t>(m_random() % 140) - 70
                                : static_cast<std::int64_t>(m_random() % (1 << 21)) - (1 << 20);
        if (m_random() % 50 == 0)
            return WideFloat(0.0L);
        return WideFloat::Scaled(m_random() % 2 == 0 ? mantissa : -mantissa, exponent);
    }
    std::mt19937_64 m_random{20261213};
};

TEST_F(WideFloatTest, OperationsRoundAsMpfrAt64Bits) {
    MpReal expected(64);
    for (int i = 0; i < 20000; ++i) {
        const WideFloat a = Random(0);
        const WideFloat b = Random(a.Exponent());
        const MpReal ma = ToMp(a);
        const MpReal mb = ToMp(b);
        mpfr_add(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
        ASSERT_TRUE(Same(a + b, expected)) << i;
        mpfr_sub(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
        ASSERT_TRUE(Same(a - b, expected)) << i;
        mpfr_mul(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
        ASSERT_TRUE(Same(a * b, expected)) << i;
        if (!b.IsZero()) {
            mpfr_div(expected.get(), ma.get(), mb.get(), MPFR_RNDN);
            ASSERT_TRUE(Same(a / b, expected)) << i;
        }
        const int order = mpfr_cmp(ma.get(), mb.get());
        ASSERT_EQ(a < b, order < 0) << i;
        ASSERT_EQ(a > b, order > 0) << i;
        ASSERT_EQ(a <= b, order <= 0) << i;
        ASSERT_EQ(fmin(a, b) == (order < 0 ? a : b), true) << i;
        ASSERT_EQ(fmax(a, b) == (order < 0 ? b : a), true) << i;
        // hypot: within one rounding of the exact value.
        MpReal exact(256);
        MpReal square(256);
        mpfr_sqr(exact.get(), ma.get(), MPFR_RNDN);
        mpfr_sqr(square.get(), mb.get(), MPFR_RNDN);
        mpfr_add(exact.get(), exact.get(), square.get(), MPFR_RNDN);
        mpfr_sqrt(exact.get(), exact.get(), MPFR_RNDN);
        const MpReal h = ToMp(hypot(a, b));
        mpfr_sub(square.get(), h.get(), exact.get(), MPFR_RNDN);
        mpfr_div(square.get(), square.get(), exact.get(), MPFR_RNDN);
        if (!mpfr_zero_p(exact.get())) {
            ASSERT_LE(std::fabs(mpfr_get_d(square.get(), MPFR_RNDN)), 0x1p-63) << i;
        }
    }
}

TEST_F(WideFloatTest, WithinTheExtendedRangeEveryResultIsTheExtendedOne) {
    // The same operations on 80-bit floats with exponents inside the format: bit for bit.
    for (int i = 0; i < 20000; ++i) {
        const long double a = std::ldexp(static_cast<long double>(m_random()) - 0x1p63L,
                                         static_cast<int>(m_random() % 200) - 100);
        const long double b = std::ldexp(static_cast<long double>(m_random()) - 0x1p63L,
                                         static_cast<int>(m_random() % 200) - 100);
        const WideFloat wa(a);
        const WideFloat wb(b);
        ASSERT_EQ((wa + wb).ToLongDouble(), a + b) << i;
        ASSERT_EQ((wa - wb).ToLongDouble(), a - b) << i;
        ASSERT_EQ((wa * wb).ToLongDouble(), a * b) << i;
        if (b != 0.0L) {
            ASSERT_EQ((wa / wb).ToLongDouble(), a / b) << i;
        }
    }
    // Zeros, signs and NaN.
    EXPECT_TRUE((WideFloat(0.0L) + WideFloat(0.0L)).IsZero());
    EXPECT_TRUE(std::signbit((WideFloat(-0.0L) + WideFloat(-0.0L)).Mantissa()));
    EXPECT_FALSE(isfinite(WideFloat(0.0L) / WideFloat(0.0L)));
    const WideFloat nan = WideFloat(0.0L) / WideFloat(0.0L);
    EXPECT_FALSE(nan < WideFloat(1.0L));
    EXPECT_FALSE(nan > WideFloat(1.0L));
    EXPECT_EQ(fmin(nan, WideFloat(2.0L)), WideFloat(2.0L));
}

} // namespace

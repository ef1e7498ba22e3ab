// FloatToSciText: always 23 characters, 15 digits rounded half up from 18.
#include "navigation/sci_text.h"

#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace zentrova {
namespace {

// One table row: the input and the exact text it must give. That text is a sign or space, one
// digit, a point, 14 digits, E, the exponent's sign and four exponent digits, which adds up to 23
// characters.
struct SciCase {
    long double value;
    const char* text;
};

TEST(FloatToSciTextTest, Table) {
    // Double literals such as 0.1 and 1.6 sit beside long double ones; after widening, both must
    // still round to the same 15 digits.
    const SciCase cases[] = {
        {0.0L, " 0.00000000000000E+0000"},
        {-0.0L, "-0.00000000000000E+0000"},
        {0.1, " 1.00000000000000E-0001"},
        {0.1L, " 1.00000000000000E-0001"},
        {-0.75L, "-7.50000000000000E-0001"},
        {-1.375L, "-1.37500000000000E+0000"},
        {0.625L, " 6.25000000000000E-0001"},
        {1.6, " 1.60000000000000E+0000"},
        {1.0L, " 1.00000000000000E+0000"},
        {-2.0L, "-2.00000000000000E+0000"},
        {1234.5L, " 1.23450000000000E+0003"},
        {1e-5L, " 1.00000000000000E-0005"},
        {1e300L, " 1.00000000000000E+0300"},
        {0.4L, " 4.00000000000000E-0001"},
        // The carry through all 15 digits raises the exponent.
        {9.999999999999999e0, " 1.00000000000000E+0001"},
        {-9.999999999999999e0, "-1.00000000000000E+0001"},
        {99999999999999950.0L, " 1.00000000000000E+0017"},
        {0.99999999999999999L, " 1.00000000000000E+0000"},
        // Half up at the 16th digit of the 18-digit expansion (half-even would keep ...00).
        {2.0000000000000050L, " 2.00000000000001E+0000"},
        {1.000000000000005L, " 1.00000000000001E+0000"},
        // 18 digits 1.00000000000000500: the expansion's own rounding decides first.
        {1.00000000000000499999L, " 1.00000000000001E+0000"},
        {1.2345678901234549L, " 1.23456789012345E+0000"},
        {1.23456789012345649L, " 1.23456789012346E+0000"},
        {1.2345678901234565L, " 1.23456789012346E+0000"},
        // The ends of the 80-bit range.
        {std::numeric_limits<long double>::max(), " 1.18973149535723E+4932"},
        {std::numeric_limits<long double>::denorm_min(), " 3.64519953188247E-4951"},
        {-std::numeric_limits<long double>::min(), "-3.36210314311209E-4932"},
        {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-0324"},
    };
    for (const SciCase& c : cases) {
        // Adds the expected text to any failure inside the loop, since the rows carry no name of
        // their own.
        SCOPED_TRACE(c.text);
        const std::string text = FloatToSciText(c.value);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.size(), 23u);
    }
}

// An infinity or NaN keeps the sign position, the point, the E and the exponent sign, but shows a
// question mark for every digit, so the length stays 23. The negated NaN has only its length and
// first digit checked.
TEST(FloatToSciTextTest, NotFiniteGivesAQuestionMark) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    for (long double v : {inf, -inf, nan, -nan}) {
        const std::string text = FloatToSciText(v);
        EXPECT_EQ(text.size(), 23u);
        EXPECT_EQ(text[1], '?');
    }
    EXPECT_EQ(FloatToSciText(inf), " ?.??????????????E+????");
    EXPECT_EQ(FloatToSciText(-inf), "-?.??????????????E+????");
}

TEST(FloatToSciTextTest, ReadsBackWithTheNumberReader) {
    for (long double v : {-0.75L, 0.1L, 1.25L, 3.0e-12L, -123456.789L}) {
        const std::string text = FloatToSciText(v);
        const RealParse r = ParseReal(text);
        ASSERT_TRUE(r.ok()) << text;
        // Fifteen significant digits keep the relative error under 1e-14 of the value, so that is
        // the tolerance after the text goes back through ParseReal.
        EXPECT_NEAR(r.value, static_cast<double>(v), std::abs(static_cast<double>(v)) * 1e-14);
    }
}

// The zoom tools write only texts the number reader takes back; the largest doubles round up
// past the range, so their digits are cut instead.
TEST(ReadableSciTextTest, EveryTextWithinTheRangeReadsBack) {
    // The largest double rounds up at the fifteenth digit to 1.79769313486232E+0308, which is
    // above the double range, so ParseReal refuses it. ReadableSciText cuts the digits to ...231
    // instead.
    const long double max = std::numeric_limits<double>::max();
    EXPECT_EQ(FloatToSciText(max), " 1.79769313486232E+0308");
    EXPECT_FALSE(ParseReal(FloatToSciText(max)).ok());
    struct Case {
        long double value;
        // An empty optional marks values that have no readable text: those above the largest
        // double, infinity and NaN.
        std::optional<std::string> text;
    } cases[] = {
        {max, " 1.79769313486231E+0308"},
        {-max, "-1.79769313486231E+0308"},
        {std::nextafter(1.797693134862315e308, 0.0), " 1.79769313486231E+0308"},
        {1.797693134862314e308, " 1.79769313486231E+0308"},
        {-0.75L, "-7.50000000000000E-0001"},
        {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-0324"},
        {max * 1.0001L, std::nullopt},
        {std::numeric_limits<long double>::infinity(), std::nullopt},
        {std::numeric_limits<long double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto text = ReadableSciText(c.value);
        EXPECT_EQ(text, c.text) << double(c.value);
        // Every text that is given must also be taken back by ParseReal.
        if (text) {
            EXPECT_TRUE(ParseReal(*text).ok()) << *text;
        }
    }
    // Near the top of the range every value's text reads back.
    for (double v = 1.7976931348623e308; std::isfinite(v);
         v = std::nextafter(v, std::numeric_limits<double>::infinity())) {
        // The loop steps one double at a time from 1.7976931348623e308 until nextafter passes the
        // largest double and gives infinity, so every value in that top stretch is tried.
        const auto text = ReadableSciText(v);
        ASSERT_TRUE(text && ParseReal(*text).ok()) << v;
    }
}

TEST(FloatToSciTextTest, AlwaysTwentyThreeCharacters) {
    long double v = 1.0L;
    for (int k = 0; k < 2000; ++k) {
        // Multiplying by -7.3 flips the sign each step and grows the magnitude to about 10^1727
        // after 2000 steps (log10 7.3 is about 0.863). Meanwhile 1/v falls to about 10^-1727, so
        // both signs and exponents of one to four digits are tried within the long double range.
        v *= -7.3L;
        ASSERT_EQ(FloatToSciText(v).size(), 23u) << k;
        ASSERT_EQ(FloatToSciText(1.0L / v).size(), 23u) << k;
    }
}

} // namespace
} // namespace zentrova

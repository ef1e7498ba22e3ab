// Gradients: colours between stops, the count-to-position mapping, built-in gradients, the texts
// of a colouring's values and colour cycling.

#include "colors/builtin_gradients.h"
#include "colors/colour_cycling.h"
#include "colors/colouring_text.h"
#include "colors/gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <variant>

namespace {

using namespace zentrova;

// Packs red into the low byte, green into the next and blue into the third, the layout the
// expected colours below are compared in.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// Red at 0.25, green at 0.5, a hard edge to blue at 0.75, back to red one turn later.
Gradient ThreeStops() {
    // Given out of order so that SortedGradient must sort them; the two 0.75 stops keep their
    // input order, dark blue 200 before blue 100, which gives the hard edge.
    return SortedGradient({{{0.75, Rgb(0, 0, 200)},
                            {0.25, Rgb(200, 0, 0)},
                            {0.5, Rgb(0, 200, 0)},
                            {0.75, Rgb(0, 0, 100)}}});
}

TEST(GradientTest, ColoursBetweenStops) {
    const Gradient g = ThreeStops();
    struct Case {
        double u;
        std::uint32_t colour;
    };
    // Interpolation is per channel and linear: at 0.375, a quarter turn past red at 0.25 out of
    // the half turn to green, each of red and green is 100. Past the last stop the gradient wraps
    // to the first stop one turn on, so 0.99 lies (0.99 - 0.75) / 0.5 = 0.48 of the way from blue
    // 100 to red 200.
    const Case cases[] = {
        {0.25, Rgb(200, 0, 0)},    // exactly at a stop
        {0.375, Rgb(100, 100, 0)}, // halfway red to green
        {0.5, Rgb(0, 200, 0)},
        {0.74999, Rgb(0, 0, 200)}, // just before the hard edge: towards the first 0.75 stop
        {0.75, Rgb(0, 0, 100)},    // at the edge: the later of the two stops
        {0.0, Rgb(100, 0, 50)},    // across the wrap: halfway from 0.75 (blue 100) to 1.25 (red)
        {0.99, Rgb(96, 0, 52)},    // 0.48 of the way from blue 100 to red 200
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradientColourAt(g, c.u), c.colour) << "u = " << c.u;
}

// A single stop colours every position alike, and an empty gradient falls back to 0, black.
TEST(GradientTest, OneStopIsPlainAndNoStopIsBlack) {
    const Gradient one{{{0.3, Rgb(10, 20, 30)}}};
    for (double u : {0.0, 0.3, 0.7, 0.999})
        EXPECT_EQ(GradientColourAt(one, u), Rgb(10, 20, 30));
    EXPECT_EQ(GradientColourAt(Gradient{}, 0.5), 0u);
}

TEST(GradientTest, SortingClampsAndKeepsTheOrderOfEqualPositions) {
    // Positions are clamped into 0 to 1 (1.5 to 1, -1 to 0) before a stable sort, so the two 0.5
    // stops stay in their input order, colour 2 then colour 4.
    const Gradient sorted = SortedGradient({{{1.5, 1}, {0.5, 2}, {-1.0, 3}, {0.5, 4}}});
    const Gradient want{{{0.0, 3}, {0.5, 2}, {0.5, 4}, {1.0, 1}}};
    EXPECT_EQ(sorted, want);
}

// Sweeps about two thousand points by a factor of 1.0137 from 1 to 1e12, then values on either
// side of √2, below 1 and at both extremes of the double range. Powers of two must come out
// exactly.
TEST(GradientTest, QuickLog2IsCloseToTheLibraryLog) {
    double worst = 0.0;
    for (double x = 1.0; x < 1e12; x *= 1.0137)
        worst = std::max(worst, std::fabs(QuickLog2(x) - std::log2(x)));
    for (double x : {1.4142135623730951, 1.4142135623730954, 2.0, 0.75, 1e-300, 1e300})
        worst = std::max(worst, std::fabs(QuickLog2(x) - std::log2(x)));
    EXPECT_LT(worst, 1e-9);
    EXPECT_EQ(QuickLog2(1.0), 0.0);
    EXPECT_EQ(QuickLog2(1024.0), 10.0);
}

TEST(GradientTest, TurnPositionFollowsTheDensityModeAndOffset) {
    struct Case {
        double count;
        double density;
        DensityMode mode;
        double offset;
        double position;
    };
    const Case cases[] = {
        {0.0, 32.0, DensityMode::Linear, 0.0, 0.0},
        {8.0, 32.0, DensityMode::Linear, 0.0, 0.25},
        {40.0, 32.0, DensityMode::Linear, 0.0, 0.25}, // one whole turn further
        {8.0, 32.0, DensityMode::Linear, 0.875, 0.125},
        {1e6 + 8.0, 32.0, DensityMode::Linear, 0.0, 0.25}, // deep counts keep their fraction
        {10.0, 10.0, DensityMode::Logarithmic, 0.0, 0.0},  // log2(2) = 1 turn
        {30.0, 10.0, DensityMode::Logarithmic, 0.0, 0.0},  // log2(4) = 2 turns
        {5.0, 10.0, DensityMode::Logarithmic, 0.0, std::log2(1.5)},
        {5.0, 10.0, DensityMode::Logarithmic, 0.5, std::log2(1.5) + 0.5 - 1.0},
    };
    for (const Case& c : cases) {
        // TurnPosition takes turns per iteration, the reciprocal of the density, not the density
        // itself.
        const double u = TurnPosition(c.count, 1.0 / c.density, c.mode, c.offset);
        EXPECT_NEAR(u, c.position, 1e-9) << "count " << c.count << " density " << c.density;
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
    }
    // Beyond 2^52 turns every position is a whole number of turns.
    EXPECT_EQ(TurnPosition(1e30, 1.0, DensityMode::Linear, 0.0), 0.0);
}

// The built-in set holds five to eight gradients with distinct names. Each has at least three
// stops and is already sorted, no two format to the same text, an unknown name gives no value, and
// the default colouring is the first gradient in linear mode.
TEST(GradientTest, BuiltinGradientsAreNamedDistinctAndUsable) {
    const auto names = BuiltinGradientNames();
    EXPECT_GE(names.size(), 5u);
    EXPECT_LE(names.size(), 8u);
    std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    std::set<std::string> texts;
    for (std::string_view name : names) {
        const auto gradient = BuiltinGradient(name);
        ASSERT_TRUE(gradient.has_value()) << name;
        EXPECT_GE(gradient->stops.size(), 3u) << name;
        EXPECT_EQ(*gradient, SortedGradient(*gradient)) << name;
        texts.insert(FormatGradientText(*gradient));
    }
    EXPECT_EQ(texts.size(), names.size()); // no two are the same gradient
    EXPECT_FALSE(BuiltinGradient("harbour dusk").has_value());
    EXPECT_EQ(DefaultColouring().gradient, *BuiltinGradient(names.front()));
    EXPECT_EQ(DefaultColouring().mode, DensityMode::Linear);
}

// Records a failure with the parser's message when the text was rejected, and returns a default T
// so the test can go on.
template <class T> T Value(const std::variant<T, std::string>& parsed) {
    EXPECT_TRUE(std::holds_alternative<T>(parsed))
        << (std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "");
    return std::holds_alternative<T>(parsed) ? std::get<T>(parsed) : T{};
}

TEST(ColouringTextTest, GoodTextsAreReadAndWrittenBack) {
    // The parser skips spaces and empty segments, takes an optional '#', hex digits in either case
    // and exponent notation, and sorts the stops by position.
    const Gradient g = Value(ParseGradientText(" 0.5 = #00FF80 ;;0=1d2b53; 1e-1=ffa300;"));
    const Gradient want{
        {{0.0, Rgb(0x1d, 0x2b, 0x53)}, {0.1, Rgb(0xff, 0xa3, 0x00)}, {0.5, Rgb(0x00, 0xff, 0x80)}}};
    EXPECT_EQ(g, want);
    // Output is lowercase hex with no '#', the shortest decimal positions and ';' between stops
    // with none trailing.
    EXPECT_EQ(FormatGradientText(g), "0=1d2b53;0.1=ffa300;0.5=00ff80");
    EXPECT_EQ(Value(ParseGradientText(FormatGradientText(g))), g);
    // Every built-in gradient and an awkward position survive the round trip exactly.
    for (std::string_view name : BuiltinGradientNames())
        EXPECT_EQ(Value(ParseGradientText(FormatGradientText(*BuiltinGradient(name)))),
                  *BuiltinGradient(name));
    const Gradient third{{{1.0 / 3.0, 0x123456}}};
    // 1/3 has no short decimal form, so this passes only if formatting writes enough digits to
    // read back the same double.
    EXPECT_EQ(Value(ParseGradientText(FormatGradientText(third))), third);

    EXPECT_EQ(Value(ParseDensityText(" 12.5 ")), 12.5);
    EXPECT_EQ(FormatDensityText(12.5), "12.5");
    EXPECT_EQ(Value(ParseDensityModeText("logarithmic")), DensityMode::Logarithmic);
    EXPECT_EQ(FormatDensityModeText(DensityMode::Logarithmic), "Logarithmic");
    EXPECT_EQ(FormatDensityModeText(DensityMode::Linear), "Linear");
    // Offsets wrap into 0 to 1 by whole turns: 2.25 gives 0.25, and -0.25 gives 0.75.
    EXPECT_EQ(Value(ParseOffsetText("2.25")), 0.25);
    EXPECT_EQ(Value(ParseOffsetText("-0.25")), 0.75);
    EXPECT_EQ(FormatOffsetText(0.3), "0.3");
    EXPECT_EQ(Value(ParseColourText("#1D2B53")), Rgb(0x1d, 0x2b, 0x53));
    EXPECT_EQ(FormatColourText(Rgb(0x1d, 0x2b, 0x53)), "1d2b53");
    EXPECT_EQ(Value(ParseSwitchText("on")), true);
    EXPECT_EQ(Value(ParseSwitchText("0")), false);
    EXPECT_EQ(FormatSwitchText(true), "On");
    EXPECT_EQ(FormatSwitchText(false), "Off");
}

TEST(ColouringTextTest, BadTextsGiveTheirMessage) {
    struct Case {
        std::variant<Gradient, std::string> parsed;
        std::string message;
    };
    // i runs from 0 to 1024 inclusive, so there are 1025 stops, one over the limit.
    const std::string many = [] {
        std::string text;
        for (int i = 0; i <= 1024; ++i)
            text += "0.5=000000;";
        return text;
    }();
    // Stop numbers count from 1 over the non-empty segments. A missing colour, a non-hex digit, a
    // seven-digit colour, NaN and trailing text after the position are all reported as malformed.
    const Case gradients[] = {
        {ParseGradientText(""), "The gradient has no colour stops."},
        {ParseGradientText(" ; ;"), "The gradient has no colour stops."},
        {ParseGradientText("0=000000;0.5"),
         "Colour stop 2 of the gradient is not position=RRGGBB (e.g. 0.5=ffa300)."},
        {ParseGradientText("0=00000g"),
         "Colour stop 1 of the gradient is not position=RRGGBB (e.g. 0.5=ffa300)."},
        {ParseGradientText("0=0000000"),
         "Colour stop 1 of the gradient is not position=RRGGBB (e.g. 0.5=ffa300)."},
        {ParseGradientText("nan=000000"),
         "Colour stop 1 of the gradient is not position=RRGGBB (e.g. 0.5=ffa300)."},
        {ParseGradientText("0.5x=000000"),
         "Colour stop 1 of the gradient is not position=RRGGBB (e.g. 0.5=ffa300)."},
        {ParseGradientText("0=000000;1.0001=ffffff"),
         "Colour stop 2 of the gradient has a position outside 0 to 1."},
        {ParseGradientText(many), "The gradient has more than 1024 colour stops."},
    };
    for (const Case& c : gradients) {
        ASSERT_TRUE(std::holds_alternative<std::string>(c.parsed)) << c.message;
        EXPECT_EQ(std::get<std::string>(c.parsed), c.message);
    }
    // These are rejected as out of range or unreadable: zero, 0.001 below the 0.01 floor, 1e10
    // above the 1e9 ceiling, infinity, empty text, letters and trailing words.
    for (const char* density : {"0", "0.001", "1e10", "inf", "", "abc", "12 per turn"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseDensityText(density))) << density;
    EXPECT_EQ(std::get<std::string>(ParseDensityModeText("Log")),
              "The density mode must be Linear or Logarithmic.");
    // Empty text, NaN, a value that overflows a double and a comma as the decimal point are all
    // refused.
    for (const char* offset : {"", "nan", "1e999", "0,5"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseOffsetText(offset))) << offset;
    // A colour must be exactly six hex digits after at most one '#'.
    for (const char* colour : {"", "#", "12345", "1234567", "##123456", "zz0000"})
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseColourText(colour))) << colour;
    EXPECT_EQ(std::get<std::string>(ParseSwitchText("maybe")), "The switch must be On or Off.");
}

TEST(ColouringTextTest, KeysApplyToAColouringAndRoundTrip) {
    Colouring colouring;
    colouring.gradient = *BuiltinGradient("Meadow");
    colouring.density = 3.5;
    colouring.mode = DensityMode::Logarithmic;
    colouring.offset = 0.625;
    colouring.interior = Rgb(1, 2, 3);
    Colouring read = DefaultColouring();
    // Every key/text pair the colouring writes must be a colouring key and apply with an empty
    // message. Applied to the default colouring, the pairs rebuild every field.
    for (const auto& [key, text] : ColouringKeyTexts(colouring)) {
        EXPECT_TRUE(IsColouringKey(key));
        EXPECT_EQ(ApplyColouringKey(key, text, read), "") << key;
    }
    EXPECT_EQ(read, colouring);
    // A bad value leaves the colouring as it was; other keys change nothing.
    EXPECT_EQ(ApplyColouringKey(kDensityKey, "-1", read),
              "The density must be a number of iterations per turn from 0.01 to 1000000000.");
    EXPECT_EQ(ApplyColouringKey(kGradientKey, "", read), "The gradient has no colour stops.");
    // Unknown keys return an empty message, the same as success, and change nothing.
    EXPECT_EQ(ApplyColouringKey("Zoom", "junk", read), "");
    EXPECT_EQ(ApplyColouringKey("density", "7", read), ""); // keys are exact
    EXPECT_FALSE(IsColouringKey(kSmoothColoursKey));
    EXPECT_EQ(read, colouring);
}

TEST(ColourCyclingTest, OffsetMovesOnWithTimeAndWraps) {
    struct Case {
        double start;
        double speed;
        double seconds;
        double offset;
    };
    // The offset is the fraction of start + speed × seconds. For example, 0.5 + 0.75 = 1.25 gives
    // 0.25, and 0.2 - 0.3 = -0.1 gives 0.9. A NaN speed leaves the start offset unchanged.
    const Case cases[] = {
        {0.0, 0.25, 1.0, 0.25},    {0.5, 0.25, 3.0, 0.25}, {0.2, -0.1, 3.0, 0.9},
        {0.0, 0.1, 36000.5, 0.05}, // ten hours on, the fraction is still exact enough
        {1.75, 0.0, 5.0, 0.75},    {0.3, NAN, 1.0, 0.3},
    };
    for (const Case& c : cases) {
        const double offset = CyclingOffset(c.start, c.speed, c.seconds);
        EXPECT_NEAR(offset, c.offset, 1e-9) << c.start << " " << c.speed << " " << c.seconds;
        EXPECT_GE(offset, 0.0);
        EXPECT_LT(offset, 1.0);
    }
    // The fraction of -1e-20 is 1 - 1e-20, which rounds to 1.0 in a double; the result must still
    // stay below 1.
    EXPECT_EQ(CyclingOffset(0.0, -1e-20, 1.0), 0.0); // would round up to a whole turn
}

} // namespace

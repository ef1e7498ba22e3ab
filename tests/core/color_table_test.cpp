// Colour tables: values worked out by hand from the scheme rules, and the shape of every table.

#include "colors/color_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zentrova::BuildColorTable;
using zentrova::kColorSchemes;

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

struct Entry {
    std::string_view scheme;
    int maxIter;
    int index;
    std::uint32_t colour;
};

void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.scheme << " M=" << e.maxIter << " entry " << e.index;
}

class ColorEntryTest : public testing::TestWithParam<Entry> {};

TEST_P(ColorEntryTest, HasTheHandWorkedColour) {
    const Entry& e = GetParam();
    const auto table = BuildColorTable(e.scheme, e.maxIter);
    ASSERT_TRUE(table.schemeKnown);
    ASSERT_EQ(table.entries.size(), static_cast<std::size_t>(e.maxIter) + 1);
    EXPECT_EQ(table.entries[static_cast<std::size_t>(e.index)], e.colour)
        << std::hex << "got 0x" << table.entries[static_cast<std::size_t>(e.index)] << ", want 0x"
        << e.colour;
}

// Standard, M = 20: n = 3, every entry.
const Entry kStandard20[] = {
    {"Standard", 20, 0, Rgb(0, 0, 64)},
    {"Standard", 20, 1, Rgb(85, 0, 64)},
    {"Standard", 20, 2, Rgb(170, 0, 64)},
    {"Standard", 20, 3, Rgb(255, 0, 0)},
    {"Standard", 20, 4, Rgb(255, 85, 0)},
    {"Standard", 20, 5, Rgb(255, 170, 0)},
    {"Standard", 20, 6, Rgb(255, 255, 0)},
    {"Standard", 20, 7, Rgb(170, 255, 0)},
    {"Standard", 20, 8, Rgb(85, 255, 0)},
    {"Standard", 20, 9, Rgb(0, 64, 0)},
    {"Standard", 20, 10, Rgb(0, 64, 85)},
    {"Standard", 20, 11, Rgb(0, 64, 170)},
    {"Standard", 20, 12, Rgb(0, 0, 255)},
    {"Standard", 20, 13, Rgb(0, 85, 255)},
    {"Standard", 20, 14, Rgb(0, 170, 255)},
    {"Standard", 20, 15, Rgb(0, 255, 255)},
    {"Standard", 20, 16, Rgb(85, 170, 255)},
    {"Standard", 20, 17, Rgb(170, 85, 255)},
    {"Standard", 20, 18, Rgb(255, 0, 255)},
    {"Standard", 20, 19, Rgb(255, 0, 255)}, // RoundEven(340) limited to 255
    {"Standard", 20, 20, 0},
};
INSTANTIATE_TEST_SUITE_P(Standard20, ColorEntryTest, testing::ValuesIn(kStandard20));

// Standard with n = 6 (M = 36..41): entry 1 has v = RoundEven(42.5) = 42.
const Entry kStandardHalf[] = {
    {"Standard", 36, 1, Rgb(42, 0, 64)}, {"Standard", 37, 1, Rgb(42, 0, 64)},
    {"Standard", 38, 1, Rgb(42, 0, 64)}, {"Standard", 39, 1, Rgb(42, 0, 64)},
    {"Standard", 40, 1, Rgb(42, 0, 64)}, {"Standard", 41, 1, Rgb(42, 0, 64)},
};
INSTANTIATE_TEST_SUITE_P(StandardHalfToEven, ColorEntryTest, testing::ValuesIn(kStandardHalf));

const Entry kOthers[] = {
    // Binary: white, entry M black.
    {"Binary", 20, 0, Rgb(255, 255, 255)},
    {"Binary", 20, 19, Rgb(255, 255, 255)},
    {"Binary", 20, 20, 0},
    // Smoothness, M = 32: n = 10; the last entry: Trunc(11/10 x 255) = 280 wraps to 24.
    {"Smoothness", 32, 0, Rgb(0, 0, 255)},
    {"Smoothness", 32, 15, Rgb(127, 128, 0)}, // 5/10 x 255 = 127.5
    {"Smoothness", 32, 20, Rgb(255, 0, 0)},
    {"Smoothness", 32, 30, Rgb(255, 255, 255)},
    {"Smoothness", 32, 31, Rgb(255, 24, 24)},
    // Deep Sea, M = 256: t = RoundEven(64 log2(i + 1)); entry 18: 271.87 -> 272, g = 16,
    // G = RoundEven(8.5) = 8, B = RoundEven(9.6) + 64 = 74. Entry 255: t = 512, g = 0.
    {"Deep Sea", 256, 0, Rgb(0, 0, 64)},
    {"Deep Sea", 256, 18, Rgb(0, 8, 74)},
    {"Deep Sea", 256, 255, Rgb(0, 0, 64)},
    {"Deep Sea", 256, 256, 0},
    // Leaps.
    {"Leaps", 400, 0, Rgb(255, 0, 0)},
    {"Leaps", 400, 63, Rgb(66, 0, 0)},
    {"Leaps", 400, 64, Rgb(255, 255, 0)},
    {"Leaps", 400, 130, Rgb(0, 249, 0)},
    {"Leaps", 400, 200, Rgb(0, 231, 231)}, // 200 mod 64 = 8, p = 3
    {"Leaps", 400, 383, Rgb(66, 0, 66)},
    {"Leaps", 400, 384, Rgb(255, 0, 0)},
    // Grey and Pink, M = 20: v = Trunc(i / 19 x 128).
    {"Grey and Pink", 20, 0, Rgb(255, 127, 127)},
    {"Grey and Pink", 20, 1, Rgb(37, 37, 37)},
    {"Grey and Pink", 20, 10, Rgb(255, 194, 194)},
    {"Grey and Pink", 20, 19, Rgb(159, 159, 159)},
    // Logarithmic Leaps, M = 64: t = Trunc(32 log2(i + 1)) mod 96.
    {"Logarithmic Leaps", 64, 0, Rgb(255, 255, 64)}, // t = 0
    {"Logarithmic Leaps", 64, 2, Rgb(239, 56, 239)}, // 50.72: t = 50, v = 16
    {"Logarithmic Leaps", 64, 9, Rgb(175, 175, 24)}, // 106.30: t = 10, v = 80
    {"Logarithmic Leaps", 64, 62, Rgb(135, 4, 4)},   // 191.27: t = 95, v = 120
    // Sunset, M = 20: n = 5 (f = 51 j); M = 30: n = 7, last entry 8/7 x 255 -> 291 wraps to 35.
    {"Sunset", 20, 0, Rgb(0, 0, 255)},
    {"Sunset", 20, 1, Rgb(25, 0, 204)},
    {"Sunset", 20, 6, Rgb(153, 0, 0)},
    {"Sunset", 20, 12, Rgb(255, 102, 0)},
    {"Sunset", 20, 19, Rgb(255, 255, 102)},
    {"Sunset", 30, 28, Rgb(255, 255, 127)},
    {"Sunset", 30, 29, Rgb(255, 255, 17)},
    // Black'n'White, M = 20: v = Trunc(i / 20 x 255).
    {"Black'n'White", 20, 0, Rgb(255, 255, 255)},
    {"Black'n'White", 20, 1, Rgb(243, 243, 243)},
    {"Black'n'White", 20, 19, Rgb(13, 13, 13)},
    // Rainbow cycle landmarks.
    {"Rainbow", 100, 0, Rgb(255, 0, 0)},
    {"Rainbow", 100, 15, Rgb(195, 180, 60)},
    {"Rainbow", 100, 16, Rgb(180, 195, 60)}, // mirrored block: m = 15
    {"Rainbow", 100, 31, Rgb(0, 255, 0)},
    {"Rainbow", 100, 32, Rgb(0, 255, 0)},
    {"Rainbow", 100, 63, Rgb(0, 0, 255)},
    {"Rainbow", 100, 64, Rgb(0, 0, 255)},
    {"Rainbow", 100, 95, Rgb(255, 0, 0)},
    {"Rainbow", 100, 96, Rgb(255, 0, 0)},
    {"Rainbow", 100, 100, 0},
    // Rainbow, M = 20: the incomplete mirrored block 16..19 keeps a complete block's colours.
    {"Rainbow", 20, 16, Rgb(180, 195, 60)},
    {"Rainbow", 20, 17, Rgb(168, 199, 56)},
    {"Rainbow", 20, 18, Rgb(156, 203, 52)},
    {"Rainbow", 20, 19, Rgb(144, 207, 48)},
    // Deep Zoom's limit, M = 1000000: Standard n = 166666, the second segment starts red;
    // Black'n'White 500000 / 1000000 x 255 = 127.5 -> 128; Grey and Pink 999999 / 999999 x 128.
    {"Standard", 1000000, 166666, Rgb(255, 0, 0)},
    {"Standard", 1000000, 1000000, 0},
    {"Black'n'White", 1000000, 500000, Rgb(128, 128, 128)},
    {"Grey and Pink", 1000000, 999999, Rgb(159, 159, 159)},
    {"Rainbow", 20, 20, 0},
    // All Colors, M = 21: Trunc(i / 21 x 255 x 65336) as the colour value.
    {"All Colors", 21, 0, 0},
    {"All Colors", 21, 1, 793365},    // 793365.71
    {"All Colors", 21, 20, 15867314}, // 15867314.29
    {"All Colors", 21, 21, 0},
    // Plasma, M = 20: n = 6; M = 23: n = 7, segment 2 from 14.
    {"Plasma", 20, 1, Rgb(84, 84, 42)},    // Trunc(42.5)
    {"Plasma", 20, 5, Rgb(255, 255, 212)}, // Trunc(212.5)
    {"Plasma", 20, 7, Rgb(0, 42, 84)},
    {"Plasma", 20, 11, Rgb(84, 212, 255)},
    {"Plasma", 20, 13, Rgb(0, 84, 0)},    // RoundEven(42.5) = 42
    {"Plasma", 23, 18, Rgb(37, 255, 37)}, // RoundEven(145.71) = 146
    {"Plasma", 23, 22, Rgb(0, 70, 0)},    // RoundEven(291.43) = 291 wraps to 35
    // Laser, M = 3000: n = 1000; segment 1 with v = 32, 96, 160, 224 gives y = 0, 14, 62, 172.
    {"Laser", 3000, 0, 0},
    {"Laser", 3000, 999, Rgb(0, 248, 248)}, // v = 254: 254^4 / 2^24 = 248.09
    {"Laser", 3000, 1126, Rgb(0, 0, 0)},    // 32^3 / 65536 = 0.5
    {"Laser", 3000, 1377, Rgb(0, 14, 0)},   // 13.5
    {"Laser", 3000, 1628, Rgb(0, 62, 0)},   // 62.5
    {"Laser", 3000, 1879, Rgb(0, 172, 0)},  // 171.5
    {"Laser", 3000, 3000, 0x0040FFFF},
    // Laser, M = 23: entry 22 has t = 291, z = RoundEven(330.79) = 331, wrapping to 75.
    {"Laser", 23, 22, Rgb(75, 75, 0)},
    {"Laser", 23, 23, 0x0040FFFF},
    {"Laser", 20, 20, 0x0040FFFF},
    // Watercolour, M = 20: v = Trunc(i / 19 x 255).
    {"Watercolour", 20, 0, Rgb(255, 255, 255)},
    {"Watercolour", 20, 1, Rgb(242, 255, 242)},
    {"Watercolour", 20, 2, Rgb(229, 229, 255)},
    {"Watercolour", 20, 19, Rgb(0, 255, 0)},
    // Amber, M = 24: n = 2, h is 0 or 0.5, halves to even.
    {"Amber", 24, 0, Rgb(0, 0, 0)},
    {"Amber", 24, 1, Rgb(96, 90, 32)},
    {"Amber", 24, 2, Rgb(192, 180, 63)},
    {"Amber", 24, 3, Rgb(224, 218, 159)},
    {"Amber", 24, 4, Rgb(255, 255, 255)},
    {"Amber", 24, 5, Rgb(223, 217, 159)},
    {"Amber", 24, 6, Rgb(192, 180, 63)},
    {"Amber", 24, 7, Rgb(96, 90, 31)},
    {"Amber", 24, 8, Rgb(0, 0, 0)},
    {"Amber", 24, 24, 0},
};
INSTANTIATE_TEST_SUITE_P(Schemes, ColorEntryTest, testing::ValuesIn(kOthers));

TEST(ColorTableTest, UnknownNamesBuildStandard) {
    const auto standard = BuildColorTable("Standard", 20);
    for (std::string_view name : {"standard", "STANDARD", "Standard ", " Standard", "", "Deep sea",
                                  "DeepSea", "Black'n'white", "All colors", "Watercolor"}) {
        SCOPED_TRACE(std::string(name));
        const auto table = BuildColorTable(name, 20);
        EXPECT_FALSE(table.schemeKnown);
        EXPECT_EQ(table.entries, standard.entries);
    }
    // A name with an embedded NUL is not the name before it.
    const auto table = BuildColorTable(std::string_view("Laser\0", 6), 20);
    EXPECT_FALSE(table.schemeKnown);
    EXPECT_EQ(table.entries[20], 0u);
}

TEST(ColorTableTest, EveryTableFillsExactlyItsEntries) {
    std::vector<int> limits;
    for (int m = 20; m <= 300; ++m)
        limits.push_back(m);
    for (int m : {1000, 1001, 1002, 4095, 9999, 15999, 16000})
        limits.push_back(m);
    for (std::string_view scheme : kColorSchemes) {
        const std::uint32_t end = scheme == "Laser" ? 0x0040FFFFu : 0u;
        for (int m : limits) {
            const auto table = BuildColorTable(scheme, static_cast<std::int16_t>(m));
            ASSERT_TRUE(table.schemeKnown) << scheme;
            ASSERT_EQ(table.entries.size(), static_cast<std::size_t>(m) + 1) << scheme << m;
            ASSERT_EQ(table.entries.back(), end) << scheme << " M=" << m;
            for (std::size_t i = 0; i < table.entries.size(); ++i)
                ASSERT_EQ(table.entries[i] >> 24, 0u) << scheme << " M=" << m << " entry " << i;
        }
    }
}

TEST(ColorTableTest, RainbowEntriesDoNotDependOnTheLimit) {
    // Every entry below M has the colour of the complete cycle, incomplete last block included.
    const auto full = BuildColorTable("Rainbow", 16000);
    for (int m = 20; m <= 300; ++m) {
        const auto table = BuildColorTable("Rainbow", static_cast<std::int16_t>(m));
        for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i)
            ASSERT_EQ(table.entries[i], full.entries[i]) << "M=" << m << " entry " << i;
    }
}

TEST(ColorTableTest, BinaryIsWhiteWithBlackInside) {
    for (int m : {20, 77, 16000}) {
        const auto table = BuildColorTable("Binary", static_cast<std::int16_t>(m));
        const std::vector<std::uint32_t> want = [&] {
            std::vector<std::uint32_t> w(static_cast<std::size_t>(m), 0x00FFFFFFu);
            w.push_back(0);
            return w;
        }();
        EXPECT_EQ(table.entries, want) << "M=" << m;
    }
}

} // namespace

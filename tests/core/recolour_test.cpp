// Recolouring stored continuous counts: the same picture as colouring every pixel directly from
// the gradient's stops, for every mapping, with interior points in their colour.

#include "colors/builtin_gradients.h"
#include "colors/recolour.h"
#include "render/picture.h"
#include "render/recolour_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using namespace zentrova;

constexpr int kWidth = 97;
constexpr int kHeight = 61;

// Continuous counts of a seahorse-valley view (n + 1 - log2(ln |z|), iterated to |z| > 2^8),
// -1 for points that stay, and in the last row values at the edges of what a plane can hold.
std::vector<float> SeahorsePlane() {
    std::vector<float> plane;
    for (int y = 0; y < kHeight - 1; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::complex<double> c(-0.7480 + 0.0001 * x, 0.0950 + 0.0001 * y);
            std::complex<double> z = 0;
            int n = 0;
            while (n < 2000 && std::norm(z) <= 65536.0) {
                z = z * z + c;
                ++n;
            }
            plane.push_back(n < 2000 ? static_cast<float>(n + 1 - std::log2(std::log(std::abs(z))))
                                     : kInteriorCount);
        }
    }
    const float edges[] = {0.0f,
                           -0.0f,
                           1e-30f,
                           31.999998f,
                           32.0f,
                           1e6f,
                           123456.7f,
                           1e30f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(),
                           -1e-30f,
                           -1.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (int x = 0; x < kWidth; ++x)
        plane.push_back(edges[x % std::size(edges)] + (x < 15 ? 0.0f : 0.37f * x));
    return plane;
}

Colouring With(Gradient gradient, double density, DensityMode mode, double offset) {
    Colouring colouring;
    colouring.gradient = std::move(gradient);
    colouring.density = density;
    colouring.mode = mode;
    colouring.offset = offset;
    colouring.interior = 0x00123456;
    return colouring;
}

std::vector<Colouring> Colourings() {
    Gradient many; // 256 stops, unsorted, as a palette could give them
    for (int k = 255; k >= 0; --k)
        many.stops.push_back({k / 256.0, static_cast<std::uint32_t>(k * 0x010307) & 0xFFFFFFu});
    return {
        With(*BuiltinGradient("Harbour Dusk"), 32.0, DensityMode::Linear, 0.0),
        With(*BuiltinGradient("Ember"), 7.3, DensityMode::Linear, 0.6),
        With(*BuiltinGradient("Glacier"), 5.0, DensityMode::Logarithmic, 0.0),
        With(*BuiltinGradient("Graphite"), 0.01, DensityMode::Linear, 0.99),
        With(many, 1e9, DensityMode::Logarithmic, 0.25),
        With(many, 3.0, DensityMode::Linear, 0.0),
        With(Gradient{{{0.4, 0x00ABCDEF}}}, 20.0, DensityMode::Linear, 0.0),
        With(Gradient{}, 20.0, DensityMode::Linear, 0.0),
        // Values outside what a colouring holds are brought into range the same way on both sides.
        With(*BuiltinGradient("Lagoon"), -5.0, DensityMode::Linear, -3.7),
        With(*BuiltinGradient("Orchid"), NAN, DensityMode::Logarithmic, INFINITY),
    };
}

TEST(RecolourTest, StoredCountsGiveTheDirectColours) {
    const std::vector<float> plane = SeahorsePlane();
    for (const Colouring& colouring : Colourings()) {
        Picture picture(kWidth, kHeight);
        ASSERT_TRUE(Recolour(plane, kWidth, kHeight, GradientTable(colouring), picture));
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                mismatches +=
                    picture.ReadPixel(x, y) !=
                    ColourOfCount(
                        colouring,
                        plane[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)]);
        EXPECT_EQ(mismatches, 0) << "density " << colouring.density << " offset "
                                 << colouring.offset;
    }
}

// A row coloured at once gives every pixel the colour it gets alone, whatever the colouring:
// interior and NaN counts, negative and -0 ones, counts whose turns pass 2^52, and rows too short
// for the lanes or with a tail.
TEST(RecolourTest, RowsMatchOnePixelAtATime) {
    std::vector<float> counts = {kInteriorCount,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 -0.0f,
                                 0.0f,
                                 -2.5f,
                                 1e-30f,
                                 0.999999f,
                                 1.0f,
                                 7.25f,
                                 4095.9f,
                                 1e15f,
                                 1e30f,
                                 std::numeric_limits<float>::infinity(),
                                 3e38f};
    for (int i = 0; i < 1000; ++i)
        counts.push_back(static_cast<float>(i) * 0.37f + 0.01f * static_cast<float>(i % 7));
    for (const Colouring& colouring : Colourings()) {
        const GradientTable table(colouring);
        for (const std::size_t size :
             {counts.size(), std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{6}}) {
            std::vector<std::uint32_t> row(size, 1), one(size, 2);
            table.ColourRow(counts.data(), row.data(), size);
            table.ColourRowOneByOne(counts.data(), one.data(), size);
            for (std::size_t i = 0; i < size; ++i)
                ASSERT_EQ(row[i], one[i]) << "count " << counts[i] << " density "
                                          << colouring.density << " offset " << colouring.offset;
        }
    }
}

// Only a point that never escaped (or a missing count) takes the interior colour; a point far
// outside whose continuous count came out negative is coloured as the count 0.
TEST(RecolourTest, NegativeCountsAreOutsideAndOnlyTheSentinelIsInterior) {
    Colouring colouring = Colourings().front();
    colouring.interior = 0x123456;
    const GradientTable table(colouring);
    const std::uint32_t atZero = ColourOfCount(colouring, 0.0f);
    for (const float outside : {-0.5f, -3.0f, -1e30f}) {
        EXPECT_EQ(ColourOfCount(colouring, outside), atZero) << outside;
        EXPECT_EQ(table.ColourOf(outside), atZero) << outside;
    }
    for (const float inside : {kInteriorCount, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(ColourOfCount(colouring, inside), 0x123456u);
        EXPECT_EQ(table.ColourOf(inside), 0x123456u);
    }
}

TEST(RecolourTest, InteriorAndPicturesOfManyColours) {
    const std::vector<float> plane = SeahorsePlane();
    const Colouring colouring = Colourings().front();
    std::vector<std::uint32_t> pixels(plane.size(), 0xFFFFFFFFu);
    RecolourPixels(plane, GradientTable(colouring), pixels);
    std::size_t interior = 0;
    for (std::size_t i = 0; i < plane.size(); ++i) {
        if (PaintsInterior(plane[i])) {
            ++interior;
            EXPECT_EQ(pixels[i], colouring.interior) << "pixel " << i;
        }
    }
    // The view holds both, and its exterior is smooth: neighbours outside the set rarely share
    // a colour (whole counts give the same colour to about half of them).
    EXPECT_GT(interior, 10u);
    int pairs = 0;
    int same = 0;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(kWidth) * (kHeight - 1); ++i) {
        if ((i + 1) % kWidth == 0 || PaintsInterior(plane[i]) || PaintsInterior(plane[i + 1]))
            continue;
        ++pairs;
        same += pixels[i] == pixels[i + 1];
    }
    EXPECT_GT(pairs, 2000);
    EXPECT_LT(same, pairs / 10) << same << " of " << pairs;
}

TEST(RecolourTest, PlaneAndPictureOfDifferentSizes) {
    const Colouring colouring = Colourings().front();
    const GradientTable table(colouring);
    const std::vector<float> plane = {0.0f, 8.0f, 16.0f, kInteriorCount, 24.0f, 4.0f};
    // A larger picture: only the plane's 3 x 2 pixels change, the rest stays white.
    Picture large(4, 3);
    ASSERT_TRUE(Recolour(plane, 3, 2, table, large));
    EXPECT_EQ(large.ReadPixel(1, 1), ColourOfCount(colouring, 24.0f));
    EXPECT_EQ(large.ReadPixel(0, 1), colouring.interior);
    EXPECT_EQ(large.ReadPixel(3, 0), kWhite);
    EXPECT_EQ(large.ReadPixel(0, 2), kWhite);
    // A smaller picture takes the plane's top-left corner, read with the plane's own row length.
    Picture small(2, 1);
    ASSERT_TRUE(Recolour(plane, 3, 2, table, small));
    EXPECT_EQ(small.ReadPixel(1, 0), ColourOfCount(colouring, 8.0f));
    // Too few counts for the size given: nothing is painted.
    Picture untouched(3, 3);
    EXPECT_FALSE(Recolour(plane, 3, 3, table, untouched));
    EXPECT_EQ(untouched, Picture(3, 3));
    // Raw pixels: only as many as both spans hold.
    std::vector<std::uint32_t> two(2, 7u);
    RecolourPixels(plane, table, two);
    EXPECT_EQ(two[1], ColourOfCount(colouring, 8.0f));
}

TEST(RecolourTest, ColoursDoNotDependOnAnyIterationLimit) {
    // Counts beyond every limit a view can have are coloured by the density alone: a turn of
    // `density` iterations gives the same colour at 100 and at 900,100 iterations.
    const Colouring colouring = Colourings().front();
    const GradientTable table(colouring);
    for (float count : {3.5f, 10.0f, 17.25f})
        EXPECT_EQ(table.ColourOf(count), table.ColourOf(count + 32.0f * 28128.0f)) << count;
}

} // namespace

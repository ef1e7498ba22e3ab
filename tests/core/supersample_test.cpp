/*
 * These tests check DrawSupersampled against the program's ordinary drawing. With one sample per
 * pixel the result must equal a direct render, and the row callback must see every row once, in
 * order. With n samples per side, each pixel must be the rounded per-channel mean of its n×n block
 * in a picture drawn n times larger, and the kernel runs once per sample. The reference pictures
 * come from Drawn, which runs the normal passes with no optimization and a host that ignores
 * progress.
 */
#include "colors/color_table.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/supersample.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace zentrova;

// A small view on the set's edge, with a pixel aspect other than 1.
ViewParams EdgeView(int width, int height) {
    // An aspect of 1.25 makes the horizontal and vertical steps differ. Sizes are cast because
    // ViewParams stores them as 16-bit integers.
    ViewParams v;
    v.CenterRe = -0.7436;
    v.CenterIm = -0.1318;
    v.MagnitudeValue = 40.0;
    v.AspectValue = 1.25;
    v.ImageWidth = static_cast<std::int16_t>(width);
    v.ImageHeight = static_cast<std::int16_t>(height);
    return v;
}

// The program's own picture of the view, every pixel computed ("None").
Picture Drawn(const ViewParams& v, KernelLimits limits, const std::vector<std::uint32_t>& colors) {
    // OptimizationMode::None computes every pixel, so the reference contains no pixels filled in
    // by guessing.
    DrawingSetup setup;
    setup.geometry = DeriveViewGeometry(v);
    setup.width = v.ImageWidth;
    setup.height = v.ImageHeight;
    setup.limits = limits;
    setup.colors = colors;
    setup.mode = OptimizationMode::None;
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    KernelEngine engine;
    RunPasses(engine, setup, picture, host, 0.0);
    return picture;
}

TEST(Supersample, OneSampleIsTheProgramsOwnPixel) {
    const KernelLimits limits{300, 4.0};
    const auto colors = BuildColorTable("Standard", limits.maxIter).entries;
    const ViewParams v = EdgeView(37, 23);
    KernelEngine engine;
    // Each callback must report the next row index, so rows both counts the calls and checks their
    // order from 0 to 22.
    int rows = 0;
    EXPECT_EQ(DrawSupersampled(engine, v, limits, colors, 1, [&](int y) { EXPECT_EQ(y, rows++); }),
              Drawn(v, limits, colors));
    EXPECT_EQ(rows, 23);
}

TEST(Supersample, EachPixelAveragesItsBlockOfTheLargerPicture) {
    const KernelLimits limits{300, 4.0};
    const auto colors = BuildColorTable("Sunset", limits.maxIter).entries;
    KernelEngine engine;
    for (int n : {2, 3}) {
        const ViewParams v = EdgeView(19, 13);
        const Picture big = Drawn(EdgeView(19 * n, 13 * n), limits, colors);
        DrawingStats stats;
        const Picture small = DrawSupersampled(engine, v, limits, colors, n, {}, &stats);
        // One kernel call per sample. For n = 3 that is 19 × 13 × 9 = 2223.
        EXPECT_EQ(stats.kernelCalls, std::uint64_t(19 * 13 * n * n));
        bool mixed = false; // some pixel on the edge mixes colours
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 19; ++x) {
                std::array<unsigned, 3> sum{};
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < n; ++i) {
                        const std::uint32_t c = big.ReadPixel(x * n + i, y * n + j);
                        // This ensures some block holds different colours, so the averaging is
                        // really exercised and not just copying uniform blocks.
                        mixed |= c != big.ReadPixel(x * n, y * n);
                        for (int k = 0; k < 3; ++k)
                            sum[k] += (c >> (8 * k)) & 0xFF;
                    }
                std::uint32_t expected = 0;
                for (int k = 0; k < 3; ++k)
                    expected |= std::uint32_t((sum[k] + n * n / 2) / (n * n)) << (8 * k);
                ASSERT_EQ(small.ReadPixel(x, y), expected) << n << " at " << x << "," << y;
            }
        }
        EXPECT_TRUE(mixed);
    }
}

} // namespace

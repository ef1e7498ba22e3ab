// Moving the view: the kept rectangle, the shifted picture, the strips a pan computes (they must
// equal a full drawing's pixels), the centre texts of a pan and the pointer's texts.

#include "deep/deep_text.h"
#include "engine/kernel_engine.h"
#include "model/number_text.h"
#include "model/real.h"
#include "navigation/pan.h"
#include "render/null_host.h"
#include "render/pan_strips.h"
#include "render/passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zentrova;

namespace {

// Colour n for count n: every count its own colour, none of them white.
std::vector<std::uint32_t> CountTable(int maxIter) {
    std::vector<std::uint32_t> table(maxIter + 1);
    for (int n = 0; n <= maxIter; ++n)
        table[n] = static_cast<std::uint32_t>(n) * 0x010203u & 0x00FFFFFFu;
    return table;
}

ViewParams MakeView(const std::string& re, const std::string& im, double magnitude, int width,
                    int height) {
    ViewParams view;
    view.AspectValue = 1.0;
    view.MagnitudeValue = magnitude;
    view.CenterRe = ParseReal(re).value;
    view.CenterIm = -ParseReal(im).value;
    view.ImageWidth = static_cast<std::int16_t>(width);
    view.ImageHeight = static_cast<std::int16_t>(height);
    return view;
}

DrawingSetup SetupOf(const ViewParams& view, OptimizationMode mode, int maxIter) {
    DrawingSetup setup;
    setup.geometry = DeriveViewGeometry(view);
    setup.width = view.ImageWidth;
    setup.height = view.ImageHeight;
    setup.limits = KernelLimits{static_cast<std::int16_t>(maxIter), 4.0};
    setup.colors = CountTable(maxIter);
    setup.mode = mode;
    return setup;
}

KernelEngine& TestEngine() {
    static KernelEngine engine;
    return engine;
}

Picture FullDrawing(const DrawingSetup& setup, DrawingStats* stats = nullptr) {
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    EXPECT_EQ(RunPasses(TestEngine(), setup, picture, host, 0.0, stats), DrawingEnd::Finished);
    return picture;
}

struct PanCase {
    const char* name;
    int dx;
    int dy;
};

class StripTest : public ::testing::TestWithParam<PanCase> {};

// A None drawing of a view, moved by (dx, dy): the strips equal a full None drawing of the
// moved view, the kept pixels are the old ones, and only the strips are computed.
TEST_P(StripTest, StripsEqualAFullDrawingAndOnlyThemAreComputed) {
    const PanCase& c = GetParam();
    constexpr int kWidth = 61;
    constexpr int kHeight = 47;
    constexpr int kMaxIter = 300;
    const ViewParams before = MakeView("-0.7435669", "0.1314023", 900.0, kWidth, kHeight);
    const DrawingSetup first = SetupOf(before, OptimizationMode::None, kMaxIter);
    const Picture old = FullDrawing(first);

    const CentreTexts centre = PanCentreTexts(before, first.geometry, c.dx, c.dy);
    const ViewParams after = MakeView(centre.realPart, centre.imagPart, 900.0, kWidth, kHeight);
    const DrawingSetup moved = SetupOf(after, OptimizationMode::None, kMaxIter);
    const Picture full = FullDrawing(moved);

    const PixelRect kept = KeptRect(kWidth, kHeight, c.dx, c.dy);
    Picture strips = ShiftedPicture(old, c.dx, c.dy);
    NullDrawingHost host;
    DrawingStats stats;
    ASSERT_EQ(RunStripPasses(TestEngine(), moved, strips, kept, host, 0.0, &stats),
              DrawingEnd::Finished);

    std::uint64_t stripPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (kept.Contains(x, y)) {
                ASSERT_EQ(strips.ReadPixel(x, y), old.ReadPixel(x + c.dx, y + c.dy))
                    << "kept pixel " << x << "," << y;
            } else {
                ++stripPixels;
                ASSERT_EQ(strips.ReadPixel(x, y), full.ReadPixel(x, y))
                    << "strip pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(stats.kernelCalls, stripPixels);
    if (!kept.Empty()) {
        EXPECT_LT(stats.kernelCalls, static_cast<std::uint64_t>(kWidth) * kHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, StripTest,
                         ::testing::Values(PanCase{"Left", -15, 0}, PanCase{"Right", 15, 0},
                                           PanCase{"Up", 0, -11}, PanCase{"Down", 0, 11},
                                           PanCase{"Diagonal", 7, -5},
                                           PanCase{"BeyondThePicture", 80, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PanTest, KeptRectAndShiftedPicture) {
    struct Row {
        int dx, dy;
        PixelRect kept;
    };
    for (const Row& r : {Row{0, 0, {0, 0, 10, 8}}, Row{3, 0, {0, 0, 7, 8}},
                         Row{-3, 2, {3, 0, 10, 6}}, Row{10, 0, {}}, Row{0, -9, {}}}) {
        EXPECT_EQ(KeptRect(10, 8, r.dx, r.dy), r.kept) << r.dx << "," << r.dy;
    }
    Picture old(10, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            old.SetPixel(x, y, static_cast<std::uint32_t>(100 * y + x));
    const Picture moved = ShiftedPicture(old, -3, 2);
    EXPECT_EQ(moved.ReadPixel(3, 0), old.ReadPixel(0, 2));
    EXPECT_EQ(moved.ReadPixel(9, 5), old.ReadPixel(6, 7));
    EXPECT_EQ(moved.ReadPixel(2, 0), kWhite);
    EXPECT_EQ(moved.ReadPixel(5, 6), kWhite);
    EXPECT_EQ(moved.PaintedLeft(), 0);
    EXPECT_EQ(moved.PaintedRight(), 10);

    // A count plane moves the same way, with its slopes, and no value where the old plane had
    // none.
    CountPlane counts(10, 8, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            counts.Set(x, y,
                       PlaneValue{static_cast<float>(100 * y + x) + 0.5f,
                                  EscapeSlope{static_cast<float>(x + 1), static_cast<float>(y)}});
    const CountPlane movedCounts = ShiftedPlane(counts, -3, 2);
    ASSERT_TRUE(movedCounts.HasSlopes());
    EXPECT_EQ(movedCounts.Width(), 10);
    EXPECT_EQ(movedCounts.Height(), 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 3 && y < 6;
            EXPECT_EQ(std::isnan(movedCounts.Read(x, y)), !inside) << x << "," << y;
            if (inside) {
                EXPECT_EQ(movedCounts.Read(x, y), counts.Read(x - 3, y + 2)) << x << "," << y;
                EXPECT_EQ(movedCounts.ReadValue(x, y).slope.distance, static_cast<float>(x - 2));
                EXPECT_EQ(movedCounts.ReadValue(x, y).slope.angle, static_cast<float>(y + 2));
            } else {
                EXPECT_FALSE(movedCounts.ReadValue(x, y).slope.Known());
            }
        }
    }
}

// The moved view's pixels show the old view's points one pan further, to the texts' 15 digits.
TEST(PanTest, CentreTextsMoveTheViewByWholePixels) {
    for (const auto& [w, h, dx, dy] :
         {std::tuple{256, 256, 64, 0}, std::tuple{255, 101, -7, 30}, std::tuple{64, 48, 0, -12}}) {
        const ViewParams before = MakeView("-0.75", "0.1", 3.0, w, h);
        const ViewGeometry g = DeriveViewGeometry(before);
        const CentreTexts centre = PanCentreTexts(before, g, dx, dy);
        const ViewGeometry n =
            DeriveViewGeometry(MakeView(centre.realPart, centre.imagPart, 3.0, w, h));
        for (int x : {0, w / 2, w - 1}) {
            EXPECT_NEAR(PixelToRe(n, x), PixelToRe(g, x + dx), std::abs(g.StepRe) * 1e-3);
        }
        for (int y : {0, h / 2, h - 1}) {
            EXPECT_NEAR(PixelToIm(n, y), PixelToIm(g, y + dy), std::abs(g.StepIm) * 1e-3);
        }
    }
}

TEST(PanTest, DeepMovedCentreIsExactInTheCentreTexts) {
    // At magnification 1e30 one pixel is 1/(256e30); ten pixels right and four down.
    deep::DeepCentreView view{"-1.5", "0.25", 1e30, 1.0, 256, 256};
    const deep::DeepCentreTexts texts = deep::DeepMovedCentre(view, 10, 4);
    ASSERT_TRUE(texts.ok());
    // -1.5 + 10/(256e30) = -1.5 + 3.90625e-32 and 0.25 - 4/(256e30) = 0.25 - 1.5625e-32, each
    // with the digits the view needs (a hundredth of a pixel).
    EXPECT_EQ(texts.realText, "-1.49999999999999999999999999999996094E+0000");
    EXPECT_EQ(texts.imagText, " 2.4999999999999999999999999999998438E-0001");
}

TEST(PanTest, DeepMovedCentreGoesBeyondADoublesMagnitude) {
    // At magnitude 1e400 and height 256 one pixel is 1/(256e400); ten pixels right.
    deep::DeepCentreView view{"-1.5", "0.25", 0.0, 1.0, 256, 256};
    const deep::DeepZoomTarget target{"1E+400", {}, 2000};
    const deep::DeepCentreTexts texts = deep::DeepMovedCentre(view, 10, 0, target);
    ASSERT_TRUE(texts.ok());
    // -1.5 + 3.90625e-402 with 406 significant digits (the last worth a hundredth of a pixel).
    EXPECT_EQ(texts.realText, "-1.4" + std::string(400, '9') + "6094E+0000");
    EXPECT_EQ(texts.imagText.substr(0, 4), " 2.5");
    EXPECT_EQ(texts.imagText.find_first_not_of('0', 4), texts.imagText.find('E'));
    // A target that allows fewer characters than the view needs refuses the pan.
    EXPECT_EQ(deep::DeepMovedCentre(view, 10, 0, {"1E+400", {}, 255}).error,
              deep::DeepTextError::TooLong);
}

TEST(PanTest, PointerTextsCarryTheDigitsTheViewNeeds) {
    struct Row {
        long double value;
        long double step;
        const char* text;
    };
    for (const Row& r : {Row{-0.75L, 0.01L, "-7.500e-01"}, Row{-0.75L, 1e-9L, "-7.500000000e-01"},
                         Row{1234.5L, 1.0L, "1.2345e+03"}, Row{0.0L, 0.001L, "0.000e+00"},
                         Row{0.1L, 1e-30L, "1.00000000000000000e-01"}}) {
        EXPECT_EQ(ValueWithStepDigits(r.value, r.step), r.text);
    }
    const ViewGeometry g = DeriveViewGeometry(MakeView("-0.75", "0", 0.4, 256, 256));
    const CentreTexts texts = PointerTexts(g, 128, 0);
    // A step of 1/102.4: four digits for -0.75, five for 1.25.
    EXPECT_EQ(texts.realPart, "-7.500e-01");
    EXPECT_EQ(texts.imagPart, "1.2500e+00");
}

} // namespace

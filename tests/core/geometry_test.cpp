/*
 * Checks how view parameters become a pixel grid. DeriveViewGeometry turns the centre, magnitude,
 * aspect and image size into per-pixel steps and a corner origin, and PixelToRe and PixelToIm map
 * pixel indices back to coordinates. The expected numbers show the rules: the imaginary step is
 * 1/(height × magnitude) in long double, rounded to double. The real step is that step times the
 * aspect, and each origin is the centre minus half the image's span.
 */
#include "model/view_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace zentrova;

ViewParams DefaultView() {
    ViewParams p;
    p.CenterRe = -0.75;
    p.CenterIm = -0.0; // minus the value of "0"
    p.MagnitudeValue = 0.4;
    p.AspectValue = 1.0;
    p.ImageWidth = 256;
    p.ImageHeight = 256;
    return p;
}

TEST(Geometry, DefaultViewSpansMinusTwoToOneHalf) {
    const ViewGeometry g = DeriveViewGeometry(DefaultView());
    EXPECT_EQ(g.StepIm, static_cast<double>(1.0L / (256.0L * 0.4L)));
    EXPECT_EQ(g.StepRe, g.StepIm);
    // Half the width in steps: 256 × (1/102.4) / 2 = 1.25, so -0.75 - 1.25 = -2.0.
    EXPECT_EQ(g.OriginRe, -2.0);
    EXPECT_EQ(g.OriginIm, -1.25);
    EXPECT_EQ(PixelToRe(g, 0), -2.0);
    // Row 0 maps to +1.25, not the origin's -1.25: the imaginary axis is negated, so rows grow
    // downward.
    EXPECT_EQ(PixelToIm(g, 0), 1.25);
    EXPECT_EQ(PixelToRe(g, 256), 0.5);
    // -(-1.25 + 1.25) is a negative zero.
    EXPECT_EQ(PixelToIm(g, 128), 0.0);
    EXPECT_TRUE(std::signbit(PixelToIm(g, 128)));
    EXPECT_TRUE(g.IsFinite());
}

TEST(Geometry, AspectTwoDoublesTheRealStepOnly) {
    ViewParams p = DefaultView();
    p.AspectValue = 2.0;
    const ViewGeometry wide = DeriveViewGeometry(p);
    const ViewGeometry square = DeriveViewGeometry(DefaultView());
    EXPECT_EQ(wide.StepIm, square.StepIm);
    EXPECT_EQ(wide.StepRe, 2.0 * square.StepIm);
    // The doubled real step doubles the half-span: 256 × (2/102.4) / 2 = 2.5 either side of the
    // centre.
    EXPECT_EQ(wide.OriginRe, -0.75 - 2.5);
}

TEST(Geometry, StepIsRoundedToDoubleBeforeTheNextLineUsesIt) {
    // 1/(3*0.1) in 80 bits rounded to double, then times 3 in 80 bits: differs from one-shot
    // 80-bit.
    ViewParams p;
    p.CenterRe = 0.3;
    p.CenterIm = 0.0;
    p.MagnitudeValue = 0.1;
    p.AspectValue = 3.0;
    p.ImageWidth = 7;
    p.ImageHeight = 3;
    const ViewGeometry g = DeriveViewGeometry(p);
    const double stepIm = static_cast<double>(1.0L / (3.0L * static_cast<long double>(0.1)));
    const double stepRe = static_cast<double>(static_cast<long double>(stepIm) * 3.0L);
    EXPECT_EQ(g.StepIm, stepIm);
    EXPECT_EQ(g.StepRe, stepRe);
    EXPECT_EQ(g.OriginRe,
              static_cast<double>(0.3L - 7.0L * static_cast<long double>(stepRe) / 2.0L));
}

// 1/(256 × 0) is infinite, so IsFinite must report the geometry as unusable.
TEST(Geometry, ZeroMagnitudeIsNotFinite) {
    ViewParams p = DefaultView();
    p.MagnitudeValue = 0.0;
    EXPECT_FALSE(DeriveViewGeometry(p).IsFinite());
}

TEST(Geometry, NegativeMagnitudeMirrorsBothAxes) {
    ViewParams p = DefaultView();
    p.MagnitudeValue = -0.4;
    const ViewGeometry g = DeriveViewGeometry(p);
    EXPECT_LT(g.StepIm, 0.0);
    // Both steps turn negative, so the half-span is added: -0.75 + 1.25 = 0.5 becomes the left
    // edge.
    EXPECT_EQ(g.OriginRe, 0.5);
}

} // namespace

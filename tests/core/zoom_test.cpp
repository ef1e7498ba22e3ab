#include "model/view_geometry.h"
#include "navigation/zoom.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using namespace zentrova;

ViewGeometry DefaultGeometry() {
    ViewParams p;
    p.CenterRe = -0.75;
    p.CenterIm = -0.0;
    p.MagnitudeValue = 0.4;
    p.AspectValue = 1.0;
    p.ImageWidth = 256;
    p.ImageHeight = 256;
    return DeriveViewGeometry(p);
}

TEST(Zoom, ClickOnTheDefaultViewWritesTheExpectedTexts) {
    const ViewGeometry g = DefaultGeometry();
    EXPECT_EQ(PressRealText(g, 64), "-1.37500000000000E+0000");
    EXPECT_EQ(PressImagText(g, 64), " 6.25000000000000E-0001");
    // Row 128: 0 times -1 is a negative zero.
    EXPECT_EQ(PressImagText(g, 128), "-0.00000000000000E+0000");
    EXPECT_EQ(ZoomInMagnification(0, g.StepIm, 0.4), static_cast<double>(0.4L * 4.0L));
}

TEST(Zoom, ZoomInBandIsCentredWithThePictureProportions) {
    struct Case {
        int anchorX, anchorY, y, w, h;
        Band expected;
    };
    const Case cases[] = {
        // A 10-pixel drag on a square picture: 20 tall, 20 wide, centred on the anchor.
        {100, 100, 110, 256, 256, {10 + 100 - 10, 5 + 100 - 10, 20, 20}},
        {100, 100, 90, 256, 256, {10 + 90, 5 + 90, 20, 20}},
        // 320 x 200: width 2*5*1.6 = 16.
        {50, 50, 55, 320, 200, {10 + 50 - 8, 5 + 45, 16, 10}},
        // 300 x 200, height 2*3: 6*1.5 = 9, 9 div 2 = 4.
        {50, 50, 53, 300, 200, {10 + 50 - 4, 5 + 47, 9, 6}},
        // 20 x 40, height 2*5: 10*0.5 = 5.
        {10, 10, 15, 20, 40, {10 + 10 - 2, 5 + 5, 5, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomInBand(10, 5, c.anchorX, c.anchorY, c.y, c.w, c.h), c.expected) << c.w;
}

TEST(Zoom, BandWidthRoundsHalvesToEven) {
    // Height 2*1 = 2 on 5 x 4: 2 * 1.25 = 2.5 -> 2; height 2*3 = 6: 7.5 -> 8.
    EXPECT_EQ(ZoomInBand(0, 0, 0, 10, 11, 5, 4).width, 2);
    EXPECT_EQ(ZoomInBand(0, 0, 0, 10, 13, 5, 4).width, 8);
}

TEST(Zoom, ZoomWindowBandHasACornerAtTheAnchor) {
    // Down and to the right.
    EXPECT_EQ(ZoomWindowBand(10, 5, 100, 100, 130, 120, 256, 256), (Band{110, 105, 20, 20}));
    // Up and to the left: the top is the release row, the left edge the anchor minus the width.
    EXPECT_EQ(ZoomWindowBand(10, 5, 100, 100, 70, 80, 256, 256), (Band{110 - 20, 85, 20, 20}));
    // Released on the press row: no height, no width.
    EXPECT_EQ(ZoomWindowBand(10, 5, 100, 100, 140, 100, 256, 256), (Band{110, 105, 0, 0}));
}

TEST(Zoom, Magnifications) {
    const ViewGeometry g = DefaultGeometry();
    // A 10-pixel drag zooms to a picture as tall as the 20-row band.
    EXPECT_EQ(ZoomInMagnification(10, g.StepIm, 0.4),
              static_cast<double>(1.0L / (10.0L * (long double)g.StepIm * 2.0L)));
    EXPECT_DOUBLE_EQ(ZoomInMagnification(10, g.StepIm, 0.4), 256 * 0.4 / 20);
    // d = 1 is a click (times 4), d = 2 a drag.
    EXPECT_DOUBLE_EQ(ZoomInMagnification(1, g.StepIm, 0.4), 1.6);
    EXPECT_DOUBLE_EQ(ZoomInMagnification(2, g.StepIm, 0.4), 256 * 0.4 / 4);
    EXPECT_DOUBLE_EQ(ZoomOutMagnification(0.4), 0.1);
    EXPECT_DOUBLE_EQ(ZoomWindowMagnification(16, g.StepIm), 256 * 0.4 / 16);
}

TEST(Zoom, WindowCentreUsesIntegerHalvingOfTheBand) {
    const ViewGeometry g = DefaultGeometry();
    // Band 21 x 21 at picture pixel (31, 33): centre (31 + 10, 33 + 10).
    const Band band{10 + 31, 5 + 33, 21, 21};
    EXPECT_EQ(BandCentreRealText(g, band, 10), PressRealText(g, 41));
    EXPECT_EQ(BandCentreImagText(g, band, 5), PressImagText(g, 43));
}

// A zoom writes only texts the next start accepts: the centre and magnitude must read as
// numbers and give a finite picture of the current size.
TEST(Zoom, TextsAreDrawableOnlyWithinTheRangeOfDoubles) {
    ViewParams view;
    view.AspectValue = 1.0;
    view.ImageWidth = 256;
    view.ImageHeight = 256;
    const double max = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::string re, im, magnitude;
        bool drawable;
    } cases[] = {
        {"default view", "-0.75", "0", "0.4", true},
        {"zoom in from the largest magnitude", "-0.75", "0", ZoomText(max * 4.0L), false},
        {"zoom text of the largest magnitude", "-0.75", "0", ZoomText(max), true},
        {"zoom out to nothing", "-0.75", "0", ZoomText(4.9e-324L / 4.0L), false},
        {"a magnitude too small for a finite step", "-0.75", "0", ZoomText(1e-310L), false},
        {"a centre beyond the doubles", ZoomText(max * 2.0L), "0", "0.4", false},
        {"the largest centre", ZoomText(max), ZoomText(-max), "1e300", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomTextsDrawable(c.re, c.im, c.magnitude, view), c.drawable) << c.what;
}

} // namespace

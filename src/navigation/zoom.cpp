/*
 * Turns pixels of the current picture into complex-plane texts and new magnifications for the
 * zoom-in, zoom-out, zoom-window and wheel tools, computed in Real before any narrowing. A point
 * is its pixel index times the step plus the origin, with the imaginary part negated for display.
 * Every text passes through ZoomText. ZoomTextsDrawable tests texts with the same parser and
 * geometry derivation a start uses.
 */
#include "navigation/zoom.h"

#include "model/number_text.h"
#include "model/real.h"
#include "navigation/sci_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zentrova {

namespace {

Real PointRe(const ViewGeometry& g, int x) {
    return Real(x) * Real(g.StepRe) + Real(g.OriginRe);
}
Real PointImDisplayed(const ViewGeometry& g, int y) {
    return (Real(y) * Real(g.StepIm) + Real(g.OriginIm)) * -1.0L;
}

// Band width with the picture's proportions: the quotient first, rounded halves to even.
int ProportionalWidth(int height, int pictureWidth, int pictureHeight) {
    // Height 100 in a 640 by 480 picture gives 133.33, so 133. Height 1 in a 5 by 2 picture gives
    // 2.5, which rounds to 2.
    return static_cast<int>(RoundEven(Real(height) * (Real(pictureWidth) / Real(pictureHeight))));
}

} // namespace

std::string ZoomText(long double value) {
    // ReadableSciText gives nothing for NaN, infinity or a value beyond the largest double;
    // FloatToSciText writes those.
    return ReadableSciText(value).value_or(FloatToSciText(value));
}

bool ZoomTextsDrawable(const std::string& realText, const std::string& imagText,
                       const std::string& magnitudeText, const ViewParams& current) {
    const RealParse re = ParseReal(realText);
    const RealParse im = ParseReal(imagText);
    const RealParse magnitude = ParseReal(magnitudeText);
    if (!re.ok() || !im.ok() || !magnitude.ok())
        return false;
    ViewParams next = current;
    next.CenterRe = re.value;
    // The texts hold the displayed imaginary part; the geometry wants the opposite sign.
    next.CenterIm = -im.value;
    next.MagnitudeValue = magnitude.value;
    return DeriveViewGeometry(next).IsFinite();
}

std::string PressRealText(const ViewGeometry& g, int x) {
    return ZoomText(PointRe(g, x));
}
std::string PressImagText(const ViewGeometry& g, int y) {
    return ZoomText(PointImDisplayed(g, y));
}

Band ZoomInBand(int imageLeft, int imageTop, int anchorX, int anchorY, int y, int pictureWidth,
                int pictureHeight) {
    // Anchor y 200 and pointer y 150 give dy 50: the band starts 150 below imageTop and is 100
    // tall, with its width halved around anchorX.
    const int dy = std::abs(y - anchorY);
    Band band;
    band.top = imageTop + anchorY - dy;
    band.height = 2 * dy;
    band.width = ProportionalWidth(band.height, pictureWidth, pictureHeight);
    band.left = imageLeft + anchorX - band.width / 2;
    return band;
}

Band ZoomWindowBand(int imageLeft, int imageTop, int anchorX, int anchorY, int x, int y,
                    int pictureWidth, int pictureHeight) {
    Band band;
    band.top = imageTop + std::min(y, anchorY);
    band.height = std::abs(y - anchorY);
    band.width = ProportionalWidth(band.height, pictureWidth, pictureHeight);
    // A pointer at or left of the anchor puts the band's right edge on the anchor.
    band.left = x > anchorX ? imageLeft + anchorX : imageLeft + anchorX - band.width;
    return band;
}

double ZoomInMagnification(int d, double stepIm, double magnitudeValue) {
    // A band 2d pixels tall spans 2·d·stepIm units: d 50 and step 0.01 give 1. A press without a
    // drag (d at most 1) multiplies by 4.
    if (d > 1)
        return static_cast<double>(1.0L / (Real(d) * Real(stepIm) * 2.0L));
    return static_cast<double>(Real(magnitudeValue) * 4.0L);
}

double ZoomOutMagnification(double magnitudeValue) {
    return static_cast<double>(Real(magnitudeValue) / 4.0L);
}

double ZoomWindowMagnification(int d, double stepIm) {
    return static_cast<double>(1.0L / (Real(d) * Real(stepIm)));
}

std::string BandCentreRealText(const ViewGeometry& g, const Band& band, int imageLeft) {
    // Halving by integer division: a width of 133 puts the centre 66 pixels in.
    const int cx = band.width / 2 + band.left - imageLeft;
    return ZoomText(PointRe(g, cx));
}

std::string BandCentreImagText(const ViewGeometry& g, const Band& band, int imageTop) {
    const int cy = band.height / 2 + band.top - imageTop;
    return ZoomText(PointImDisplayed(g, cy));
}

ZoomTexts WheelZoomTexts(const ViewParams& view, const ViewGeometry& g, int x, int y, int notches) {
    ZoomTexts texts;
    // ldexp scales by 2 to the power notches: magnitude 1 and notches -2 give 0.25.
    texts.magnitude = ZoomText(static_cast<double>(std::ldexp(Real(view.MagnitudeValue), notches)));
    // The steps the start will derive from the magnitude as its text reads, so the pixel's
    // point lands on the same pixel of the new picture.
    ViewParams next = view;
    // Reads the written text back, so the steps match those a start derives from it.
    next.MagnitudeValue = ParseReal(texts.magnitude).value;
    const ViewGeometry n = DeriveViewGeometry(next);
    // The centre is where the origin puts the point at (x, y) with the new steps.
    const Real re = PointRe(g, x) + (Real(view.ImageWidth) / 2.0L - Real(x)) * Real(n.StepRe);
    const Real im = Real(y) * Real(g.StepIm) + Real(g.OriginIm) +
                    (Real(view.ImageHeight) / 2.0L - Real(y)) * Real(n.StepIm);
    texts.realPart = ZoomText(re);
    // Negated into the displayed imaginary part.
    texts.imagPart = ZoomText(-im);
    return texts;
}

deep::DeepCentreView DeepCentreOf(const std::string& realText, const std::string& imagText,
                                  const ViewParams& view) {
    return {realText,         imagText,        view.MagnitudeValue,
            view.AspectValue, view.ImageWidth, view.ImageHeight};
}

} // namespace zentrova

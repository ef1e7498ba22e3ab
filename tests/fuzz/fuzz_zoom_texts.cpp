// The scientific texts and the zoom tools' arithmetic. Every text written for a value within
// the range of a double reads back, close to the value; and for any view a start accepted and
// any press, drag, release or wheel turn, the zoom's texts pass the zoom's own test exactly when
// the next start accepts them, so a zoom never writes texts that the start then refuses.

#include "model/number_text.h"
#include "navigation/sci_text.h"
#include "navigation/zoom.h"
#include "render/start_checks.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using namespace zentrova;

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

std::string Show(long double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void CheckText(long double value) {
    const std::string full = FloatToSciText(value);
    if (full.size() != 23)
        Fail("a scientific text not 23 characters long", full);
    const auto readable = ReadableSciText(value);
    const bool inRange =
        std::isfinite(value) &&
        std::fabs(value) <= static_cast<long double>(std::numeric_limits<double>::max());
    if (readable.has_value() != inRange)
        Fail("a readable text given or missing against the range of a double", Show(value));
    if (!readable)
        return;
    if (readable->size() != 23 || ZoomText(value) != *readable)
        Fail("the zoom does not write the readable text", *readable);
    const RealParse back = ParseReal(*readable);
    if (!back.ok())
        Fail("a text written that the number reader refuses", *readable);
    // Fifteen digits, rounded or cut, then the rounding to a double.
    const long double error = std::fabs(static_cast<long double>(back.value) - value);
    if (error > std::fabs(value) * 1e-14L + std::numeric_limits<double>::denorm_min())
        Fail("a text that reads back far from its value", *readable + " for " + Show(value));
    if (std::signbit(back.value) != std::signbit(value))
        Fail("a text that reads back with the other sign", *readable);
}

double AnyFiniteDouble(FuzzedDataProvider& in) {
    const double value = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    return std::isfinite(value) ? value : 0.4;
}

std::string ExactText(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The zoom's test against the start's own checks of the same texts on the same view.
void CheckZoom(const char* tool, const std::string& re, const std::string& im,
               const std::string& magnitude, const ViewParams& view) {
    StartFields fields;
    fields.optimization = "Normal";
    fields.iterations = "20";
    fields.colors = "Standard";
    fields.realPart = re;
    fields.imagPart = im;
    fields.magnitude = magnitude;
    fields.width = std::to_string(view.ImageWidth);
    fields.height = std::to_string(view.ImageHeight);
    fields.bailout = "4";
    fields.priority = "Normal";
    fields.aspect = ExactText(view.AspectValue);
    const bool drawable = ZoomTextsDrawable(re, im, magnitude, view);
    const StartCheck check = CheckStartFields(fields);
    if (drawable != check.values.has_value())
        Fail(drawable ? "a zoom writes texts the start refuses"
                      : "a zoom refuses texts a start accepts",
             std::string(tool) + ": " + re + " / " + im + " / " + magnitude + " / aspect " +
                 fields.aspect + ", " + fields.width + " x " + fields.height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    // Any finite 80-bit value, beyond the range of a double too.
    const auto mantissa = in.ConsumeIntegral<std::uint64_t>();
    const int exponent = in.ConsumeIntegralInRange<int>(-16445, 16320);
    const long double value = std::ldexp(static_cast<long double>(mantissa), exponent);
    CheckText(in.ConsumeBool() ? -value : value);
    CheckText(static_cast<long double>(AnyFiniteDouble(in)));

    // A view that a start accepted: any finite numbers whose geometry is finite.
    ViewParams view;
    view.CenterRe = AnyFiniteDouble(in);
    view.CenterIm = AnyFiniteDouble(in);
    view.MagnitudeValue = AnyFiniteDouble(in);
    view.AspectValue = AnyFiniteDouble(in);
    view.ImageWidth = in.ConsumeIntegralInRange<std::int16_t>(20, 2000);
    view.ImageHeight = in.ConsumeIntegralInRange<std::int16_t>(20, 2000);
    const ViewGeometry g = DeriveViewGeometry(view);
    if (!g.IsFinite())
        return 0;
    const int w = view.ImageWidth;
    const int h = view.ImageHeight;
    // A press inside the picture, a release anywhere the pointer may be dragged to.
    const int x = in.ConsumeIntegralInRange(0, w - 1);
    const int y = in.ConsumeIntegralInRange(0, h - 1);
    const int x2 = in.ConsumeIntegralInRange(-w, 2 * w);
    const int y2 = in.ConsumeIntegralInRange(-h, 2 * h);
    const int d = std::abs(y - y2);

    const std::string re = PressRealText(g, x);
    const std::string im = PressImagText(g, y);
    if (ParseReal(re).ok() && ParseReal(im).ok()) {
        CheckZoom("zoom in", re, im,
                  ZoomText(ZoomInMagnification(d, g.StepIm, view.MagnitudeValue)), view);
        CheckZoom("zoom out", re, im, ZoomText(ZoomOutMagnification(view.MagnitudeValue)), view);
    }
    if (d > 1) {
        const int left = in.ConsumeIntegralInRange(0, 64);
        const int top = in.ConsumeIntegralInRange(0, 64);
        const Band band = ZoomWindowBand(left, top, x, y, x2, y2, w, h);
        CheckZoom("zoom window", BandCentreRealText(g, band, left),
                  BandCentreImagText(g, band, top), ZoomText(ZoomWindowMagnification(d, g.StepIm)),
                  view);
    }
    const int notches = in.ConsumeIntegralInRange(-2100, 2100);
    if (notches != 0) {
        const ZoomTexts wheel = WheelZoomTexts(view, g, x, y, notches);
        CheckZoom("wheel", wheel.realPart, wheel.imagPart, wheel.magnitude, view);
    }
    return 0;
}

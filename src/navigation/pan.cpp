/*
 * Converts pixel positions into complex-plane points through the geometry's origin and per-pixel
 * steps, in Real arithmetic. Pan centres are written through ZoomText, as the zoom tools write
 * them. Pointer points are written with as many digits as the step resolves.
 */
#include "navigation/pan.h"

#include "model/real.h"
#include "navigation/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zentrova {

CentreTexts PanCentreTexts(const ViewParams& view, const ViewGeometry& g, int dx, int dy) {
    // The new centre is dx pixels from the old one plus half the picture. With width 640 and dx
    // 10, it lies 330 steps from OriginRe.
    const Real re = Real(g.OriginRe) + (Real(dx) + Real(view.ImageWidth) / 2.0L) * Real(g.StepRe);
    const Real im = Real(g.OriginIm) + (Real(dy) + Real(view.ImageHeight) / 2.0L) * Real(g.StepIm);
    // The geometry's imaginary axis is the opposite of the displayed one, so it is negated.
    return {ZoomText(re), ZoomText(-im)};
}

std::string ValueWithStepDigits(long double value, long double step) {
    constexpr int kFewest = 4;
    constexpr int kMost = 18;
    int digits = kMost;
    step = std::fabs(step);
    // A zero, infinite or NaN value or step keeps the full 18 digits.
    if (std::isfinite(value) && std::isfinite(step) && step > 0.0L) {
        // Taking at least the step keeps log10 away from zero. Value 0.75 and step 0.001 give
        // exponents -1 and -3, so 4 digits: "7.500e-01".
        const long double magnitude = std::max(std::fabs(value), step);
        const long valueExponent = static_cast<long>(std::floor(std::log10(magnitude)));
        const long stepExponent = static_cast<long>(std::floor(std::log10(step)));
        digits =
            static_cast<int>(std::clamp<long>(valueExponent - stepExponent + 2, kFewest, kMost));
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
    return text;
}

CentreTexts PointerTexts(const ViewGeometry& g, int x, int y) {
    const Real re = Real(g.OriginRe) + Real(x) * Real(g.StepRe);
    const Real im = -(Real(g.OriginIm) + Real(y) * Real(g.StepIm));
    return {ValueWithStepDigits(re, g.StepRe), ValueWithStepDigits(im, g.StepIm)};
}

} // namespace zentrova

#pragma once
// The arithmetic of moving the view: the new centre of a pan, and the point under the pointer
// written with as many digits as the view needs.

#include "model/view_geometry.h"

#include <string>

namespace zentrova {

// A centre as the Parameters window's texts: real part and displayed imaginary part.
struct CentreTexts {
    std::string realPart;
    std::string imagPart;
    bool operator==(const CentreTexts&) const = default;
};

// The centre of the view moved by (dx, dy) pixels, so that pixel (x, y) of the new picture
// shows the point of pixel (x + dx, y + dy) of `view`: OriginRe + (dx + width/2) * StepRe and
// -(OriginIm + (dy + height/2) * StepIm), in 80-bit precision, written as the zoom tools write
// their texts (ZoomText).
CentreTexts PanCentreTexts(const ViewParams& view, const ViewGeometry& g, int dx, int dy);

// The point of pixel (x, y) as texts with just as many significant digits as tell it from its
// neighbours: the last digit is worth at most a tenth of the pixel step (at least 4 digits, at
// most 18, the 80-bit value rounded to nearest): "-7.5000e-01".
CentreTexts PointerTexts(const ViewGeometry& g, int x, int y);

// The same for one value and the step between neighbouring values.
std::string ValueWithStepDigits(long double value, long double step);

} // namespace zentrova

#pragma once
// Deep Zoom's centre texts: where a zoom puts the new centre, computed from the centre texts in
// arbitrary precision and written with as many significant digits as the new view needs.

#include <string>

namespace zentrova::deep {

// The view on the screen as the zoom tools see it: the centre texts of the last start (the
// displayed imaginary part, as typed) and its numbers.
struct DeepCentreView {
    std::string realText;
    std::string imagText;
    double magnitude = 0.0;
    double aspect = 1.0;
    int width = 0;
    int height = 0;
};

enum class DeepTextError {
    None,
    RealPart,      // the real-part text does not read (errorPos says where)
    ImaginaryPart, // the imaginary-part text does not read (errorPos says where)
    TooLong,       // the new centre needs a longer text than allowed (255 characters, or the
                   // DeepZoomTarget's maxLength)
    BadView,       // a magnitude, aspect or size that gives no finite nonzero pixel step
};

// New centre texts, or the first error.
struct DeepCentreTexts {
    std::string realText;
    std::string imagText;
    DeepTextError error = DeepTextError::None;
    int errorPos = 0;
    bool ok() const { return error == DeepTextError::None; }
};

// The longest text a record field holds.
inline constexpr int kMaxCentreTextLength = 255;
// The longest centre text Deep Zoom writes for views kept outside the record (location text):
// enough for a centre of the deepest magnitude it draws.
inline constexpr int kMaxLongCentreTextLength = 1000100;
// The fewest significant digits a Deep Zoom centre text carries: as many as the standard texts.
inline constexpr int kMinCentreDigits = 15;

// Significant digits a centre coordinate needs so that its last digit is worth at most 1/100 of
// the smallest pixel step of a view of `magnitude`, `aspect` and `height`: the value's decimal
// exponent `exponent10` minus that of the step, plus 3; never fewer than kMinCentreDigits.
int CentreDigitsNeeded(long exponent10, double magnitude, double aspect, int height);

// The point of pixel (x, y) of `view` as centre texts for a new view of `newMagnitude` (the
// zoom tools' press point and band centre): real = centre + (x - width/2) * StepRe,
// displayed imaginary = centre - (y - height/2) * StepIm, exact in arbitrary precision, with
// the steps of the view as DeepPixelSteps gives them.
DeepCentreTexts DeepPixelCentre(const DeepCentreView& view, int x, int y, double newMagnitude);

// The centre of a new view of `newMagnitude` in which pixel (x, y) shows the same point as it
// does in `view` (zooming about the pointer, as a mouse wheel does).
DeepCentreTexts DeepZoomAboutPixel(const DeepCentreView& view, int x, int y, double newMagnitude);

// The centre of `view` moved by (dx, dy) pixels (a pan): real = centre + dx * StepRe, displayed
// imaginary = centre - dy * StepIm, exact, written with the digits the view needs.
DeepCentreTexts DeepMovedCentre(const DeepCentreView& view, int dx, int dy);

// A zoom beyond a record's limits: the magnitude of the view on the screen as its text (when
// not empty it replaces DeepCentreView::magnitude), the new view's magnitude as a text (any
// magnitude ReadDeepMagnitude reads, also beyond a double's range) and the longest centre
// text allowed.
struct DeepZoomTarget {
    std::string viewMagnitudeText;
    std::string magnitudeText;
    int maxLength = kMaxLongCentreTextLength;
};
// The same two zooms to such a view (BadView also when the target's magnitude does not read).
DeepCentreTexts DeepPixelCentre(const DeepCentreView& view, int x, int y,
                                const DeepZoomTarget& target);
DeepCentreTexts DeepZoomAboutPixel(const DeepCentreView& view, int x, int y,
                                   const DeepZoomTarget& target);
// The pan of such a view: its magnitude stays target.viewMagnitudeText (magnitudeText is not
// used), its centre texts as long as target.maxLength allows.
DeepCentreTexts DeepMovedCentre(const DeepCentreView& view, int dx, int dy,
                                const DeepZoomTarget& target);

// The magnitude text times `factor` (a zoom step, finite and nonzero): 17 significant digits in
// the scientific form of the centre texts, for magnitudes beyond a double's range as well.
// Empty when the text does not read as ReadDeepMagnitude reads it.
std::string DeepScaledMagnitude(const std::string& magnitudeText, double factor);
// The magnitude text divided by 2^halvings (halvings >= 0, any size): the keyframes of a zoom
// video beyond a double's range. Written as DeepScaledMagnitude writes but with 21 significant
// digits, so that it reads back (ReadDeepMagnitude) as exactly the text's 64-bit magnitude
// divided by 2^halvings. Empty when the text does not read.
std::string DeepHalvedMagnitude(const std::string& magnitudeText, long halvings);

} // namespace zentrova::deep

#pragma once
// Where Deep Zoom takes over from the standard drawing, and the pixel steps it works with.

#include "deep/deep_view.h"
#include "deep/wide_float.h"

#include <optional>
#include <string_view>

namespace zentrova::deep {

// The pixel steps of a view: StepIm = 1/(height*magnitude) and StepRe = StepIm*aspect, each
// formed in 80-bit precision and rounded to double as the standard geometry does; a step whose
// double would not be a normal number (beyond about 1e300 with a large picture) keeps its
// 80-bit value instead.
struct DeepSteps {
    long double re = 0.0L;
    long double im = 0.0L;
};
DeepSteps DeepPixelSteps(double magnitude, double aspect, int height);

// The smallest pixel step that the standard drawing still places well: 2^-40 (about 9.1e-13),
// some 2000 double spacings of the coordinates near 2. See docs/deep_zoom.md.
inline constexpr long double kStandardStepLimit = 0x1p-40L;

// True when the view's smaller nonzero pixel step (in absolute value) is below
// kStandardStepLimit: Deep Zoom then draws by perturbation. Otherwise, also for a view whose
// steps are infinite or NaN (a magnitude of 0), it draws the standard way, pixel for pixel the
// standard picture.
bool NeedsPerturbation(double magnitude, double aspect, int height);

// The highest magnitude Deep Zoom draws: 1e1000000 (the reference then needs some 3.3
// million bits).
inline constexpr long kDeepMaxMagnitudeExponent = 1000000;

// A magnitude text beyond a double's range: grammar and error positions of ParseReal, no range
// limit. ok is false with errorPos 0 for a well-formed text whose value is below 1 in size or
// beyond kDeepMaxMagnitudeExponent; `fitsDouble` says ParseReal reads the text (then `value`
// holds it and the wide mantissa and exponent are unset).
struct DeepMagnitude {
    bool ok = false;
    int errorPos = 0;
    bool fitsDouble = false;
    double value = 0.0;
    WideFloat wide; // the magnitude rounded to 64 bits, when it does not fit a double
};
DeepMagnitude ReadDeepMagnitude(std::string_view text);

// A centre text as Deep Zoom reads it: what ParseReal reads, and also a well-formed text whose
// exponent lies beyond ParseReal's (a coordinate like 1.5E-6000 at great depths), rounded to a
// double (0 for such tiny values). Nothing for a text that does not read or lies beyond a
// double's range.
std::optional<double> DeepNumberValue(std::string_view text);

// The pixel steps of a view in wide floats: for a magnitude within a double's range (the
// params' magnitude, or a magnitude text ParseReal reads) exactly DeepPixelSteps; beyond it
// StepIm = 1/(height*magnitude) and StepRe = StepIm*aspect, each rounded once to 64 bits.
// ok is false when the magnitude text does not read (errorPos from ReadDeepMagnitude).
struct DeepWideSteps {
    bool ok = false;
    int errorPos = 0;
    WideFloat re;
    WideFloat im;
};
DeepWideSteps DeepStepsOf(const DeepViewParams& params);

} // namespace zentrova::deep

#pragma once
// Where Deep Zoom takes over from the standard drawing, and the pixel steps it works with.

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

} // namespace zentrova::deep

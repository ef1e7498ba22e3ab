#pragma once
// The derivative finish: for boundary shading and relief, an escaped point is iterated once
// more, alone and in 80-bit floats, for the steps its count and its finish already took,
// carrying the derivative z' = dz/dc (or dz/dz_0 for a Julia set) beside z. The kernel paths
// themselves stay as they are; this pass costs about as much again as the point's own
// iterations, and only when shading is asked for.

#include "engine/fractal_kind.h"
#include "model/escape_finish.h"
#include "model/escape_slope.h"

#include <cstdint>
#include <span>

namespace zentrova {

// The end of an orbit and its derivative.
struct OrbitDerivative {
    long double zRe = 0.0L;
    long double zIm = 0.0L;
    long double dRe = 0.0L;
    long double dIm = 0.0L;
};

// z_n and z'_n of the point (re, im) after `steps` steps of z -> z^2 + c: for the Mandelbrot set
// z_0 = 0, z'_0 = 0, c = the point and z'_{k+1} = 2 z_k z'_k + 1; for a Julia set z_0 = the
// point, z'_0 = 1, c = the seed and z'_{k+1} = 2 z_k z'_k.
OrbitDerivative IterateWithDerivative(double re, double im, const FractalKind& kind,
                                      std::int32_t steps);

// One pixel's step in the plane as the kernel is handed the points: column x + 1 lies re to the
// right of column x, row y + 1 lies im (in the kernel's orientation) from row y.
struct PixelSteps {
    long double re = 1.0L;
    long double im = 1.0L;
};

// The slope of a point whose count is `count` and whose finish is `finish`: the orbit re-run for
// count + finish.extraSteps steps. Unknown (EscapeSlope{}) for a point that did not escape
// (finish.normSquared is 0).
EscapeSlope DerivativeFinish(double re, double im, const FractalKind& kind, std::int32_t count,
                             const EscapeFinish& finish, PixelSteps steps);

// slopes[i] := DerivativeFinish(re[i], im[i], kind, counts[i], finishes[i], steps); the spans
// have one length.
void DerivativeFinishes(std::span<const double> re, std::span<const double> im,
                        const FractalKind& kind, std::span<const std::int32_t> counts,
                        std::span<const EscapeFinish> finishes, PixelSteps steps,
                        std::span<EscapeSlope> slopes);

} // namespace zentrova

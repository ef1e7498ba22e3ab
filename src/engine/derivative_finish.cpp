/*
 * Re-runs an escaped point's orbit in long doubles with its derivative beside it, then hands the
 * end state to SlopeOf for a slope. DerivativeFinish picks the run length as count plus the
 * finish's extra steps, and DerivativeFinishes maps it over a batch.
 */
#include "engine/derivative_finish.h"

#include "engine/x87_kernel.h"
#include "model/real.h"

namespace zentrova {

OrbitDerivative IterateWithDerivative(double re, double im, const FractalKind& kind,
                                      std::int32_t steps) {
    // Set before any arithmetic, so that this orbit is rounded in the kernel's environment and
    // lands on the same z.
    SetKernelFpuEnvironment();
    Real x = 0.0L;
    Real y = 0.0L;
    Real dx = 0.0L;
    Real dy = 0.0L;
    Real cRe = re;
    Real cIm = im;
    Real one = 1.0L;
    // For a Julia set the constant term of z' = 2 z z' + 1 drops to 0, since dz/dz_0 has no c
    // term.
    if (kind.julia) {
        x = re;
        y = im;
        dx = 1.0L;
        cRe = kind.seedRe;
        cIm = kind.seedIm;
        one = 0.0L;
    }
    // z is formed as the kernel forms it (x*x, (x + x)*y and y*y), so it follows the kernel's
    // orbit to the last bits; z' is formed from the z before each step.
    for (std::int32_t k = 0; k < steps; ++k) {
        // z' is taken from the old z before x and y are overwritten: on the first Mandelbrot step
        // z = 0 and z' = 0, so z' becomes 1.
        const Real ndx = 2 * (x * dx - y * dy) + one;
        const Real ndy = 2 * (x * dy + y * dx);
        const Real p = x * x;
        const Real q = (x + x) * y;
        const Real r = y * y;
        x = (p + cRe) - r;
        y = q + cIm;
        dx = ndx;
        dy = ndy;
    }
    return {x, y, dx, dy};
}

EscapeSlope DerivativeFinish(double re, double im, const FractalKind& kind, std::int32_t count,
                             const EscapeFinish& finish, PixelSteps steps) {
    // The negated test also sends NaN here; a point that did not escape gets the unknown slope
    // without any iterating.
    if (!(finish.normSquared > 0.0))
        return {};
    const OrbitDerivative end = IterateWithDerivative(re, im, kind, count + finish.extraSteps);
    return SlopeOf(end.zRe, end.zIm, end.dRe, end.dIm, steps.re, steps.im);
}

void DerivativeFinishes(std::span<const double> re, std::span<const double> im,
                        const FractalKind& kind, std::span<const std::int32_t> counts,
                        std::span<const EscapeFinish> finishes, PixelSteps steps,
                        std::span<EscapeSlope> slopes) {
    for (std::size_t i = 0; i < slopes.size(); ++i)
        slopes[i] = DerivativeFinish(re[i], im[i], kind, counts[i], finishes[i], steps);
}

} // namespace zentrova

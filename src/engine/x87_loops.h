#pragma once
// The x87 iteration every kernel path is built from, the plain kernel (x87_kernel.cpp) first:
// IterateTo is the one loop, and the checking and interleaved loops perform exactly its
// operations in its order, so a point's working values and count are the same whichever loop
// carried it and however often it was handed from one loop to another.

#include "engine/escape_finish.h"
#include "model/real.h"

#include <cstdint>

namespace zentrova {

// The working values of one point between iterations: x*x, 2*x*y and y*y of the current z.
struct Orbit {
    Real p = 0.0L;
    Real q = 0.0L;
    Real r = 0.0L;
};

// The working values of z_0 = x + iy: x*x, (x + x)*y and y*y, each rounded to extended. The
// Mandelbrot set starts from z_0 = 0, all three 0; a Julia set from its point.
inline Orbit OrbitOf(double x, double y) {
    const Real rx = x;
    const Real ry = y;
    return {rx * rx, (rx + rx) * ry, ry * ry};
}

// True when the last iteration that produced `orbit` escaped: |z|^2 = r + p > bailout, formed
// exactly as the loop forms it (never for NaN).
inline bool Escaped(const Orbit& orbit, Real bailout) {
    return orbit.r + orbit.p > bailout;
}

// Iterates one point from `orbit`, counting the 16-bit down-counter `n` down, until |z|^2 >
// bailout or the counter reaches `stop` (`stop` != n; 0 is the end of the run). Returns the
// counter.
[[gnu::always_inline]] inline std::uint16_t
IterateTo(Orbit& orbit, Real cRe, Real cIm, Real bailout, std::uint16_t n, std::uint16_t stop) {
    Real p = orbit.p;
    Real q = orbit.q;
    Real r = orbit.r;
    for (;;) {
        const Real x = (p + cRe) - r;
        p = x * x;
        const Real y = q + cIm;
        q = (x + x) * y;
        r = y * y;
        const Real s = r + p;
        --n;
        if (s > bailout || n == stop)
            break;
    }
    orbit = {p, q, r};
    return n;
}

// The finish of a point whose run ended with `orbit` and the counter at `n`: nothing when n is
// 0 (it reached the limit, escaping or not); otherwise it escaped, and runs on with IterateTo's
// operations until |z|^2 > kFinishNormSquared or kMostExtraSteps steps.
inline EscapeFinish FinishOf(Orbit orbit, Real cRe, Real cIm, std::uint16_t n) {
    if (n == 0)
        return {};
    std::uint16_t left = kMostExtraSteps;
    if (!Escaped(orbit, kFinishNormSquared))
        left = IterateTo(orbit, cRe, cIm, kFinishNormSquared, left, 0);
    const Real s = orbit.r + orbit.p;
    const Real most = Real(1.7976931348623157e308);
    return {static_cast<double>(s < most ? s : most), kMostExtraSteps - left};
}

// As IterateTo, and also stops as soon as the working values equal those `orbit` held on
// entry, setting `repeated`. Equal values (even if a zero's sign differs) give equal values at
// every later step, since +, - and * of equal operands round to equal results: such a point
// cycles through states that have all passed the escape test and never escapes.
std::uint16_t IterateChecked(Orbit& orbit, const double& re, const double& im, double bailout,
                             std::uint16_t n, std::uint16_t stop, bool& repeated);

// Iterates points a (re[0], im[0], orbits[0]) and b (re[1], im[1], orbits[1]) together on one
// shared counter from `n` (!= stop) until either escapes or the counter reaches `stop`. Sets
// aEscaped/bEscaped to whether each escaped on the last iteration, leaves the working values in
// the orbits and returns the counter. Interleaved in the x87 registers: about 1.8 times the
// iterations per second of one point alone.
std::uint16_t IteratePairTo(Orbit orbits[2], const double re[2], const double im[2], double bailout,
                            std::uint16_t n, std::uint16_t stop, bool& aEscaped, bool& bEscaped);

} // namespace zentrova

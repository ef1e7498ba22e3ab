#pragma once
// The normalised escape count: a continuous count from a point's whole count and the end of its
// orbit, so that colours run smoothly across the bands of whole counts.

#include "colors/quick_log.h"

#include <cstdint>
#include <limits>

namespace zentrova {

// The value of a point that does not escape within the limit: minus infinity, since every
// escaped point's value is finite (it may be negative: a point far outside, or a large bailout).
inline constexpr float kInteriorCount = -std::numeric_limits<float>::infinity();

inline bool IsInteriorCount(float mu) {
    return mu == kInteriorCount;
}

// mu = count + extraSteps + 1 - log2(ln|z|), |z|^2 = normSquared, computed in double and
// rounded to float (float keeps 2^-24 of mu; double's logarithms lose far less). |z_{k+1}| is about
// |z_k|^2 once |z| is large, so log2(ln|z_k|) grows by one a step and mu is the same whichever
// large |z| the orbit is stopped at: continuous where the whole count jumps. kInteriorCount when
// normSquared is 0 (or NaN: no escape); a point whose extra steps ended with |z| <= 1 (possible
// only with a bailout near 1) gets count + extraSteps.
// Both logarithms come from QuickLog2 (within 1e-9 each, far below a float step of any count
// >= 1), inline: a drawing pays this once for every point it computes, and the library's log and
// log2f took a sixth of a drawing with little iteration.
inline float ContinuousCount(std::int32_t count, std::int32_t extraSteps, double normSquared) {
    if (!(normSquared > 0.0))
        return kInteriorCount;
    const double steps = static_cast<double>(count) + static_cast<double>(extraSteps);
    if (!(normSquared > 1.0))
        return static_cast<float>(steps);
    constexpr double kLn2 = 0.69314718055994531;
    // log2(ln|z|) = log2(ln(|z|^2) / 2) = log2(ln(|z|^2)) - 1; a normSquared above the largest
    // double (never handed over) would be read as its bits say.
    const double lnNorm = QuickLog2(normSquared) * kLn2;
    return static_cast<float>(steps + 2.0 - QuickLog2(lnNorm));
}

} // namespace zentrova

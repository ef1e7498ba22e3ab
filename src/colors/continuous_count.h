#pragma once
// The normalised escape count: a continuous count from a point's whole count and the end of its
// orbit, so that colours run smoothly across the bands of whole counts.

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
float ContinuousCount(std::int32_t count, std::int32_t extraSteps, double normSquared);

} // namespace zentrova

#pragma once
// What a point's continuous escape count needs beyond its whole count: the kernel runs an
// escaped point a few steps past the bailout, in the same x87 precision, until |z| is large.
// The normalised count itself is a colouring matter (colors/continuous_count.h).

#include <cstdint>

namespace zentrova {

// An escaped point runs on until |z|^2 exceeds this, so that the normalised count is smooth
// across the bands of whole counts whatever the bailout (the error of the approximation
// |z_{k+1}| ~ |z_k|^2 it rests on falls with 1/|z|^2) ...
inline constexpr double kFinishNormSquared = 65536.0;
// ... or until it has run this many extra steps: about four with bailout 4, more only for the
// rare points that leave slowly (next to the tip at -2, or with bailout 1), whose cost this
// bounds.
inline constexpr std::uint16_t kMostExtraSteps = 64;

// The end of a point's orbit: |z|^2 after its extra steps (rounded to double, at most the
// largest double) and how many those were; normSquared is 0 for a point whose count is the
// limit, which is painted as not escaping.
struct EscapeFinish {
    double normSquared = 0.0;
    std::int32_t extraSteps = 0;

    bool operator==(const EscapeFinish&) const = default;
};

} // namespace zentrova

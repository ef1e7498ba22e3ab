#pragma once
// The x87 kernel, two points interleaved, that stops a point as soon as its working values
// repeat: such a point can never escape, and its count is the limit, as the full run would give.

#include "engine/count_path.h"
#include "engine/x87_loops.h"

#include <cstdint>

namespace zentrova {

// counts[i] := EscapeCount(re[i], im[i], limits), two points at a time, with exact periodicity.
PathReport CountX87Periodic(std::span<const double> re, std::span<const double> im,
                            KernelLimits limits, std::span<std::int16_t> counts);

// How a point's run ended: its down-counter and whether its state was seen to repeat.
struct RunEnd {
    std::uint16_t n = 0;
    bool repeated = false;
};

// Runs one point on from `orbit`, whose counter stands at `n` (1..maxIter, `done` = maxIter - n
// iterations behind it), to its end, looking for a repeated state in windows of growing
// length at growing intervals. For maxIter >= 1. The count is maxIter - n, or maxIter when
// the state repeated.
RunEnd RunPeriodicFrom(Orbit& orbit, double re, double im, double bailout, std::int16_t maxIter,
                       std::uint16_t n);

} // namespace zentrova

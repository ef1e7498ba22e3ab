#pragma once
// The x87 kernel, two points interleaved, that stops a point as soon as its working values
// repeat: such a point can never escape, and its count is the limit, as the full run would give.

#include "engine/count_path.h"

#include <cstdint>

namespace zentrova {

// counts[i] := KernelCount(re[i], im[i], job.kind, job.limits), two points at a time, with exact
// periodicity.
PathReport CountX87Periodic(std::span<const double> re, std::span<const double> im,
                            const KernelJob& job, std::span<std::int16_t> counts,
                            std::span<EscapeFinish> finishes);

} // namespace zentrova

#pragma once
// The x87 kernel as batch paths: one point at a time (the plain kernel itself) and two points
// interleaved.

#include "engine/count_path.h"

namespace zentrova {

// counts[i] := KernelCount(re[i], im[i], job.kind, job.limits), one call per point.
PathReport CountX87Single(std::span<const double> re, std::span<const double> im,
                          const KernelJob& job, std::span<std::int16_t> counts,
                          std::span<EscapeFinish> finishes);

// The same through KernelCountPair, two points at a time; an odd last one alone.
PathReport CountX87Pair(std::span<const double> re, std::span<const double> im,
                        const KernelJob& job, std::span<std::int16_t> counts,
                        std::span<EscapeFinish> finishes);

} // namespace zentrova

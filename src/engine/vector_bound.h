#pragma once
// The vector path: points iterated in double-precision vector lanes, each lane carrying a proven
// bound on its distance from the x87 orbit. A lane whose escape test the bound cannot decide
// is recomputed by the x87 kernel, so every count is the x87 kernel's.

#include "engine/count_path.h"
#include "model/cpu_features.h"

namespace zentrova {

// counts[i] := KernelCount(re[i], im[i], job.kind, job.limits): lanes of 2 (SSE2), 4 (AVX2) or
// 8 (AVX-512F) doubles, undecided points through the x87 kernel with exact periodicity.
PathReport CountVectorSse2(std::span<const double> re, std::span<const double> im,
                           const KernelJob& job, std::span<std::int16_t> counts,
                           std::span<EscapeFinish> finishes);
PathReport CountVectorAvx2(std::span<const double> re, std::span<const double> im,
                           const KernelJob& job, std::span<std::int16_t> counts,
                           std::span<EscapeFinish> finishes);
PathReport CountVectorAvx512(std::span<const double> re, std::span<const double> im,
                             const KernelJob& job, std::span<std::int16_t> counts,
                             std::span<EscapeFinish> finishes);

} // namespace zentrova

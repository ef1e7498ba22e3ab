#pragma once
// The normalised escape counts of many points at once, for the drawings' batches of points.

#include "model/escape_finish.h"

#include <cstdint>
#include <span>

namespace zentrova {

// mu[i] = ContinuousCount(counts[i], finishes[i].extraSteps, finishes[i].normSquared) for i
// below the smallest of the three sizes, bit for bit: four points at a time in AVX2 lanes where
// the processor has them (the same operations in the same order, the logarithm table read by
// gathers), one at a time elsewhere.
void ContinuousCounts(std::span<const std::int32_t> counts, std::span<const EscapeFinish> finishes,
                      std::span<float> mu);

// The same one point at a time, whatever the processor: what the lanes must match.
void ContinuousCountsOneByOne(std::span<const std::int32_t> counts,
                              std::span<const EscapeFinish> finishes, std::span<float> mu);

} // namespace zentrova

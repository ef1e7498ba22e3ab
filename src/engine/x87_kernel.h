#pragma once
// The escape-time kernel: z -> z^2 + c iterated in x87 80-bit precision, one point or two
// interleaved, on the one loop every kernel path is built from (x87_loops.h).

#include "engine/kernel_limits.h"

#include <cstdint>

namespace zentrova {

// Round to nearest, 64-bit significand, all exceptions masked; stays in force afterwards.
void SetKernelFpuEnvironment();

// Escape count 1..maxIter of c = re + i*im, iterated in x87 80-bit precision.
std::int16_t EscapeCount(double re, double im, KernelLimits limits);

// out[k] := EscapeCount(re[k], im[k], limits) for k = 0, 1, bit for bit, iterated interleaved.
void EscapeCountPair(const double re[2], const double im[2], KernelLimits limits,
                     std::int16_t out[2]);

} // namespace zentrova

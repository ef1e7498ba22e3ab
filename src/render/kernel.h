#pragma once
// The escape-time kernel: the one place where z -> z^2 + c is iterated.

#include <cstdint>

namespace zentrova {

// The iteration limit and bailout a kernel call reads.
struct KernelLimits {
    std::int16_t maxIter = 0;
    double bailout = 4.0;
};

// Round to nearest, 64-bit significand, all exceptions masked; stays in force afterwards.
void SetKernelFpuEnvironment();

// Escape count 1..maxIter of c = re + i*im, iterated in x87 80-bit precision.
std::int16_t EscapeCount(double re, double im, KernelLimits limits);

// out[k] := EscapeCount(re[k], im[k], limits) for k = 0, 1, bit for bit, iterated interleaved.
void EscapeCountPair(const double re[2], const double im[2], KernelLimits limits,
                     std::int16_t out[2]);

} // namespace zentrova

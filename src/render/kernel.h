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

} // namespace zentrova

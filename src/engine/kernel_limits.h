#pragma once
// The iteration limit and bailout every kernel call reads.

#include <cstdint>

namespace zentrova {

// The iteration limit and bailout a kernel call reads.
struct KernelLimits {
    std::int16_t maxIter = 0;
    double bailout = 4.0;
};

} // namespace zentrova

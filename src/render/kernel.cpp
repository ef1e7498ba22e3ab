#include "render/kernel.h"

#include "model/real.h"

#include <cfenv>

namespace zentrova {

void SetKernelFpuEnvironment() {
#if defined(__x86_64__) || defined(__i386__)
    // x87 control word: all six exceptions masked (0x3F), 64-bit precision (0x300), nearest (0).
    const unsigned short controlWord = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(controlWord));
#endif
    std::fesetround(FE_TONEAREST);
}

std::int16_t EscapeCount(double re, double im, KernelLimits limits) {
    SetKernelFpuEnvironment();
    const Real cRe = re;
    const Real cIm = im;
    const Real bailout = limits.bailout;
    Real p = 0.0L; // x*x
    Real q = 0.0L; // 2*x*y
    Real r = 0.0L; // y*y
    // The counter wraps like the 16-bit register it stands for.
    std::uint16_t n = static_cast<std::uint16_t>(limits.maxIter);
    for (;;) {
        const Real x = (p + cRe) - r;
        p = x * x;
        const Real y = q + cIm;
        q = (x + x) * y;
        r = y * y;
        const Real s = r + p;
        --n;
        if (s > bailout || n == 0)
            break;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(limits.maxIter) - n);
}

} // namespace zentrova

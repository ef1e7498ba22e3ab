#include "engine/x87_kernel.h"

#include "engine/x87_loops.h"
#include "model/real.h"

#include <cfenv>

namespace zentrova {

namespace {

std::int16_t CountOf(KernelLimits limits, std::uint16_t n) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(limits.maxIter) - n);
}

} // namespace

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
    Orbit orbit{0.0L, 0.0L, 0.0L};
    // The counter runs to 0, the end of the run; a limit of 0 or below wraps through 65536.
    const std::uint16_t n =
        IterateTo(orbit, re, im, limits.bailout, static_cast<std::uint16_t>(limits.maxIter), 0);
    return CountOf(limits, n);
}

void EscapeCountPair(const double re[2], const double im[2], KernelLimits limits,
                     std::int16_t out[2]) {
    SetKernelFpuEnvironment();
    Orbit orbits[2]{};
    bool aOut = false;
    bool bOut = false;
    const std::uint16_t n = IteratePairTo(
        orbits, re, im, limits.bailout, static_cast<std::uint16_t>(limits.maxIter), 0, aOut, bOut);
    // The point still running, if any, goes on alone from where it stands.
    std::uint16_t na = n;
    std::uint16_t nb = n;
    if (n != 0 && !aOut)
        na = IterateTo(orbits[0], re[0], im[0], limits.bailout, n, 0);
    else if (n != 0 && !bOut)
        nb = IterateTo(orbits[1], re[1], im[1], limits.bailout, n, 0);
    out[0] = CountOf(limits, na);
    out[1] = CountOf(limits, nb);
}

} // namespace zentrova

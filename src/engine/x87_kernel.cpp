#include "engine/x87_kernel.h"

#include "engine/x87_loops.h"
#include "model/real.h"

#include <cfenv>

namespace zentrova {

namespace {

std::int16_t CountOf(KernelLimits limits, std::uint16_t n) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(limits.maxIter) - n);
}

// One point from `orbit` with c = cRe + i*cIm; the counter runs to 0, the end of the run (a
// limit of 0 or below wraps through 65536). Its finish goes to `finish` unless that is null.
// The environment is set.
std::int16_t CountFrom(Orbit orbit, double cRe, double cIm, KernelLimits limits,
                       EscapeFinish* finish = nullptr) {
    const std::uint16_t n =
        IterateTo(orbit, cRe, cIm, limits.bailout, static_cast<std::uint16_t>(limits.maxIter), 0);
    if (finish)
        *finish = FinishOf(orbit, cRe, cIm, n);
    return CountOf(limits, n);
}

// Two points from `orbits` with their c in cRe, cIm, interleaved; then the one still running,
// if any, alone from where it stands. The environment is set.
void PairFrom(Orbit orbits[2], const double cRe[2], const double cIm[2], KernelLimits limits,
              std::int16_t out[2], EscapeFinish* finish = nullptr) {
    bool aOut = false;
    bool bOut = false;
    const std::uint16_t n =
        IteratePairTo(orbits, cRe, cIm, limits.bailout, static_cast<std::uint16_t>(limits.maxIter),
                      0, aOut, bOut);
    std::uint16_t na = n;
    std::uint16_t nb = n;
    if (n != 0 && !aOut)
        na = IterateTo(orbits[0], cRe[0], cIm[0], limits.bailout, n, 0);
    else if (n != 0 && !bOut)
        nb = IterateTo(orbits[1], cRe[1], cIm[1], limits.bailout, n, 0);
    out[0] = CountOf(limits, na);
    out[1] = CountOf(limits, nb);
    if (finish) {
        finish[0] = FinishOf(orbits[0], cRe[0], cIm[0], na);
        finish[1] = FinishOf(orbits[1], cRe[1], cIm[1], nb);
    }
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
    return CountFrom(Orbit{0.0L, 0.0L, 0.0L}, re, im, limits);
}

std::int16_t JuliaCount(double re, double im, double seedRe, double seedIm, KernelLimits limits) {
    SetKernelFpuEnvironment(); // before the start values are rounded
    return CountFrom(OrbitOf(re, im), seedRe, seedIm, limits);
}

std::int16_t KernelCount(double re, double im, const FractalKind& kind, KernelLimits limits) {
    return kind.julia ? JuliaCount(re, im, kind.seedRe, kind.seedIm, limits)
                      : EscapeCount(re, im, limits);
}

void EscapeCountPair(const double re[2], const double im[2], KernelLimits limits,
                     std::int16_t out[2]) {
    SetKernelFpuEnvironment();
    Orbit orbits[2]{};
    PairFrom(orbits, re, im, limits, out);
}

std::int16_t KernelCount(double re, double im, const FractalKind& kind, KernelLimits limits,
                         EscapeFinish& finish) {
    SetKernelFpuEnvironment();
    if (kind.julia)
        return CountFrom(OrbitOf(re, im), kind.seedRe, kind.seedIm, limits, &finish);
    return CountFrom(Orbit{}, re, im, limits, &finish);
}

void KernelCountPair(const double re[2], const double im[2], const FractalKind& kind,
                     KernelLimits limits, std::int16_t out[2], EscapeFinish* finish) {
    SetKernelFpuEnvironment();
    if (!kind.julia) {
        Orbit orbits[2]{};
        PairFrom(orbits, re, im, limits, out, finish);
        return;
    }
    Orbit orbits[2] = {OrbitOf(re[0], im[0]), OrbitOf(re[1], im[1])};
    const double cRe[2] = {kind.seedRe, kind.seedRe};
    const double cIm[2] = {kind.seedIm, kind.seedIm};
    PairFrom(orbits, cRe, cIm, limits, out, finish);
}

} // namespace zentrova

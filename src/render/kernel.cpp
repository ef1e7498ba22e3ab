#include "render/kernel.h"

#include "model/real.h"

#include <cfenv>

namespace zentrova {

namespace {

// The working values of one point between iterations: x*x, 2*x*y and y*y of the current z.
struct Orbit {
    Real p;
    Real q;
    Real r;
};

// Iterates one point from `orbit` with the down-counter at `n` until |z|^2 > bailout (never for
// NaN) or the counter reaches 0; returns the counter. The counter wraps like the 16-bit
// register it stands for.
[[gnu::always_inline]] inline std::uint16_t Iterate(Orbit& orbit, Real cRe, Real cIm, Real bailout,
                                                    std::uint16_t n) {
    Real p = orbit.p;
    Real q = orbit.q;
    Real r = orbit.r;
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
    orbit = {p, q, r};
    return n;
}

#if !defined(__x86_64__)
#error "the interleaved kernel loop is written for the x87 unit of x86-64"
#endif
// The loop stores the orbits by offset: three 16-byte extended values each.
static_assert(sizeof(Real) == 16 && sizeof(Orbit) == 3 * sizeof(Real));

// Iterates points a (re[0], im[0]) and b (re[1], im[1]) from zero together, both counting down
// one shared counter from `n`, until either escapes or the counter reaches 0. Returns the
// counter, sets aOut/bOut to whether each escaped on the last iteration and leaves the working
// values in orbits[0] and orbits[1]. Each point's operations are exactly those of Iterate, in
// its order.
//
// g++ cannot fit the two orbits into the eight x87 registers by itself and spills 80-bit
// values inside the loop, so the loop is written by hand: P, Q, R of both points and the
// bailout stay in registers, re and im are added straight from memory as doubles (widening
// a double is exact) and one register is left for the temporaries. The comments show the
// stack from st(0) down.
std::uint16_t IteratePair(Orbit orbits[2], const double re[2], const double im[2], double bailout,
                          std::uint16_t n, bool& aOut, bool& bOut) {
    unsigned char aEscaped;
    unsigned char bEscaped;
    __asm__("fldl   %[bail]\n\t" // B
            "fldz\n\t"
            "fldz\n\t"
            "fldz\n\t"
            "fldz\n\t"
            "fldz\n\t"
            "fldz\n" // Pa Qa Ra Pb Qb Rb B, all zero
            "1:\n\t"
            // Point a.
            "faddl  (%[re])\n\t"       // Pa+re Qa Ra
            "fsub   %%st(2), %%st\n\t" // x Qa Ra              x = (Pa + re) - Ra
            "fst    %%st(2)\n\t"       // x Qa x
            "fmul   %%st, %%st\n\t"    // Pa' Qa x             Pa' = x * x
            "fxch   %%st(1)\n\t"       // Qa Pa' x
            "faddl  (%[im])\n\t"       // y Pa' x              y = Qa + im
            "fxch   %%st(2)\n\t"       // x Pa' y
            "fadd   %%st, %%st\n\t"    // 2x Pa' y             x + x
            "fmul   %%st(2), %%st\n\t" // Qa' Pa' y            Qa' = (x + x) * y
            "fxch   %%st(2)\n\t"       // y Pa' Qa'
            "fmul   %%st, %%st\n\t"    // Ra' Pa' Qa' Pb Qb Rb B   Ra' = y * y
            "fld    %%st\n\t"
            "fadd   %%st(2), %%st\n\t" // S Ra' Pa' Qa' Pb Qb Rb B   S = Ra' + Pa'
            "fcomip %%st(7), %%st\n\t" // pops S
            "seta   %[aEsc]\n\t"       // S > B; false for NaN
            // Point b, the same operations on its own registers.
            "fxch   %%st(3)\n\t" // Pb Pa' Qa' Ra' Qb Rb B
            "faddl  8(%[re])\n\t"
            "fsub   %%st(5), %%st\n\t" // x Pa' Qa' Ra' Qb Rb B
            "fst    %%st(5)\n\t"       // x Pa' Qa' Ra' Qb x B
            "fmul   %%st, %%st\n\t"    // Pb' Pa' Qa' Ra' Qb x B
            "fxch   %%st(4)\n\t"       // Qb Pa' Qa' Ra' Pb' x B
            "faddl  8(%[im])\n\t"      // y Pa' Qa' Ra' Pb' x B
            "fxch   %%st(5)\n\t"       // x Pa' Qa' Ra' Pb' y B
            "fadd   %%st, %%st\n\t"
            "fmul   %%st(5), %%st\n\t" // Qb' Pa' Qa' Ra' Pb' y B
            "fxch   %%st(5)\n\t"       // y Pa' Qa' Ra' Pb' Qb' B
            "fmul   %%st, %%st\n\t"    // Rb' Pa' Qa' Ra' Pb' Qb' B
            "fld    %%st\n\t"
            "fadd   %%st(5), %%st\n\t" // S Rb' Pa' Qa' Ra' Pb' Qb' B
            "fcomip %%st(7), %%st\n\t"
            "seta   %[bEsc]\n\t"
            // Back to the order at the top of the loop.
            "fxch   %%st(5)\n\t"  // Qb' Pa' Qa' Ra' Pb' Rb' B
            "fxch   %%st(4)\n\t"  // Pb' Pa' Qa' Ra' Qb' Rb' B
            "fxch   %%st(3)\n\t"  // Ra' Pa' Qa' Pb' Qb' Rb' B
            "fxch   %%st(2)\n\t"  // Qa' Pa' Ra' Pb' Qb' Rb' B
            "fxch   %%st(1)\n\t"  // Pa' Qa' Ra' Pb' Qb' Rb' B
            "sub    $1, %[n]\n\t" // 16 bits, wrapping like Iterate's counter
            "jz     2f\n\t"
            "test   %[aEsc], %[aEsc]\n\t"
            "jnz    2f\n\t"
            "test   %[bEsc], %[bEsc]\n\t"
            "jz     1b\n"
            "2:\n\t"
            "fstpt  (%[orbits])\n\t" // Pa
            "fstpt  16(%[orbits])\n\t"
            "fstpt  32(%[orbits])\n\t"
            "fstpt  48(%[orbits])\n\t" // Pb
            "fstpt  64(%[orbits])\n\t"
            "fstpt  80(%[orbits])\n\t"
            "fstp   %%st"
            : [n] "+r"(n), [aEsc] "=&q"(aEscaped), [bEsc] "=&q"(bEscaped)
            : [re] "r"(re), [im] "r"(im), [orbits] "r"(orbits), [bail] "m"(bailout)
            : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    aOut = aEscaped != 0;
    bOut = bEscaped != 0;
    return n;
}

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
    const std::uint16_t n =
        Iterate(orbit, re, im, limits.bailout, static_cast<std::uint16_t>(limits.maxIter));
    return CountOf(limits, n);
}

void EscapeCountPair(const double re[2], const double im[2], KernelLimits limits,
                     std::int16_t out[2]) {
    SetKernelFpuEnvironment();
    Orbit orbits[2]; // written by IteratePair
    bool aOut = false;
    bool bOut = false;
    const std::uint16_t n = IteratePair(orbits, re, im, limits.bailout,
                                        static_cast<std::uint16_t>(limits.maxIter), aOut, bOut);
    // The point still running, if any, goes on alone from where it stands.
    std::uint16_t na = n;
    std::uint16_t nb = n;
    if (n != 0 && !aOut)
        na = Iterate(orbits[0], re[0], im[0], limits.bailout, n);
    else if (n != 0 && !bOut)
        nb = Iterate(orbits[1], re[1], im[1], limits.bailout, n);
    out[0] = CountOf(limits, na);
    out[1] = CountOf(limits, nb);
}

} // namespace zentrova

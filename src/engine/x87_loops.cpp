#include "engine/x87_loops.h"

namespace zentrova {

#if !defined(__x86_64__)
#error "the interleaved kernel loop is written for the x87 unit of x86-64"
#endif
// The pair loop loads and stores the orbits by offset: three 16-byte extended values each.
static_assert(sizeof(Real) == 16 && sizeof(Orbit) == 3 * sizeof(Real));

namespace {

// One run of the checking loop: stops on an escape, at `stop`, or when x*x equals the saved
// one (or is NaN), setting `candidate`; the caller compares the rest. The stack, from st(0):
// P Q R, the saved P, the bailout; re and im are added from memory as doubles.
std::uint16_t CheckRun(Orbit& orbit, const double* re, const double* im, double bailout,
                       const Real* savedP, std::uint16_t n, std::uint16_t stop, bool& candidate) {
    unsigned char escaped;
    unsigned char match = 0;
    __asm__("fldl   %[bail]\n\t"
            "fldt   (%[saved])\n\t"
            "fldt   32(%[orbit])\n\t"
            "fldt   16(%[orbit])\n\t"
            "fldt   (%[orbit])\n" // P Q R sP B
            "1:\n\t"
            "faddl  (%[re])\n\t"       // P+re Q R
            "fsub   %%st(2), %%st\n\t" // x Q R
            "fst    %%st(2)\n\t"       // x Q x
            "fmul   %%st, %%st\n\t"    // P' Q x
            "fxch   %%st(1)\n\t"       // Q P' x
            "faddl  (%[im])\n\t"       // y P' x
            "fxch   %%st(2)\n\t"       // x P' y
            "fadd   %%st, %%st\n\t"    // 2x P' y
            "fmul   %%st(2), %%st\n\t" // Q' P' y
            "fxch   %%st(2)\n\t"       // y P' Q'
            "fmul   %%st, %%st\n\t"    // R' P' Q' sP B
            "fld    %%st\n\t"
            "fadd   %%st(2), %%st\n\t" // S R' P' Q' sP B
            "fcomip %%st(5), %%st\n\t" // pops S
            "seta   %[esc]\n\t"
            "fxch   %%st(2)\n\t" // Q' P' R'
            "fxch   %%st(1)\n\t" // P' Q' R' sP B
            "sub    $1, %[n]\n\t"
            "cmp    %[stop], %[n]\n\t"
            "je     2f\n\t"
            "test   %[esc], %[esc]\n\t"
            "jnz    2f\n\t"
            "fucomi %%st(3), %%st\n\t" // equal, or unordered: ZF set
            "jne    1b\n\t"
            "movb   $1, %[match]\n"
            "2:\n\t"
            "fstpt  (%[orbit])\n\t"
            "fstpt  16(%[orbit])\n\t"
            "fstpt  32(%[orbit])\n\t"
            "fstp   %%st\n\t"
            "fstp   %%st"
            : [n] "+r"(n), [esc] "=&q"(escaped), [match] "+m"(match)
            : [re] "r"(re), [im] "r"(im), [orbit] "r"(&orbit), [saved] "r"(savedP),
              [bail] "m"(bailout), [stop] "r"(stop)
            : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    candidate = match != 0;
    return n;
}

} // namespace

std::uint16_t IterateChecked(Orbit& orbit, const double& re, const double& im, double bailout,
                             std::uint16_t n, std::uint16_t stop, bool& repeated) {
    const Orbit saved = orbit;
    repeated = false;
    for (;;) {
        bool candidate = false;
        n = CheckRun(orbit, &re, &im, bailout, &saved.p, n, stop, candidate);
        if (!candidate)
            return n;
        if (orbit.p == saved.p && orbit.q == saved.q && orbit.r == saved.r) {
            repeated = true;
            return n;
        }
    }
}

// g++ cannot fit the two orbits into the eight x87 registers by itself and spills 80-bit
// values inside the loop, so the loop is written by hand: P, Q, R of both points and the
// bailout stay in registers, re and im are added straight from memory as doubles (widening
// a double is exact) and one register is left for the temporaries. The comments show the
// stack from st(0) down.
std::uint16_t IteratePairTo(Orbit orbits[2], const double re[2], const double im[2], double bailout,
                            std::uint16_t n, std::uint16_t stop, bool& aEscaped, bool& bEscaped) {
    unsigned char aEsc;
    unsigned char bEsc;
    __asm__(
        "fldl   %[bail]\n\t" // B
        "fldt   80(%[orbits])\n\t"
        "fldt   64(%[orbits])\n\t"
        "fldt   48(%[orbits])\n\t"
        "fldt   32(%[orbits])\n\t"
        "fldt   16(%[orbits])\n\t"
        "fldt   (%[orbits])\n" // Pa Qa Ra Pb Qb Rb B
        // The loop starts 13 bytes past a 64-byte boundary: where it fell depended on the code
        // linked before it, and there, at 0 or 29 past one, a 1e8 view took 7 % longer (its
        // x87 points 28 %) on the machine it was measured on.
        ".p2align 6\n\t"
        ".nops 13\n"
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
        "sub    $1, %[n]\n\t" // 16 bits, wrapping like IterateTo's counter
        "cmp    %[stop], %[n]\n\t"
        "je     2f\n\t"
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
        : [n] "+r"(n), [aEsc] "=&q"(aEsc), [bEsc] "=&q"(bEsc)
        : [re] "r"(re), [im] "r"(im), [orbits] "r"(orbits), [bail] "m"(bailout), [stop] "r"(stop)
        : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    aEscaped = aEsc != 0;
    bEscaped = bEsc != 0;
    return n;
}

} // namespace zentrova

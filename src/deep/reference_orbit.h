#pragma once
// The reference orbit: the centre of a deep view iterated in arbitrary precision and kept in
// 80-bit floats for the perturbation of every pixel. Private to the core (it speaks MPFR).

#include "deep/mp_real.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace zentrova::deep {

struct ReferenceOrbit {
    // Z_0 = 0, Z_1 = C, ... Z_last, rounded from MPFR: the real parts and the imaginary parts
    // in the drawing's (negated) orientation. last is the first n with |Z_n|^2 > bailout, or
    // maxIter when the centre does not escape that soon.
    std::vector<long double> re;
    std::vector<long double> im;
    std::int32_t last = 0;
    bool escaped = false;
};

// Bits the reference needs for pixel steps down to `smallestStep`: enough to hold the centre
// to 2^-96 of a step, so that the reference's own rounding stays far below what the hardware
// floats of the pixels can tell apart, for up to a million iterations.
mpfr_prec_t ReferenceBits(long double smallestStep);

// Iterates Z := Z^2 + C from 0 with C = (cRe, cIm) (cIm negated like the drawing's rows) at
// the precision of cRe, until |Z_n|^2 > bailout or n = maxIter. Returns false, leaving `orbit`
// incomplete, when *cancel becomes true (tested every few thousand iterations).
bool ComputeReferenceOrbit(const MpReal& cRe, const MpReal& cIm, std::int32_t maxIter,
                           double bailout, ReferenceOrbit& orbit, const std::atomic<bool>* cancel);

} // namespace zentrova::deep

#pragma once
// The reference orbit: the centre of a deep view iterated in arbitrary precision and kept in
// 80-bit floats for the perturbation of every pixel. Private to the core (it speaks MPFR).

#include "deep/mp_real.h"
#include "deep/wide_float.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentrova::deep {

// An iterate within a hair of the bailout circle: its index and |Z_n|^2 - bailout, computed in
// MPFR and rounded once. Next to this value the pixels' offsets decide the escape test.
struct NearCircle {
    std::int32_t index = 0;
    long double excess = 0.0L;
};

// Iterates with |excess| up to bailout * kNearCircle are kept as NearCircle; beyond that an
// escape test on Z + dz in hardware floats is as good as the floats of the pixel allow.
inline constexpr long double kNearCircle = 0x1p-16L;

// The reference goes on past its own escape until |Z|^2 exceeds this many bailouts (and 4): a
// pixel beside a reference that escaped just outside the circle may itself stay inside, and it
// can only go on by the reference's later iterates, since going back to Z_0 = 0 there would
// round its offset away.
inline constexpr long double kReferenceOut = 0x1p32L;

struct ReferenceOrbit {
    // Z_0 = 0, Z_1 = C, ... Z_last, rounded from MPFR: the real parts and the imaginary parts
    // in the drawing's (negated) orientation. last is the first n with |Z_n|^2 beyond
    // kReferenceOut times the bailout, or maxIter when the centre does not go that far that
    // soon.
    std::vector<long double> re;
    std::vector<long double> im;
    std::int32_t last = 0;
    bool escaped = false;               // the centre escaped: |Z_n|^2 > bailout (decided in MPFR)
    std::int32_t escapedAt = 0;         // that first n, when escaped
    std::vector<NearCircle> nearCircle; // in increasing index
};

// A reference orbit whose iterates any number of pixel engines share, unchanged.
struct SharedOrbit {
    std::shared_ptr<const std::vector<long double>> re;
    std::shared_ptr<const std::vector<long double>> im;
    std::int32_t last = 0;
    bool escaped = false;
    std::int32_t escapedAt = 0;
    std::vector<NearCircle> nearCircle;
};
SharedOrbit ShareOrbit(ReferenceOrbit&& orbit);

// A shared reference orbit with what it was computed for (see DeepView::PrepareReference).
struct DeepReference {
    std::string realText;
    std::string imagText;
    std::int32_t maxIter = 0;
    double bailout = 0.0;
    mpfr_prec_t bits = 0;
    SharedOrbit orbit;
};

// Bits the reference needs for pixel steps down to `smallestStep`: enough to hold the centre
// to 2^-96 of a step, so that the reference's own rounding stays far below what the hardware
// floats of the pixels can tell apart, for up to a million iterations.
mpfr_prec_t ReferenceBits(long double smallestStep);
mpfr_prec_t ReferenceBits(const WideFloat& smallestStep);

// The share of one orbit in a preparation's progress: *done receives offset + n / divisor, and
// at the end offset + maxIter / divisor; a whole preparation (divisor 1) ends at the index of
// its last iterate.
struct ProgressShare {
    std::int32_t offset = 0;
    std::int32_t divisor = 1;
};

// Iterates Z := Z^2 + C from 0 with C = (cRe, cIm) (cIm negated like the drawing's rows) at
// the precision of cRe, until |Z_n|^2 lies far beyond the bailout (see kReferenceOut) or
// n = maxIter. Returns false, leaving `orbit`
// incomplete, when *cancel becomes true (tested at every iteration). *done, when given, follows
// the number of iterations computed (every 1024 of them, and at the end), as `share` places it.
bool ComputeReferenceOrbit(const MpReal& cRe, const MpReal& cIm, std::int32_t maxIter,
                           double bailout, ReferenceOrbit& orbit, const std::atomic<bool>* cancel,
                           std::atomic<std::int32_t>* done = nullptr, ProgressShare share = {});
// The same from Z_0 = (startRe, startIm) instead of 0 (the centre of a Julia set's view, whose
// c is the seed), at the precision of cRe.
bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, std::int32_t maxIter, double bailout,
                           ReferenceOrbit& orbit, const std::atomic<bool>* cancel,
                           std::atomic<std::int32_t>* done = nullptr, ProgressShare share = {});

} // namespace zentrova::deep

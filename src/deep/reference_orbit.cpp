/*
 * Computes the reference orbit in MPFR and hands it out. ComputeOrbitFrom iterates Z := Z^2 + C at
 * the precision of cRe and rounds each iterate to long double. It also records the iterates close
 * to the bailout circle and the first escape, decided by the sign of the unrounded excess. Both
 * ComputeReferenceOrbit overloads only choose the start point. ShareOrbit moves a finished orbit's
 * arrays into shared const vectors, leaving the argument's vectors moved-from. ReferenceBits turns
 * the smallest pixel step into a precision.
 */
#include "deep/reference_orbit.h"

#include <cmath>

namespace zentrova::deep {

SharedOrbit ShareOrbit(ReferenceOrbit&& orbit) {
    SharedOrbit shared;
    shared.re = std::make_shared<const std::vector<long double>>(std::move(orbit.re));
    shared.im = std::make_shared<const std::vector<long double>>(std::move(orbit.im));
    shared.last = orbit.last;
    shared.escaped = orbit.escaped;
    shared.escapedAt = orbit.escapedAt;
    shared.nearCircle = std::move(orbit.nearCircle);
    return shared;
}

// The bits reaching the step's magnitude plus 96: a step of 2^-100 gives ceil(100) + 96 = 196
// bits, and any step of 1 or more clamps to 0 + 96.
mpfr_prec_t ReferenceBits(long double smallestStep) {
    const long double bits = std::ceil(-std::log2(std::fabs(smallestStep)));
    return static_cast<mpfr_prec_t>(std::fmax(bits, 0.0L)) + 96;
}

mpfr_prec_t ReferenceBits(const WideFloat& smallestStep) {
    // -log2 |m 2^e| = -e - log2 |m|, with log2 |m| in [-1, 0).
    const long double bits = std::ceil(-std::log2(std::fabs(smallestStep.Mantissa())) -
                                       static_cast<long double>(smallestStep.Exponent()));
    return static_cast<mpfr_prec_t>(std::fmax(bits, 0.0L)) + 96;
}

namespace {

// Z := Z^2 + C from Z_0 = (*startRe, *startIm), or from 0 when they are null.
bool ComputeOrbitFrom(const MpReal* startRe, const MpReal* startIm, const MpReal& cRe,
                      const MpReal& cIm, std::int32_t maxIter, double bailout,
                      ReferenceOrbit& orbit, const std::atomic<bool>* cancel,
                      std::atomic<std::int32_t>* done, ProgressShare share) {
    const mpfr_prec_t bits = cRe.Precision();
    MpReal x(bits); // Z = x + i y
    MpReal y(bits);
    // excess is wider than the squares so that its sign, which decides the escape, comes from a
    // sum that rounds little.
    MpReal xx(2 * bits); // x^2 and y^2, exact
    MpReal yy(2 * bits);
    MpReal xy(bits);
    MpReal excess(2 * bits + 64); // |Z|^2 - bailout
    mpfr_set_zero(x.get(), 1);
    mpfr_set_zero(y.get(), 1);
    mpfr_set_zero(xx.get(), 1);
    mpfr_set_zero(yy.get(), 1);
    if (startRe != nullptr) {
        mpfr_set(x.get(), startRe->get(), MPFR_RNDN);
        mpfr_set(y.get(), startIm->get(), MPFR_RNDN);
        mpfr_sqr(xx.get(), x.get(), MPFR_RNDN);
        mpfr_sqr(yy.get(), y.get(), MPFR_RNDN);
    }

    orbit.re.assign(1, mpfr_get_ld(x.get(), MPFR_RNDN));
    orbit.im.assign(1, mpfr_get_ld(y.get(), MPFR_RNDN));
    // Room for the whole orbit at once (growing would copy it and hold both copies); only the
    // pages the iterates reach take memory.
    orbit.re.reserve(static_cast<std::size_t>(maxIter) + 1);
    orbit.im.reserve(static_cast<std::size_t>(maxIter) + 1);
    orbit.nearCircle.clear();
    orbit.escaped = false;
    orbit.escapedAt = 0;
    // With bailout 4, out is 2^32 * 4 = 2^34, and nearCircle is 2^-16 * 4 = 2^-14.
    const long double out = kReferenceOut * std::fmax(static_cast<long double>(bailout), 4.0L);
    const long double nearCircle = kNearCircle * static_cast<long double>(bailout);
    for (std::int32_t n = 1; n <= maxIter; ++n) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return false;
        // Progress is published only every 1024 iterations.
        if ((n & 1023) == 0 && done != nullptr)
            done->store(share.offset + n / share.divisor, std::memory_order_relaxed);
        // x' = x^2 - y^2 + Re C, y' = 2xy + Im C.
        mpfr_mul(xy.get(), x.get(), y.get(), MPFR_RNDN);
        mpfr_sub(x.get(), xx.get(), yy.get(), MPFR_RNDN);
        mpfr_add(x.get(), x.get(), cRe.get(), MPFR_RNDN);
        mpfr_mul_2ui(y.get(), xy.get(), 1, MPFR_RNDN);
        mpfr_add(y.get(), y.get(), cIm.get(), MPFR_RNDN);
        // The new squares serve both the excess test now and x' in the next iteration.
        mpfr_sqr(xx.get(), x.get(), MPFR_RNDN);
        mpfr_sqr(yy.get(), y.get(), MPFR_RNDN);
        mpfr_add(excess.get(), xx.get(), yy.get(), MPFR_RNDN);
        mpfr_sub_d(excess.get(), excess.get(), bailout, MPFR_RNDN);
        orbit.re.push_back(mpfr_get_ld(x.get(), MPFR_RNDN));
        orbit.im.push_back(mpfr_get_ld(y.get(), MPFR_RNDN));
        orbit.last = n;
        const long double rounded = mpfr_get_ld(excess.get(), MPFR_RNDN);
        if (std::fabs(rounded) <= nearCircle)
            orbit.nearCircle.push_back({n, rounded});
        // Only the first escape is recorded; the loop then goes on past it.
        if (!orbit.escaped && mpfr_sgn(excess.get()) > 0) {
            orbit.escaped = true;
            orbit.escapedAt = n;
        }
        // The loop stops early only after an escape, once the rounded excess passes out; otherwise
        // it runs to maxIter.
        if (orbit.escaped && rounded > out)
            break;
    }
    // With offset 1000, divisor 4 and maxIter 4000, the final progress is 2000; with divisor 1 it
    // is the last index reached.
    if (done != nullptr)
        done->store(share.divisor == 1 ? orbit.last : share.offset + maxIter / share.divisor,
                    std::memory_order_relaxed);
    return true;
}

} // namespace

bool ComputeReferenceOrbit(const MpReal& cRe, const MpReal& cIm, std::int32_t maxIter,
                           double bailout, ReferenceOrbit& orbit, const std::atomic<bool>* cancel,
                           std::atomic<std::int32_t>* done, ProgressShare share) {
    return ComputeOrbitFrom(nullptr, nullptr, cRe, cIm, maxIter, bailout, orbit, cancel, done,
                            share);
}

bool ComputeReferenceOrbit(const MpReal& startRe, const MpReal& startIm, const MpReal& cRe,
                           const MpReal& cIm, std::int32_t maxIter, double bailout,
                           ReferenceOrbit& orbit, const std::atomic<bool>* cancel,
                           std::atomic<std::int32_t>* done, ProgressShare share) {
    return ComputeOrbitFrom(&startRe, &startIm, cRe, cIm, maxIter, bailout, orbit, cancel, done,
                            share);
}

} // namespace zentrova::deep

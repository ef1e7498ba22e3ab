/*
 * Computes reference escape counts for Deep Zoom views by iterating every pixel directly in MPFR,
 * and puts DeepView's counts beside them. GroundTruthCounts turns the view's wide steps and centre
 * texts into MPFR numbers carrying 64 bits more than ReferenceBits gives, then runs z := z^2 + c
 * per pixel. RobustGroundTruth runs it twice, the second time a millionth of a pixel off, and
 * marks the pixels whose counts match as robust. DeepCounts and AllPixels both list pixels row by
 * row, so WrongRobustPixels can compare the two vectors index for index.
 */
#include "deep_ground_truth.h"

#include "deep/deep_depth.h"
#include "deep/mp_text.h"
#include "deep/reference_orbit.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace zentrova::deep::testing {

// Row-by-row order gives pixel (px, py) the index py * width + px; WrongRobustPixels reverses this
// to print coordinates.
std::vector<DeepPixel> AllPixels(const DeepViewParams& p) {
    std::vector<DeepPixel> pixels;
    for (int py = 0; py < p.height; ++py)
        for (int px = 0; px < p.width; ++px)
            pixels.push_back({px, py});
    return pixels;
}

std::vector<std::int32_t> GroundTruthCounts(const DeepViewParams& p) {
    return GroundTruthCounts(p, AllPixels(p));
}

std::vector<std::int32_t> GroundTruthCounts(const DeepViewParams& p,
                                            const std::vector<DeepPixel>& pixels, long double shift,
                                            std::vector<EscapeFinish>* finishes) {
    const DeepWideSteps steps = DeepStepsOf(p);
    if (!steps.ok)
        throw std::invalid_argument("bad magnitude");
    // The precision follows the smaller step magnitude; a zero real step is left out, since fmin
    // would otherwise make the smallest step zero.
    WideFloat smallest = fabs(steps.im);
    if (!steps.re.IsZero())
        smallest = fmin(smallest, fabs(steps.re));
    // 64 bits more than the reference orbit gets, so no rounding of ours decides a count.
    const mpfr_prec_t bits = ReferenceBits(smallest) + 64;
    // Sets mantissa times 2^exponent in MPFR, so steps beyond a double's or long double's range
    // still arrive whole.
    auto setStep = [](MpReal& to, const WideFloat& step) {
        mpfr_set_ld(to.get(), step.Mantissa(), MPFR_RNDN);
        mpfr_mul_2si(to.get(), to.get(), step.Exponent(), MPFR_RNDN);
    };
    std::optional<MpReal> cRe = ReadMpRealAnyExponent(p.realText, bits, nullptr);
    std::optional<MpReal> cIm = ReadMpRealAnyExponent(p.imagText, bits, nullptr);
    if (!cRe || !cIm)
        throw std::invalid_argument("bad centre text");
    // Negated to match the drawing's orientation; the seed below is negated the same way.
    mpfr_neg(cIm->get(), cIm->get(), MPFR_RNDN);
    std::optional<MpReal> seedRe, seedIm;
    if (p.julia) {
        seedRe = ReadMpRealAnyExponent(p.seedReText, bits, nullptr);
        seedIm = ReadMpRealAnyExponent(p.seedImText, bits, nullptr);
        if (!seedRe || !seedIm)
            throw std::invalid_argument("bad seed text");
        mpfr_neg(seedIm->get(), seedIm->get(), MPFR_RNDN);
    }

    MpReal pRe(bits), pIm(bits), x(bits), y(bits), xx(bits), yy(bits), t(bits), limit(bits);
    // Escape needs |z|^2 strictly above the bailout, so a point landing exactly on it keeps
    // iterating.
    mpfr_set_d(limit.get(), p.bailout, MPFR_RNDN);
    std::vector<std::int32_t> counts;
    counts.reserve(pixels.size());
    if (finishes != nullptr)
        finishes->clear();
    // One step z := z^2 + c; xx and yy hold the squares of the current x and y before and
    // after, t receives |z|^2.
    const auto step = [&] {
        // y is updated first because 2xy needs the old x; x then uses xx and yy, which still hold
        // the old squares, so xx and yy must be correct before the first step.
        mpfr_mul(y.get(), y.get(), x.get(), MPFR_RNDN);
        mpfr_mul_2ui(y.get(), y.get(), 1, MPFR_RNDN);
        mpfr_add(y.get(), y.get(), pIm.get(), MPFR_RNDN);
        mpfr_sub(x.get(), xx.get(), yy.get(), MPFR_RNDN);
        mpfr_add(x.get(), x.get(), pRe.get(), MPFR_RNDN);
        mpfr_sqr(xx.get(), x.get(), MPFR_RNDN);
        mpfr_sqr(yy.get(), y.get(), MPFR_RNDN);
        mpfr_add(t.get(), xx.get(), yy.get(), MPFR_RNDN);
    };
    for (const DeepPixel& pixel : pixels) {
        const int px = pixel.x;
        const int py = pixel.y;
        {
            // c = C + (x - w/2) StepRe etc., the products exact at this precision.
            mpfr_set_ld(t.get(), px - p.width / 2.0L + shift, MPFR_RNDN);
            setStep(pRe, steps.re);
            mpfr_mul(pRe.get(), pRe.get(), t.get(), MPFR_RNDN);
            mpfr_add(pRe.get(), pRe.get(), cRe->get(), MPFR_RNDN);
            mpfr_set_ld(t.get(), py - p.height / 2.0L + shift, MPFR_RNDN);
            setStep(pIm, steps.im);
            mpfr_mul(pIm.get(), pIm.get(), t.get(), MPFR_RNDN);
            mpfr_add(pIm.get(), pIm.get(), cIm->get(), MPFR_RNDN);

            // Mandelbrot starts at z_0 = 0, so the squares start at zero too.
            mpfr_set_zero(x.get(), 1);
            mpfr_set_zero(y.get(), 1);
            mpfr_set_zero(xx.get(), 1);
            mpfr_set_zero(yy.get(), 1);
            if (p.julia) {
                // z_0 = the pixel's point, c = the seed.
                mpfr_swap(x.get(), pRe.get());
                mpfr_swap(y.get(), pIm.get());
                mpfr_set(pRe.get(), seedRe->get(), MPFR_RNDN);
                mpfr_set(pIm.get(), seedIm->get(), MPFR_RNDN);
                mpfr_sqr(xx.get(), x.get(), MPFR_RNDN);
                mpfr_sqr(yy.get(), y.get(), MPFR_RNDN);
            }
            // A pixel escaping on the first step counts 1; one that never escapes keeps maxIter,
            // so an escape exactly at step maxIter also reads as maxIter.
            std::int32_t count = p.maxIter;
            for (std::int32_t k = 1; k <= p.maxIter; ++k) {
                step();
                if (mpfr_greater_p(t.get(), limit.get())) {
                    count = k;
                    break;
                }
            }
            counts.push_back(count);
            if (finishes != nullptr) {
                EscapeFinish finish;
                // Only escaped pixels get a finish; t still holds |z|^2 from the escaping step,
                // and stepping goes on from there.
                if (count < p.maxIter) {
                    while (mpfr_cmp_d(t.get(), kFinishNormSquared) <= 0 &&
                           finish.extraSteps < kMostExtraSteps) {
                        step();
                        ++finish.extraSteps;
                    }
                    finish.normSquared = mpfr_get_d(t.get(), MPFR_RNDN);
                }
                finishes->push_back(finish);
            }
        }
    }
    return counts;
}

int RobustTruth::RobustCount() const {
    return static_cast<int>(std::count(robust.begin(), robust.end(), true));
}

RobustTruth RobustGroundTruth(const DeepViewParams& p) {
    const std::vector<DeepPixel> pixels = AllPixels(p);
    RobustTruth truth;
    truth.counts = GroundTruthCounts(p, pixels);
    // A shift of 1e-6 moves every point right and down by a millionth of a pixel; counts that
    // change are left to rounding and are not required to match.
    const std::vector<std::int32_t> shifted = GroundTruthCounts(p, pixels, 1e-6L);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        truth.robust.push_back(truth.counts[i] == shifted[i]);
    return truth;
}

int WrongRobustPixels(const DeepViewParams& p, const RobustTruth& truth,
                      const std::vector<std::int32_t>& counts) {
    int wrong = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Mismatches at non-robust pixels are ignored and never counted.
        if (!truth.robust[i] || counts[i] == truth.counts[i])
            continue;
        // Only the first five mismatches are printed; every one is still counted.
        if (wrong < 5)
            std::cout << "  pixel " << i % static_cast<std::size_t>(p.width) << ", "
                      << i / static_cast<std::size_t>(p.width) << ": " << counts[i]
                      << " instead of " << truth.counts[i] << "\n";
        ++wrong;
    }
    return wrong;
}

std::vector<std::int32_t> DeepCounts(const DeepViewParams& p, DeepStats* stats) {
    const DeepPrepared prepared = DeepView::Prepare(p);
    // Throws so a failed preparation stops the test instead of yielding counts from no view.
    if (!prepared.view)
        throw std::invalid_argument("deep view not prepared");
    const std::vector<DeepPixel> pixels = AllPixels(p);
    std::vector<std::int32_t> counts(pixels.size());
    prepared.view->Count(pixels, counts, stats);
    return counts;
}

} // namespace zentrova::deep::testing

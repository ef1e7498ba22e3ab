#include "deep/deep_view.h"

#include "deep/deep_depth.h"
#include "deep/mp_text.h"
#include "deep/perturbation.h"
#include "deep/reference_orbit.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <optional>

namespace zentrova::deep {

namespace {

// Below this pixel step doubles are never used for the pixels: a difference of 1e-140 squared
// is still a normal double, and double's exponent range leaves no such room for the squares
// and the skipping tables' products of deeper views (see docs/deep_zoom.md).
constexpr long double kDoubleStepLimit = 1e-140L;
// Below this pixel step (about 1e-4816) the pixels use wide floats: 80-bit floats hold such
// differences, but their squares and the skipping tables' products run out of exponent.
constexpr long double kWideStepLimit = 0x1p-16000L;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

DeepPrepared Failure(DeepViewError error, int errorPos = 0) {
    return DeepPrepared{nullptr, error, errorPos};
}

} // namespace

DeepView::DeepView(std::unique_ptr<PixelEngine> engine, std::int32_t maxIter,
                   const DeepViewInfo& info)
    : m_engine(std::move(engine)), m_maxIter(maxIter), m_info(info) {}

DeepView::~DeepView() = default;

DeepPrepared DeepView::Prepare(const DeepViewParams& p, const std::atomic<bool>* cancel,
                               std::atomic<std::int32_t>* referenceDone) {
    if (p.maxIter < 1 || p.maxIter > kDeepMaxIter)
        return Failure(DeepViewError::BadLimit);
    const DeepWideSteps steps = DeepStepsOf(p);
    if (!steps.ok)
        return Failure(DeepViewError::BadView, steps.errorPos);
    if (p.width < 1 || p.height < 1 || !isfinite(steps.re) || !isfinite(steps.im) ||
        steps.im.IsZero())
        return Failure(DeepViewError::BadView);
    WideFloat smallest = fabs(steps.im);
    if (!steps.re.IsZero())
        smallest = fmin(smallest, fabs(steps.re));

    // The centre at the reference's precision, or at the text's if that holds more digits.
    const mpfr_prec_t referenceBits = ReferenceBits(smallest);
    const std::size_t longest = std::max(p.realText.size(), p.imagText.size());
    const mpfr_prec_t bits =
        std::max<mpfr_prec_t>(referenceBits, static_cast<mpfr_prec_t>(4 * longest + 64));
    int errorPos = 0;
    std::optional<MpReal> cRe = ReadMpRealAnyExponent(p.realText, bits, &errorPos);
    if (!cRe)
        return Failure(DeepViewError::RealPart, errorPos);
    std::optional<MpReal> cIm = ReadMpRealAnyExponent(p.imagText, bits, &errorPos);
    if (!cIm)
        return Failure(DeepViewError::ImaginaryPart, errorPos);
    mpfr_neg(cIm->get(), cIm->get(), MPFR_RNDN); // the drawing's orientation

    DeepViewInfo info;
    info.referenceBits = static_cast<long>(bits);
    EngineSetup setup;
    setup.maxIter = p.maxIter;
    setup.bailout = p.bailout;
    setup.stepRe = steps.re;
    setup.stepIm = steps.im;
    setup.halfWidth = p.width / 2.0L;
    setup.halfHeight = p.height / 2.0L;
    // Pixels up to 16 beyond every edge (the refinement passes compute a few there).
    const bool wide =
        p.options.floats == DeepOptions::Floats::Wide || smallest < WideFloat(kWideStepLimit);
    if (wide)
        setup.dcMax = WideFloat(setup.halfWidth + 16) * fabs(steps.re) +
                      WideFloat(setup.halfHeight + 16) * fabs(steps.im);
    else
        setup.dcMax = (setup.halfWidth + 16) * std::fabs(steps.re.ToLongDouble()) +
                      (setup.halfHeight + 16) * std::fabs(steps.im.ToLongDouble());
    setup.options = p.options;
    info.extendedFloats =
        p.options.floats != DeepOptions::Floats::Double || smallest < WideFloat(kDoubleStepLimit);
    info.wideFloats = wide;

    try {
        const auto referenceStart = std::chrono::steady_clock::now();
        ReferenceOrbit orbit;
        if (!ComputeReferenceOrbit(*cRe, *cIm, p.maxIter, p.bailout, orbit, cancel, referenceDone))
            return Failure(DeepViewError::Cancelled);
        info.referenceSeconds = SecondsSince(referenceStart);
        info.referenceLast = orbit.last;
        info.referenceEscaped = orbit.escaped;
        info.referenceEscapedAt = orbit.escapedAt;

        const auto tableStart = std::chrono::steady_clock::now();
        std::unique_ptr<PixelEngine> engine;
        if (wide)
            engine = MakeWideEngine(std::move(orbit), setup);
        else if (info.extendedFloats)
            engine = MakeExtendedEngine(std::move(orbit), setup);
        else
            engine = MakeDoubleEngine(std::move(orbit), setup);
        info.tableSeconds = SecondsSince(tableStart);
        return DeepPrepared{
            std::shared_ptr<const DeepView>(new DeepView(std::move(engine), p.maxIter, info)),
            DeepViewError::None, 0};
    } catch (const std::bad_alloc&) {
        return Failure(DeepViewError::NotEnoughMemory);
    }
}

void DeepView::Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                     DeepStats* stats) const {
    m_engine->Count(pixels, counts, stats);
}

} // namespace zentrova::deep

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

namespace {

// What a view's steps say before any orbit: the bits its reference needs and the engine's setup.
struct ViewPlan {
    DeepViewError error = DeepViewError::None;
    int errorPos = 0;
    mpfr_prec_t bits = 0;
    bool wide = false;
    EngineSetup setup;
    DeepViewInfo info;
};

ViewPlan PlanView(const DeepViewParams& p) {
    ViewPlan plan;
    if (p.maxIter < 1 || p.maxIter > kDeepMaxIter) {
        plan.error = DeepViewError::BadLimit;
        return plan;
    }
    const DeepWideSteps steps = DeepStepsOf(p);
    if (!steps.ok) {
        plan.error = DeepViewError::BadView;
        plan.errorPos = steps.errorPos;
        return plan;
    }
    if (p.width < 1 || p.height < 1 || !isfinite(steps.re) || !isfinite(steps.im) ||
        steps.im.IsZero()) {
        plan.error = DeepViewError::BadView;
        return plan;
    }
    WideFloat smallest = fabs(steps.im);
    if (!steps.re.IsZero())
        smallest = fmin(smallest, fabs(steps.re));

    // The centre at the reference's precision, or at the text's if that holds more digits.
    const mpfr_prec_t referenceBits = ReferenceBits(smallest);
    std::size_t longest = std::max(p.realText.size(), p.imagText.size());
    if (p.julia)
        longest = std::max({longest, p.seedReText.size(), p.seedImText.size()});
    plan.bits = std::max<mpfr_prec_t>(referenceBits, static_cast<mpfr_prec_t>(4 * longest + 64));
    plan.info.referenceBits = static_cast<long>(plan.bits);
    EngineSetup& setup = plan.setup;
    setup.maxIter = p.maxIter;
    setup.bailout = p.bailout;
    setup.stepRe = steps.re;
    setup.stepIm = steps.im;
    setup.halfWidth = p.width / 2.0L;
    setup.halfHeight = p.height / 2.0L;
    // Pixels up to 16 beyond every edge (the refinement passes compute a few there).
    plan.wide =
        p.options.floats == DeepOptions::Floats::Wide || smallest < WideFloat(kWideStepLimit);
    if (plan.wide)
        setup.dcMax = WideFloat(setup.halfWidth + 16) * fabs(steps.re) +
                      WideFloat(setup.halfHeight + 16) * fabs(steps.im);
    else
        setup.dcMax = (setup.halfWidth + 16) * std::fabs(steps.re.ToLongDouble()) +
                      (setup.halfHeight + 16) * std::fabs(steps.im.ToLongDouble());
    setup.julia = p.julia;
    setup.options = p.options;
    plan.info.extendedFloats =
        p.options.floats != DeepOptions::Floats::Double || smallest < WideFloat(kDoubleStepLimit);
    plan.info.wideFloats = plan.wide;
    return plan;
}

// The orbits of a view, shared by its engines: the start orbit and, for a Julia set, the
// critical orbit its pixels rebase onto.
struct ViewOrbits {
    SharedOrbit start;
    SharedOrbit critical;
};

// A text read at `bits` or nothing, with errorPos set where it does not read; `negate` turns a
// displayed imaginary part into the drawing's orientation.
std::optional<MpReal> ReadPart(const std::string& text, mpfr_prec_t bits, bool negate,
                               int& errorPos) {
    std::optional<MpReal> value = ReadMpRealAnyExponent(text, bits, &errorPos);
    if (value && negate)
        mpfr_neg(value->get(), value->get(), MPFR_RNDN);
    return value;
}

// The reference orbit of the params' centre at `bits` (for a Julia set the orbit of the centre
// under the seed, and the critical orbit of the seed); error None on success.
DeepViewError ComputeOrbits(const DeepViewParams& p, mpfr_prec_t bits,
                            const std::atomic<bool>* cancel, std::atomic<std::int32_t>* done,
                            ViewOrbits& orbits, int& errorPos) {
    std::optional<MpReal> cRe = ReadPart(p.realText, bits, false, errorPos);
    if (!cRe)
        return DeepViewError::RealPart;
    std::optional<MpReal> cIm = ReadPart(p.imagText, bits, true, errorPos);
    if (!cIm)
        return DeepViewError::ImaginaryPart;
    ReferenceOrbit orbit;
    if (!p.julia) {
        if (!ComputeReferenceOrbit(*cRe, *cIm, p.maxIter, p.bailout, orbit, cancel, done))
            return DeepViewError::Cancelled;
        orbits.start = ShareOrbit(std::move(orbit));
        return DeepViewError::None;
    }
    std::optional<MpReal> seedRe = ReadPart(p.seedReText, bits, false, errorPos);
    if (!seedRe)
        return DeepViewError::SeedRealPart;
    std::optional<MpReal> seedIm = ReadPart(p.seedImText, bits, true, errorPos);
    if (!seedIm)
        return DeepViewError::SeedImaginaryPart;
    // Z_0 = the centre, Z' = Z^2 + seed; then W_0 = 0, W' = W^2 + seed at the same precision.
    // Each orbit reports half of the progress, so that it runs once from 0 to the limit.
    if (!ComputeReferenceOrbit(*cRe, *cIm, *seedRe, *seedIm, p.maxIter, p.bailout, orbit, cancel,
                               done, {0, 2}))
        return DeepViewError::Cancelled;
    orbits.start = ShareOrbit(std::move(orbit));
    ReferenceOrbit critical;
    if (!ComputeReferenceOrbit(*seedRe, *seedIm, p.maxIter, p.bailout, critical, cancel, done,
                               {p.maxIter - p.maxIter / 2, 2}))
        return DeepViewError::Cancelled;
    orbits.critical = ShareOrbit(std::move(critical));
    return DeepViewError::None;
}

bool Serves(const DeepReference& reference, const DeepViewParams& p, mpfr_prec_t bits) {
    return !p.julia && reference.realText == p.realText && reference.imagText == p.imagText &&
           reference.maxIter == p.maxIter && reference.bailout == p.bailout &&
           reference.bits >= bits;
}

} // namespace

DeepPrepared DeepView::Prepare(const DeepViewParams& p, const std::atomic<bool>* cancel,
                               std::atomic<std::int32_t>* referenceDone) {
    return PrepareWith(p, nullptr, cancel, referenceDone);
}

DeepPrepared DeepView::Prepare(const DeepViewParams& p,
                               const std::shared_ptr<const DeepReference>& reference,
                               const std::atomic<bool>* cancel) {
    return PrepareWith(p, reference.get(), cancel, nullptr);
}

DeepReferencePrepared DeepView::PrepareReference(const DeepViewParams& deepest,
                                                 const std::atomic<bool>* cancel) {
    DeepReferencePrepared result;
    const ViewPlan plan = PlanView(deepest);
    if (plan.error != DeepViewError::None || deepest.julia) {
        result.error = deepest.julia ? DeepViewError::BadView : plan.error;
        result.errorPos = plan.errorPos;
        return result;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        auto reference = std::make_shared<DeepReference>();
        ViewOrbits orbits;
        result.error = ComputeOrbits(deepest, plan.bits, cancel, nullptr, orbits, result.errorPos);
        if (result.error != DeepViewError::None)
            return result;
        reference->orbit = std::move(orbits.start);
        reference->realText = deepest.realText;
        reference->imagText = deepest.imagText;
        reference->maxIter = deepest.maxIter;
        reference->bailout = deepest.bailout;
        reference->bits = plan.bits;
        result.reference = std::move(reference);
        result.seconds = SecondsSince(start);
    } catch (const std::bad_alloc&) {
        result.error = DeepViewError::NotEnoughMemory;
    }
    return result;
}

DeepPrepared DeepView::PrepareWith(const DeepViewParams& p, const DeepReference* reference,
                                   const std::atomic<bool>* cancel,
                                   std::atomic<std::int32_t>* referenceDone) {
    ViewPlan plan = PlanView(p);
    if (plan.error != DeepViewError::None)
        return Failure(plan.error, plan.errorPos);
    DeepViewInfo& info = plan.info;
    try {
        ViewOrbits computed;
        EngineOrbits orbits{&computed.start, &computed.start};
        if (reference != nullptr && Serves(*reference, p, plan.bits)) {
            orbits = {&reference->orbit, &reference->orbit};
            info.referenceBits = static_cast<long>(reference->bits);
        } else {
            const auto referenceStart = std::chrono::steady_clock::now();
            int errorPos = 0;
            const DeepViewError error =
                ComputeOrbits(p, plan.bits, cancel, referenceDone, computed, errorPos);
            if (error != DeepViewError::None)
                return Failure(error, errorPos);
            info.referenceSeconds = SecondsSince(referenceStart);
            if (p.julia) {
                orbits.rebase = &computed.critical;
                info.criticalLast = computed.critical.last;
            }
        }
        const SharedOrbit* orbit = orbits.start;
        info.referenceLast = orbit->last;
        info.referenceEscaped = orbit->escaped;
        info.referenceEscapedAt = orbit->escapedAt;

        const auto tableStart = std::chrono::steady_clock::now();
        std::unique_ptr<PixelEngine> engine;
        if (plan.wide)
            engine = MakeWideEngine(orbits, plan.setup);
        else if (info.extendedFloats)
            engine = MakeExtendedEngine(orbits, plan.setup);
        else
            engine = MakeDoubleEngine(orbits, plan.setup);
        info.tableSeconds = SecondsSince(tableStart);
        info.laneWidth = engine->LaneWidth();
        return DeepPrepared{
            std::shared_ptr<const DeepView>(new DeepView(std::move(engine), p.maxIter, info)),
            DeepViewError::None, 0};
    } catch (const std::bad_alloc&) {
        return Failure(DeepViewError::NotEnoughMemory);
    }
}

void DeepView::Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                     DeepStats* stats) const {
    m_engine->Count(pixels, counts, {}, {}, stats);
}

void DeepView::Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                     std::span<EscapeFinish> finishes, DeepStats* stats) const {
    m_engine->Count(pixels, counts, finishes, {}, stats);
}

void DeepView::Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                     std::span<EscapeFinish> finishes, std::span<EscapeSlope> slopes,
                     DeepStats* stats) const {
    m_engine->Count(pixels, counts, finishes, slopes, stats);
}

} // namespace zentrova::deep

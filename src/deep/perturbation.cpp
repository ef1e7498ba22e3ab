#include "deep/perturbation.h"

#include "deep/pixel_lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace zentrova::deep {

namespace {

using std::fabs;

// The reference's iterates in 80-bit floats, shared by the engines that use them as they are.
using Iterates = std::shared_ptr<const std::vector<long double>>;

// A value of the setup in the engine's floats.
template <class T> T FromWide(const WideFloat& w) {
    if constexpr (std::is_same_v<T, WideFloat>)
        return w;
    else
        return static_cast<T>(w.ToLongDouble());
}

// The derivative of a pixel's difference, carried beside it for boundary shading, in units of
// the pixel step: d(dz)/d(dc) for the Mandelbrot set, d(dz)/d(dz_0) for a Julia set. At the end
// of the finish it also receives the end of z.
template <class F> struct SlopeCarry {
    F dRe, dIm;
    F add; // what every step adds: the pixel step's length for the Mandelbrot set (d dc / d dc
           // in those units), 0 for a Julia set, whose steps have no dc
    F zRe = F(0), zIm = F(0);
};

// d' = 2 z d + add for z = Z_m + dz before the step: the derivative of
// dz' = (2 Z_m + dz) dz + dc. The derivative may be carried in wider floats (F) than dz (D).
template <class F, class Z, class D>
void DerivativeStep(SlopeCarry<F>& slope, Z zRe, Z zIm, D dzRe, D dzIm) {
    const F xRe = zRe + dzRe;
    const F xIm = zIm + dzIm;
    const F re = 2 * (xRe * slope.dRe - xIm * slope.dIm) + slope.add;
    const F im = 2 * (xRe * slope.dIm + xIm * slope.dRe);
    slope.dRe = re;
    slope.dIm = im;
}

// One orbit's iterates as the loops read them: Z_0 .. Z_last.
template <class Z> struct OrbitView {
    const Z* re;
    const Z* im;
    std::int32_t last;
};

// The end of the orbit of a pixel that escaped at index m of `on` with difference dz: it runs
// on by single steps of that orbit (rebasing at its end onto `rebase`, where it goes on from
// 0 with the whole of z, as the count does) until |z|^2 > kFinishNormSquared or
// kMostExtraSteps steps. Next to the reference, dz keeps the digits that Z_m + dz would round
// away, which matters where the reference itself stays near the circle (the tip at -2).
// When `slope` is given, the derivative it holds runs on beside dz (DerivativeStep) and it
// receives the end of z and of the derivative.
template <class F, class Z, class S = F>
EscapeFinish FinishFrom(OrbitView<Z> on, OrbitView<Z> rebase, std::int32_t m, F dzRe, F dzIm,
                        F dcRe, F dcIm, SlopeCarry<S>* slope = nullptr) {
    F xRe = on.re[m] + dzRe;
    F xIm = on.im[m] + dzIm;
    F s = xRe * xRe + xIm * xIm;
    std::int32_t extra = 0;
    while (!(s > F(kFinishNormSquared)) && extra < kMostExtraSteps) {
        if (m == on.last) {
            dzRe = xRe;
            dzIm = xIm;
            m = 0;
            on = rebase;
        }
        if (slope != nullptr)
            DerivativeStep(*slope, on.re[m], on.im[m], dzRe, dzIm);
        const F aRe = 2 * on.re[m] + dzRe;
        const F aIm = 2 * on.im[m] + dzIm;
        const F re = aRe * dzRe - aIm * dzIm + dcRe;
        const F im = aRe * dzIm + aIm * dzRe + dcIm;
        dzRe = re;
        dzIm = im;
        ++m;
        ++extra;
        xRe = on.re[m] + dzRe;
        xIm = on.im[m] + dzIm;
        s = xRe * xRe + xIm * xIm;
    }
    if (slope != nullptr) {
        slope->zRe = xRe;
        slope->zIm = xIm;
    }
    const long double most = std::numeric_limits<double>::max();
    const long double wide = static_cast<long double>(s);
    return {static_cast<double>(wide < most ? wide : most), extra};
}

// Where a pixel that an 80-bit engine handed to its engine in doubles stands when its difference
// has become too small for doubles again, and what the doubles need to know of its 80-bit dc.
struct Handover {
    bool dcReZero = false; // whether the parts of the pixel's 80-bit dc are zero (in doubles
    bool dcImZero = false; // a tiny dc may round to zero)
    std::int32_t nextLook = 0;
    bool rebased = false;
    std::int32_t m = 0;
    std::int32_t k = 0;
    double dzRe = 0.0;
    double dzIm = 0.0;
    bool back = false; // the engine in doubles returned because dz became too small for them
};

// A pixel in 80-bit floats goes on in doubles once each part of dz is at least kDoubleFrom, or
// zero with the same part of dc zero (a part that stays exactly zero, as on the real axis with
// a real reference), and comes back once a part is nonzero and below kDoubleUntil, or zero with
// that part of dc not. The parts are tested one by one because they need not be alike: with a
// real reference the middle column's real part is about the square of its imaginary part.
// Between the two bounds the pixel stays where it is, so that it does not go to and fro.
// With parts of 2^-440 and more, every product of a step or of a skipped block is a normal
// double by a wide margin (dz^2 >= 2^-880) and rounds relatively, as in a view in doubles; a dc
// that a double cannot hold (zero or subnormal) lies below 2^-1022, far below the rounding of
// such a step (2^-53 |dz|^2 >= 2^-933), so losing it changes nothing the rounding does not.
constexpr long double kDoubleFrom = 0x1p-400L;
constexpr double kDoubleUntil = 0x1p-440;
// Orbits longer than this keep no copy in doubles: long counts keep their memory small (the
// copy and its table would add about half a gigabyte to a 20,000,000-iteration view).
constexpr std::int32_t kMostDoubleIterates = 10000000;

inline bool LargeForDoubles(long double dz, long double dc) {
    return fabs(dz) >= kDoubleFrom || (dz == 0 && dc == 0);
}
inline bool SmallForDoubles(double dz, bool dcZero) {
    return dz == 0 ? !dcZero : fabs(dz) < kDoubleUntil;
}

// Pixels in floats of type T over a reference kept in floats of type Z (T itself, or 80-bit
// floats when T is wide: the reference's iterates are never tiny numbers that need more range).
template <class T, class Z = T> class Engine final : public PixelEngine {
    // One orbit the pixels follow: its iterates, those near the bailout circle and its
    // skipping table.
    struct Near {
        std::int32_t index;
        T excess;
    };
    struct Track {
        std::shared_ptr<const std::vector<Z>> re;
        std::shared_ptr<const std::vector<Z>> im;
        std::int32_t last = 0;
        std::vector<Near> near;
        BlaTable<T> bla;
        std::vector<LaneLevel> laneLevels; // the levels of bla as the lanes read them (doubles)

        OrbitView<Z> View() const { return {re->data(), im->data(), last}; }
    };

public:
    Engine(const EngineOrbits& orbits, const EngineSetup& setup)
        : m_setup(setup), m_stepRe(FromWide<T>(setup.stepRe)), m_stepIm(FromWide<T>(setup.stepIm)),
          m_bailout(setup.bailout), m_nearLow(static_cast<T>(setup.bailout * (1 - kNearBand))),
          m_nearHigh(static_cast<T>(setup.bailout * (1 + kNearBand))),
          // A Julia pixel has no dc: its tables need hold only for dc = 0.
          m_dcMax(setup.julia ? T(0) : FromWide<T>(setup.dcMax)) {
        Fill(m_start, *orbits.start);
        if (orbits.rebase != nullptr && orbits.rebase != orbits.start) {
            m_ownRebase = std::make_unique<Track>();
            Fill(*m_ownRebase, *orbits.rebase);
            m_rebase = m_ownRebase.get();
        } else {
            m_rebase = &m_start;
        }
        // An 80-bit engine runs its pixels in doubles while their differences are large
        // enough (LargeForDoubles), unless 80-bit floats are asked for throughout.
        if constexpr (std::is_same_v<T, long double>) {
            const std::int64_t iterates =
                std::int64_t{m_start.last} + (m_ownRebase ? m_ownRebase->last : 0);
            if (setup.options.floats == DeepOptions::Floats::Double &&
                iterates <= kMostDoubleIterates) {
                // Without the memory for it the pixels stay in 80-bit floats, only slower.
                try {
                    m_fast = std::make_unique<Engine<double>>(orbits, setup);
                } catch (const std::bad_alloc&) {
                    m_fast.reset();
                }
            }
        }
        if constexpr (std::is_same_v<T, double>)
            m_laneWidth = setup.options.lanes ? PixelLaneWidth(setup.options.laneWidth) : 0;
    }

    void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
               std::span<EscapeFinish> finishes, std::span<EscapeSlope> slopes,
               DeepStats* stats) const override {
        DeepStats local;
        const bool finish = !finishes.empty();
        if constexpr (std::is_same_v<T, double>) {
            if (m_laneWidth > 0 && slopes.empty()) {
                CountInLanes(pixels, counts, finishes, local);
                local.pixels = pixels.size();
                if (stats != nullptr)
                    stats->Add(local);
                return;
            }
        }
        if constexpr (std::is_same_v<T, long double>) {
            if (m_fast && m_fast->m_laneWidth > 0 && slopes.empty()) {
                CountHandingToLanes(pixels, counts, finishes, local);
                local.pixels = pixels.size();
                if (stats != nullptr)
                    stats->Add(local);
                return;
            }
        }
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const auto [offRe, offIm] = OffsetOf(pixels[i]);
            EscapeFinish* to = finish ? &finishes[i] : nullptr;
            if constexpr (!std::is_same_v<T, WideFloat>) {
                if (!slopes.empty()) {
                    counts[i] = CountWithSlope(offRe, offIm, local, to, slopes[i]);
                    continue;
                }
            }
            // The Mandelbrot set: dz_0 = 0 and the offset is dc; a Julia set: dz_0 = the offset
            // from Z_0 = the centre, and dc = 0.
            if (m_setup.julia)
                counts[i] = Run(T(0), T(0), false, 0, 0, offRe, offIm, local, to);
            else
                counts[i] = Run(offRe, offIm, false, 0, 0, T(0), T(0), local, to);
        }
        // Pixels in wide floats carry no slopes.
        if constexpr (std::is_same_v<T, WideFloat>)
            std::fill(slopes.begin(), slopes.end(), EscapeSlope{});
        local.pixels = pixels.size();
        if (stats != nullptr)
            stats->Add(local);
    }

    int LaneWidth() const override {
        if constexpr (std::is_same_v<T, long double>)
            return m_fast ? m_fast->m_laneWidth : 0;
        return m_laneWidth;
    }

    // The pixels in vector lanes (RunPixelLanes), each from the start as Count's loop runs it.
    void CountInLanes(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                      std::span<EscapeFinish> finishes, DeepStats& stats) const {
        std::vector<LanePixel> start(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const auto [offRe, offIm] = OffsetOf(pixels[i]);
            LanePixel& p = start[i];
            if (m_setup.julia) {
                p.dzRe = offRe;
                p.dzIm = offIm;
            } else {
                p.dcRe = offRe;
                p.dcIm = offIm;
            }
            p.dcFits = fabs(p.dcRe) + fabs(p.dcIm) <= m_dcMax;
            p.index = i;
        }
        RunPixelLanes(LaneSetupOf(), start, counts, finishes, stats);
    }

    // The lanes over this engine's orbits, each iteration they leave taken by this engine.
    LaneSetup LaneSetupOf() const {
        LaneSetup setup;
        setup.start = LaneOrbitOf(m_start);
        setup.rebase = LaneOrbitOf(*m_rebase);
        setup.maxIter = m_setup.maxIter;
        setup.nearLow = static_cast<double>(m_nearLow);
        setup.rebasing = m_setup.options.rebasing;
        setup.lookAgain = m_setup.options.lookAgain;
        setup.engine = this;
        setup.iteration = &LaneIterationOf;
        setup.width = m_laneWidth;
        return setup;
    }

    // What the pixels an 80-bit engine queues for the lanes share: the engine, and their 80-bit
    // dc (by LanePixel::index) for their way back into 80-bit floats.
    struct BackToExtended {
        const Engine* engine = nullptr;
        std::vector<long double> dcRe;
        std::vector<long double> dcIm;
    };

    // An 80-bit engine's pixels: each runs in 80-bit floats until its difference is large
    // enough for doubles, where Run would hand it to the engine in doubles; it is queued there
    // instead, and the queue runs in that engine's lanes. A pixel that becomes too small for
    // doubles again goes on in Run from where it stands, and back into its lane once it would
    // hand over again.
    void CountHandingToLanes(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                             std::span<EscapeFinish> finishes, DeepStats& stats) const {
        if constexpr (std::is_same_v<T, long double>) {
            BackToExtended back{this, std::vector<long double>(pixels.size()),
                                std::vector<long double>(pixels.size())};
            std::vector<LanePixel> queue;
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const auto [offRe, offIm] = OffsetOf(pixels[i]);
                const T dcRe = m_setup.julia ? T(0) : offRe;
                const T dcIm = m_setup.julia ? T(0) : offIm;
                const T dzRe = m_setup.julia ? offRe : T(0);
                const T dzIm = m_setup.julia ? offIm : T(0);
                back.dcRe[i] = dcRe;
                back.dcIm[i] = dcIm;
                EscapeFinish* to = finishes.empty() ? nullptr : &finishes[i];
                Handover at;
                const std::int32_t done = Run<false, false, T, false, true>(
                    dcRe, dcIm, false, 0, 0, dzRe, dzIm, stats, to, nullptr, &at);
                if (done >= 0) {
                    counts[i] = done;
                    continue;
                }
                LanePixel p;
                p.dcRe = static_cast<double>(dcRe);
                p.dcIm = static_cast<double>(dcIm);
                p.dzRe = at.dzRe;
                p.dzIm = at.dzIm;
                p.m = at.m;
                p.k = at.k;
                p.nextLook = at.nextLook;
                p.rebased = at.rebased;
                p.dcFits = m_fast->FitsTables(p.dcRe, p.dcIm);
                p.dcReZero = at.dcReZero;
                p.dcImZero = at.dcImZero;
                p.index = i;
                queue.push_back(p);
            }
            LaneSetup setup = m_fast->LaneSetupOf();
            setup.engine = &back;
            setup.iteration = &LaneBackIterationOf;
            setup.back = true;
            setup.doubleUntil = kDoubleUntil;
            RunPixelLanes(setup, queue, counts, finishes, stats);
        }
    }

    // One iteration of the engine in doubles for a pixel an 80-bit engine queued, and once it
    // is too small for doubles, the rest of it in 80-bit floats.
    static std::int32_t LaneBackIterationOf(const void* context, LanePixel& p, DeepStats& stats,
                                            EscapeFinish* finish) {
        if constexpr (std::is_same_v<T, long double>) {
            const BackToExtended& back = *static_cast<const BackToExtended*>(context);
            Handover at;
            at.dcReZero = p.dcReZero;
            at.dcImZero = p.dcImZero;
            at.nextLook = p.nextLook;
            const std::int32_t done = back.engine->m_fast->template Run<false, true, double, true>(
                p.dcRe, p.dcIm, p.rebased, p.m, p.k, p.dzRe, p.dzIm, stats, finish, nullptr, &at);
            if (done >= 0)
                return done;
            if (at.back) {
                // In 80-bit floats from where it stands, until it ends or is large enough for
                // doubles again, when it goes on in its lane.
                Handover from;
                from.nextLook = at.nextLook;
                const std::int32_t left = back.engine->template Run<false, false, T, false, true>(
                    back.dcRe[p.index], back.dcIm[p.index], at.rebased, at.m, at.k, T(at.dzRe),
                    T(at.dzIm), stats, finish, nullptr, &from);
                if (left >= 0)
                    return left;
                StandsAt(p, from);
                p.dcReZero = from.dcReZero;
                p.dcImZero = from.dcImZero;
                return -1;
            }
            StandsAt(p, at);
        }
        return -1;
    }

    // A lane's pixel goes on from where one iteration of Run left it.
    static void StandsAt(LanePixel& p, const Handover& at) {
        p.nextLook = at.nextLook;
        p.rebased = at.rebased;
        p.m = at.m;
        p.k = at.k;
        p.dzRe = at.dzRe;
        p.dzIm = at.dzIm;
    }

    // Whether a pixel of this dc may use the skipping tables.
    bool FitsTables(T dcRe, T dcIm) const { return fabs(dcRe) + fabs(dcIm) <= m_dcMax; }

    static LaneOrbit LaneOrbitOf(const Track& track) {
        LaneOrbit orbit;
        if constexpr (std::is_same_v<T, double>) {
            orbit.re = track.re->data();
            orbit.im = track.im->data();
            orbit.last = track.last;
            orbit.levels = track.laneLevels.data();
            orbit.levelCount = static_cast<int>(track.laneLevels.size());
            if (const auto* shortest = track.bla.Shortest(); shortest != nullptr) {
                orbit.shortest = shortest->data();
                orbit.shortestCount = static_cast<std::int64_t>(shortest->size());
            }
            orbit.lowest = track.bla.Lowest();
            orbit.startMask = track.bla.StartMask();
        }
        return orbit;
    }

    // One iteration of Run for a pixel of the lanes.
    static std::int32_t LaneIterationOf(const void* engine, LanePixel& p, DeepStats& stats,
                                        EscapeFinish* finish) {
        if constexpr (std::is_same_v<T, double>) {
            const Engine& self = *static_cast<const Engine*>(engine);
            Handover at;
            at.nextLook = p.nextLook;
            const std::int32_t done = self.template Run<false, false, T, true>(
                p.dcRe, p.dcIm, p.rebased, p.m, p.k, p.dzRe, p.dzIm, stats, finish, nullptr, &at);
            if (done >= 0)
                return done;
            StandsAt(p, at);
        }
        return -1;
    }

    // The 80-bit engine a wide engine hands its pixels to once their differences fit.
    void SetTail(std::unique_ptr<Engine<long double>> tail) { m_tail = std::move(tail); }

private:
    // The exponent above which a wide difference goes on in 80-bit floats.
    static constexpr std::int64_t kTailExponent = -16000;
    // Whether one part of a wide pixel can go on in 80-bit floats: its difference is a normal
    // 80-bit number (then dc, below the 80-bit range or a normal number itself, is either
    // negligible next to it or kept), or both are zero. A part that is still tiny must stay
    // wide even when the other is large: with a real reference the parts grow apart.
    static bool Fits(const WideFloat& dz, const WideFloat& dc) {
        return dz.IsZero() ? dc.IsZero() : dz.Exponent() > kTailExponent && isfinite(dz);
    }

    // The track of an orbit, its iterates shared or converted (InFloats) and its skipping
    // table built when skipping is on.
    void Fill(Track& track, const SharedOrbit& orbit) const {
        track.re = InFloats(orbit.re);
        track.im = InFloats(orbit.im);
        track.last = orbit.last;
        track.near.reserve(orbit.nearCircle.size());
        for (const NearCircle& n : orbit.nearCircle)
            track.near.push_back({n.index, static_cast<T>(n.excess)});
        if (m_setup.options.skipping)
            track.bla.Build(*track.re, *track.im, track.last, m_setup.bailout, m_dcMax,
                            T(std::ldexp(1.0L, -m_setup.options.tableToleranceBits)));
        if constexpr (std::is_same_v<T, double>) {
            for (int j = 1; j <= track.bla.Levels(); ++j) {
                const auto& level = track.bla.Level(j);
                track.laneLevels.push_back({level.data(), static_cast<std::int64_t>(level.size())});
            }
        }
    }

    // The reference's iterates in floats of type Z: shared when they are 80-bit floats already
    // (the orbit is not kept twice), else converted.
    static std::shared_ptr<const std::vector<Z>> InFloats(const Iterates& values) {
        if constexpr (std::is_same_v<Z, long double>)
            return values;
        else
            return std::make_shared<const std::vector<Z>>(values->begin(), values->end());
    }

    // The offset of a pixel from the centre, in the engine's floats.
    std::pair<T, T> OffsetOf(const DeepPixel& pixel) const {
        const long double dx = pixel.x - m_setup.halfWidth;
        const long double dy = pixel.y - m_setup.halfHeight;
        return {PixelOffset(dx, m_stepRe), PixelOffset(dy, m_stepIm)};
    }

    // d steps, rounded once as the 80-bit product is (the tolerance of the skipped steps is
    // the relative rounding of a double, given to the tables above).
    static T PixelOffset(long double d, const T& step) {
        if constexpr (std::is_same_v<T, WideFloat>)
            return WideFloat(d) * step;
        else
            return static_cast<T>(d * static_cast<long double>(step));
    }
    // |z|^2 within this relative distance of the bailout is tested with care (Escapes).
    static constexpr double kNearBand = 0x1p-24;

public:
    // The pixel of offset dc from iteration k on, at index m of the start orbit (or of the
    // rebase orbit when `rebased`) with difference dz. z_k = Z_m + dz; the escape test, the
    // bailout and the count are the standard kernel's: the first k with |z_k|^2 > bailout, or
    // maxIter. `finish`, when given, receives the end of the orbit (FinishFrom).
    // With kSlope, `slope` carries the derivative beside dz through every step, a skipped block
    // included (d' = A d + B add), and on to the end of the finish; its floats S may be wider
    // than T (an 80-bit derivative beside a difference in doubles).
    // An 80-bit engine with an engine in doubles hands the pixel to it while dz is large
    // enough. That one runs with kBack: it starts at `handover`'s nextLook, and once dz is too
    // small for doubles it writes where the pixel stands into `handover` and returns -1.
    // With kOnce it starts there too and carries out a single iteration: unless that ends the
    // pixel it writes where the pixel stands into `handover` and returns -1.
    // Any Run given a `handover` starts at its nextLook. With kQueue an 80-bit engine writes
    // where the pixel stands into `handover` where it would hand it to the engine in doubles,
    // and returns -1.
    template <bool kSlope = false, bool kBack = false, class S = T, bool kOnce = false,
              bool kQueue = false>
    std::int32_t Run(T dcRe, T dcIm, bool rebased, std::int32_t m, std::int32_t k, T dzRe, T dzIm,
                     DeepStats& stats, EscapeFinish* finish, SlopeCarry<S>* slope = nullptr,
                     Handover* handover = nullptr) const {
        const Track* track = rebased ? m_rebase : &m_start;
        const Z* zRe = track->re->data();
        const Z* zIm = track->im->data();
        std::int32_t last = track->last;
        const BlaTable<T>* bla = &track->bla;
        const std::int32_t maxIter = m_setup.maxIter;
        const bool dcFits = fabs(dcRe) + fabs(dcIm) <= m_dcMax;
        bool skipping = !bla->Empty() && dcFits;
        const bool rebasing = m_setup.options.rebasing;
        std::int32_t startMask = bla->StartMask();
        const std::int32_t lookAgain = m_setup.options.lookAgain;
        std::uint64_t steps = 0;
        std::uint64_t skipped = 0;
        std::uint64_t rebases = 0;
        std::int32_t count = maxIter;
        // Blocks start at odd indices (or at 1 + 8i, see BlaTable). When none holds, the pixel
        // looks again `lookAgain` iterations later (by default at the next block start, whose
        // blocks may hold where these did not), or at once after a rebase.
        // Moves the pixel onto the rebase orbit, whose Z_0 = 0 it goes on from.
        const auto onRebaseOrbit = [&] {
            track = m_rebase;
            rebased = true;
            zRe = track->re->data();
            zIm = track->im->data();
            last = track->last;
            bla = &track->bla;
            skipping = !bla->Empty() && dcFits;
            startMask = bla->StartMask();
        };
        std::int32_t nextLook = 0;
        if (handover != nullptr)
            nextLook = handover->nextLook;
        // Writes where the pixel stands into `handover` (an engine in doubles only).
        const auto leave = [&](bool back) {
            stats.iterations += steps;
            stats.skipped += skipped;
            stats.rebases += rebases;
            if constexpr (std::is_same_v<T, double>) {
                handover->nextLook = nextLook;
                handover->rebased = rebased;
                handover->m = m;
                handover->k = k;
                handover->dzRe = dzRe;
                handover->dzIm = dzIm;
                handover->back = kBack && back;
            }
        };
        while (k < maxIter) {
            std::int32_t length = 0;
            const BlaStep<T>* block = nullptr;
            if (skipping && ((m - 1) & startMask) == 0 && k >= nextLook) {
                block = bla->Find(m, fabs(dzRe) + fabs(dzIm), maxIter - k, &length);
                if (block == nullptr)
                    nextLook = k + lookAgain;
            }
            if (block != nullptr) {
                if constexpr (kSlope) {
                    const S re =
                        block->aRe * slope->dRe - block->aIm * slope->dIm + block->bRe * slope->add;
                    const S im =
                        block->aRe * slope->dIm + block->aIm * slope->dRe + block->bIm * slope->add;
                    slope->dRe = re;
                    slope->dIm = im;
                }
                const T re =
                    block->aRe * dzRe - block->aIm * dzIm + block->bRe * dcRe - block->bIm * dcIm;
                const T im =
                    block->aRe * dzIm + block->aIm * dzRe + block->bRe * dcIm + block->bIm * dcRe;
                dzRe = re;
                dzIm = im;
                m += length;
                k += length;
                skipped += static_cast<std::uint64_t>(length);
            } else {
                if constexpr (kSlope)
                    DerivativeStep(*slope, zRe[m], zIm[m], dzRe, dzIm);
                // dz' = (2 Z_m + dz) dz + dc
                const T aRe = 2 * zRe[m] + dzRe;
                const T aIm = 2 * zIm[m] + dzIm;
                const T re = aRe * dzRe - aIm * dzIm + dcRe;
                const T im = aRe * dzIm + aIm * dzRe + dcIm;
                dzRe = re;
                dzIm = im;
                ++m;
                ++k;
                ++steps;
            }
            const T xRe = zRe[m] + dzRe;
            const T xIm = zIm[m] + dzIm;
            const T s = xRe * xRe + xIm * xIm;
            if (s > m_nearLow && Escapes(*track, m, s, dzRe, dzIm)) {
                count = k;
                break;
            }
            // Closer to zero than to the reference, or at the reference's end: go on from
            // the rebase orbit's Z_0 = 0 with the whole of z as the difference.
            if (m == last || (rebasing && s < dzRe * dzRe + dzIm * dzIm)) {
                dzRe = xRe;
                dzIm = xIm;
                m = 0;
                ++rebases;
                nextLook = k;
                if (track != m_rebase)
                    onRebaseOrbit();
            }
            if constexpr (std::is_same_v<T, WideFloat>) {
                // Once dz is a normal 80-bit number the pixel goes on in 80-bit floats: dc,
                // below 2^-16000 times dz, no longer counts next to dz (nor do the squares
                // that leave the 80-bit range).
                if (m_tail && Fits(dzRe, dcRe) && Fits(dzIm, dcIm) && k < maxIter) {
                    stats.iterations += steps;
                    stats.skipped += skipped;
                    stats.rebases += rebases;
                    return m_tail->Run(dcRe.ToLongDouble(), dcIm.ToLongDouble(), rebased, m, k,
                                       dzRe.ToLongDouble(), dzIm.ToLongDouble(), stats, finish);
                }
            }
            if constexpr (std::is_same_v<T, long double>) {
                // Large enough for doubles: on in the engine in doubles, back here if dz
                // becomes small again.
                if (m_fast && LargeForDoubles(dzRe, dcRe) && LargeForDoubles(dzIm, dcIm) &&
                    k < maxIter) {
                    stats.iterations += steps;
                    stats.skipped += skipped;
                    stats.rebases += rebases;
                    steps = skipped = rebases = 0;
                    Handover at;
                    at.dcReZero = dcRe == 0;
                    at.dcImZero = dcIm == 0;
                    at.nextLook = nextLook;
                    if constexpr (kQueue) {
                        at.rebased = rebased;
                        at.m = m;
                        at.k = k;
                        at.dzRe = static_cast<double>(dzRe);
                        at.dzIm = static_cast<double>(dzIm);
                        *handover = at;
                        return -1;
                    }
                    const std::int32_t done = m_fast->template Run<kSlope, true>(
                        static_cast<double>(dcRe), static_cast<double>(dcIm), rebased, m, k,
                        static_cast<double>(dzRe), static_cast<double>(dzIm), stats, finish, slope,
                        &at);
                    if (done >= 0)
                        return done;
                    nextLook = at.nextLook;
                    m = at.m;
                    k = at.k;
                    dzRe = at.dzRe;
                    dzIm = at.dzIm;
                    if (at.rebased && !rebased)
                        onRebaseOrbit();
                }
            }
            if constexpr (kBack) {
                if (SmallForDoubles(dzRe, handover->dcReZero) ||
                    SmallForDoubles(dzIm, handover->dcImZero)) {
                    leave(true);
                    return -1;
                }
            }
            if constexpr (kOnce) {
                if (k < maxIter) {
                    leave(false);
                    return -1;
                }
            }
        }
        stats.iterations += steps;
        stats.skipped += skipped;
        stats.rebases += rebases;
        if (finish != nullptr) {
            if (count == maxIter)
                *finish = {};
            else if constexpr (std::is_same_v<T, WideFloat>)
                *finish = FinishFrom(track->View(), m_rebase->View(), m, dzRe.ToLongDouble(),
                                     dzIm.ToLongDouble(), dcRe.ToLongDouble(), dcIm.ToLongDouble());
            else if constexpr (kSlope)
                *finish =
                    FinishFrom(track->View(), m_rebase->View(), m, dzRe, dzIm, dcRe, dcIm, slope);
            else
                *finish = FinishFrom(track->View(), m_rebase->View(), m, dzRe, dzIm, dcRe, dcIm);
        }
        return count;
    }

    // Run from the start with the derivative carried, and the slope of the pixel from the end
    // of its finish. The derivative is kept in units of the pixel step (its length: one pixel
    // right), so that it stays within the floats' range wherever the differences do. A Julia
    // pixel's derivative starts at one pixel (d dz_0 / d dz_0) and its steps add nothing.
    std::int32_t CountWithSlope(T offRe, T offIm, DeepStats& stats, EscapeFinish* finish,
                                EscapeSlope& out) const {
        EscapeFinish local;
        EscapeFinish* end = finish != nullptr ? finish : &local;
        const T unit = fabs(m_stepRe);
        std::int32_t count = 0;
        if (m_setup.julia) {
            SlopeCarry<T> slope{unit, T(0), T(0)};
            count = Run<true>(T(0), T(0), false, 0, 0, offRe, offIm, stats, end, &slope);
            out = SlopeAt(count, slope, unit);
        } else {
            SlopeCarry<T> slope{T(0), T(0), unit};
            count = Run<true>(offRe, offIm, false, 0, 0, T(0), T(0), stats, end, &slope);
            out = SlopeAt(count, slope, unit);
        }
        return count;
    }

private:
    // The slope of a pixel from the end of its finish, none for a pixel at the limit.
    EscapeSlope SlopeAt(std::int32_t count, const SlopeCarry<T>& slope, T unit) const {
        if (count == m_setup.maxIter)
            return EscapeSlope{};
        return SlopeOf(slope.zRe, slope.zIm, slope.dRe, slope.dIm, m_stepRe / unit,
                       m_stepIm / unit);
    }

    // Whether z = Z_m + dz lies beyond the bailout, for |z|^2 computed as s near the bailout.
    // Where Z_m itself lies within a hair of the circle, the rounded sum Z_m + dz may have lost
    // the offset that decides the side; there the test is |Z_m|^2 - bailout (from the reference,
    // exact) + 2 Re(conj(Z_m) dz) + |dz|^2 > 0, whose terms keep dz's digits.
    bool Escapes(const Track& track, std::int32_t m, T s, T dzRe, T dzIm) const {
        if (s > m_nearHigh)
            return true;
        const auto near =
            std::lower_bound(track.near.begin(), track.near.end(), m,
                             [](const Near& n, std::int32_t index) { return n.index < index; });
        if (near == track.near.end() || near->index != m)
            return s > m_bailout;
        const T linear = 2 * ((*track.re)[static_cast<std::size_t>(m)] * dzRe +
                              (*track.im)[static_cast<std::size_t>(m)] * dzIm);
        return near->excess + linear + (dzRe * dzRe + dzIm * dzIm) > 0;
    }

    EngineSetup m_setup;
    T m_stepRe;
    T m_stepIm;
    T m_bailout;
    T m_nearLow;
    T m_nearHigh;
    T m_dcMax;
    Track m_start;
    std::unique_ptr<Track> m_ownRebase;          // a Julia set's critical orbit
    const Track* m_rebase = nullptr;             // &m_start, or m_ownRebase
    std::unique_ptr<Engine<long double>> m_tail; // wide engines only
    std::unique_ptr<Engine<double>> m_fast;      // 80-bit engines only: LargeForDoubles
    template <class, class> friend class Engine;
    int m_laneWidth = 0; // engines in doubles only: the width of RunPixelLanes, or 0
};

} // namespace

std::unique_ptr<PixelEngine> MakeDoubleEngine(const EngineOrbits& orbits,
                                              const EngineSetup& setup) {
    return std::make_unique<Engine<double>>(orbits, setup);
}

std::unique_ptr<PixelEngine> MakeExtendedEngine(const EngineOrbits& orbits,
                                                const EngineSetup& setup) {
    return std::make_unique<Engine<long double>>(orbits, setup);
}

std::unique_ptr<PixelEngine> MakeWideEngine(const EngineOrbits& orbits, const EngineSetup& setup) {
    auto engine = std::make_unique<Engine<WideFloat, long double>>(orbits, setup);
    if (setup.options.wideToExtended)
        engine->SetTail(std::make_unique<Engine<long double>>(orbits, setup));
    return engine;
}

} // namespace zentrova::deep

#pragma once
// The vector path's lane loop, written once for every vector width. Included by exactly one
// source file per instruction set, each compiled for that set; everything here has internal
// linkage, so no code built for one set can be linked into a caller built for another.
//
// Each lane iterates one point in double precision and carries E, a bound on the distance
// between its double orbit and the orbit the x87 kernel computes for the same point, so that
// every escape test is decided as the x87 kernel would decide it, or the lane gives up. The
// derivation of the bound is in docs/vector_bound.md; the names below follow it.

#include "engine/lane_ends.h"

#include <cstddef>
#include <cstdint>

namespace zentrova::vector_detail {
namespace {

// Unit roundoffs of the two formats, round to nearest.
constexpr double kUnitDouble = 0x1p-53;
constexpr double kUnitExtended = 0x1p-64;
// Covers the roundings of the bound's own arithmetic, every operand non-negative: a result
// computed with up to 30 roundings is at least the exact one times (1 - 2^-53)^30.
constexpr double kInflate = 1.0 + 0x1p-46;
// Absolute slack per step: covers the absolute errors of underflowing products.
constexpr double kAbsolute = 0x1p-1000;

// The first step at which a lane saves its state to look for a repeat; later ones at twice the
// step of the one before.
constexpr int kFirstCheckpoint = 16;

// Why a lane stopped.
enum : std::uint8_t { kDecided = 0, kUndecided = 1 };

// `Lanes` provides the vector type V (kWidth doubles), its mask type M (as many 64-bit
// integers, all ones or zero) and the operations the instruction set does best: Splat(d),
// TwiceRootUp(s) >= 2 * sqrt(s) for every s >= 0, and Any(m).
// `seed` is null for the Mandelbrot set (z_0 = 0, c the point) and the seed's two parts for a
// Julia set (z_0 the point, c the seed). Unless `ends` is null, a point the lanes decide as
// escaping at step k leaves there its double P, Q, R of step k and its bound E_{k+1}, and every
// other point as LaneEnds says.
template <class Lanes>
std::size_t RunLanes(const double* re, const double* im, std::size_t size, int maxIter,
                     double bailout, const double* seed, std::int16_t* counts,
                     std::uint8_t* undecided, const LaneEnds* ends, std::uint64_t* steps) {
    using V = typename Lanes::V;
    using M = typename Lanes::M;
    constexpr int W = Lanes::kWidth;

    const V vBailout = Lanes::Splat(bailout);
    // E-independent part of the next bound: c5 * S + the lane's constant.
    const double c5Scalar = 5.0 * (kUnitDouble + kUnitExtended) * (1.0 + 0x1p-50) * kInflate;
    const V c5 = Lanes::Splat(c5Scalar);
    const V growth = Lanes::Splat((1.0 + 5.0 * kUnitExtended) * kInflate);
    const V marginS = Lanes::Splat(0x1p-50);
    const V marginB = Lanes::Splat(bailout * 0x1p-50);
    const V zero = Lanes::Splat(0.0);

    // The lanes' state between runs of the inner loop, one array element per lane; inside it
    // the state lives in registers.
    struct alignas(64) Array {
        double v[W];
    };
    Array cRe{}, cIm{}, p{}, q{}, r{}, e{}, cLane{}, k{};
    // The state saved at the lane's last checkpoint (NaN before the first), and the step of
    // its next checkpoint.
    Array savedP{}, savedQ{}, savedR{}, savedE{}, event{};
    Array live{}; // 1 in the lanes that hold a point
    std::size_t point[W];
    std::size_t next = 0;
    std::size_t undecidedCount = 0;
    std::uint64_t stepCount = 0;
    int running = 0;

    // Puts point `next` into lane i, or leaves the lane idle when none is left.
    auto fill = [&](int i) {
        p.v[i] = q.v[i] = r.v[i] = k.v[i] = 0.0;
        if (next >= size) { // an idle lane iterates 0, which stays 0
            live.v[i] = 0.0;
            cRe.v[i] = cIm.v[i] = 0.0;
            return;
        }
        live.v[i] = 1.0;
        ++running;
        point[i] = next;
        cRe.v[i] = seed ? seed[0] : re[next];
        cIm.v[i] = seed ? seed[1] : im[next];
        savedP.v[i] = savedE.v[i] = __builtin_nan("");
        event.v[i] = kFirstCheckpoint;
        // The lane's constant term of every step.
        const double absC =
            (cRe.v[i] < 0 ? -cRe.v[i] : cRe.v[i]) + (cIm.v[i] < 0 ? -cIm.v[i] : cIm.v[i]);
        cLane.v[i] = (3.0 * (kUnitDouble + kUnitExtended) * absC) * kInflate + kAbsolute;
        if (seed) {
            // z0 is the point in both formats exactly: the first step's bound is that of one
            // step from an exact start, E1 = c5 * S0 + the lane's constant.
            const double x0 = re[next];
            const double y0 = im[next];
            p.v[i] = x0 * x0;
            q.v[i] = (x0 + x0) * y0;
            r.v[i] = y0 * y0;
            e.v[i] = c5Scalar * (r.v[i] + p.v[i]) + cLane.v[i];
        } else {
            e.v[i] = kAbsolute; // z1 = c in both formats exactly
        }
        ++next;
    };
    for (int i = 0; i < W; ++i)
        fill(i);

    const V one = Lanes::Splat(1.0);
    auto load = [](const Array& a) {
        V v;
        __builtin_memcpy(&v, a.v, sizeof v);
        return v;
    };
    auto store = [](Array& a, V v) { __builtin_memcpy(a.v, &v, sizeof v); };
    Array escapesAt{}, staysAt{}, repeatsAt{}, stopAt{};
    const V vLimit = Lanes::Splat(static_cast<double>(maxIter));
    while (running > 0) {
        V vp = load(p), vq = load(q), vr = load(r), ve = load(e), vk = load(k);
        V vSavedP = load(savedP), vSavedQ = load(savedQ), vSavedR = load(savedR);
        V vSavedE = load(savedE), vEvent = load(event);
        const V vRe = load(cRe), vIm = load(cIm), vLane = load(cLane);
        const M vLive = load(live) != zero;
        M escapes, stays, repeats, stop;
        std::uint64_t loopSteps = 0;
        for (;;) {
            // One step of the kernel's recurrence in double.
            const V x = (vp + vRe) - vr;
            const V y = vq + vIm;
            vp = x * x;
            vq = (x + x) * y;
            vr = y * y;
            const V s = vr + vp;
            vk = vk + one;
            ++loopSteps;
            // The next bound, which also bounds |S_x87 - S| for this step.
            const V twiceRoot = Lanes::TwiceRootUp(s);
            const V eNext = (ve * growth) * (twiceRoot + ve) + (c5 * s + vLane);
            const V margin = eNext + (s * marginS + marginB);
            ve = eNext;
            escapes = (s - margin) > vBailout;
            stays = (s + margin) <= vBailout;
            // x*x and the bound against the last checkpoint; the rest when they match.
            repeats = (vp == vSavedP) & (ve <= vSavedE);
            stop = ((vk >= vLimit) | escapes | ~stays | repeats) & vLive;
            // A checkpoint saves the state; the next one comes at twice the step.
            const M checkpoint = vk == vEvent;
            vSavedP = checkpoint ? vp : vSavedP;
            vSavedQ = checkpoint ? vq : vSavedQ;
            vSavedR = checkpoint ? vr : vSavedR;
            vSavedE = checkpoint ? ve : vSavedE;
            vEvent = checkpoint ? vk + vk : vEvent;
            if (Lanes::Any(stop))
                break;
        }
        stepCount += loopSteps * static_cast<std::uint64_t>(running);
        store(p, vp);
        store(q, vq);
        store(r, vr);
        store(e, ve);
        store(k, vk);
        store(savedP, vSavedP);
        store(savedQ, vSavedQ);
        store(savedR, vSavedR);
        store(savedE, vSavedE);
        store(event, vEvent);
        const V ones = one;
        store(escapesAt, escapes ? ones : zero);
        store(staysAt, stays ? ones : zero);
        store(repeatsAt, repeats ? ones : zero);
        store(stopAt, stop ? ones : zero);
        for (int i = 0; i < W; ++i) {
            if (stopAt.v[i] == 0.0)
                continue;
            const std::size_t at = point[i];
            if (k.v[i] >= maxIter) {
                counts[at] = static_cast<std::int16_t>(maxIter);
                undecided[at] = kDecided;
                if (ends) {
                    ends->e[at] = -1.0;
                    ends->finishes[at] = {};
                }
            } else if (escapesAt.v[i] != 0.0) {
                counts[at] = static_cast<std::int16_t>(k.v[i]);
                undecided[at] = kDecided;
                if (ends) {
                    ends->p[at] = p.v[i];
                    ends->q[at] = q.v[i];
                    ends->r[at] = r.v[i];
                    ends->e[at] = e.v[i];
                }
            } else if (staysAt.v[i] == 0.0) {
                undecided[at] = kUndecided;
                ++undecidedCount;
                if (ends)
                    ends->e[at] = -1.0;
            } else if (repeatsAt.v[i] != 0.0 && q.v[i] == savedQ.v[i] && r.v[i] == savedR.v[i]) {
                // The double state repeats with a bound no larger: every later step repeats
                // one already decided as staying, so the point never escapes.
                counts[at] = static_cast<std::int16_t>(maxIter);
                undecided[at] = kDecided;
                if (ends) {
                    ends->e[at] = -1.0;
                    ends->finishes[at] = {};
                }
            } else {
                continue; // x*x matched by chance
            }
            --running;
            fill(i);
        }
    }
    *steps = stepCount;
    return undecidedCount;
}

// A lane's escaped point finishes from its double state only when the bound E on that state is
// at most this share of |z| ln|z|: the relative error of z, carried through the extra steps,
// then moves the normalised count by at most about kFinishShare / ln 2, a third of a count, by a
// first-order worst case; on 2.4 million points of eight views the differences stayed below
// 0.006 (docs/vector_bound.md). Any other escaped point is recomputed in x87 and finishes exactly
// as the plain kernel does. A smaller share sends many more points near the boundary of deep views
// back to x87 (at 2^-4, twice as many beyond the counts' own at magnification 1e8; at 2^-8, 43 %
// of the escaped points there, which then took twice as long) for a difference no colour shows.
constexpr double kFinishShare = 0x1p-2;
constexpr double kLargestDouble = 1.7976931348623157e308;

// Finishes the escaped points of `ends` (those whose E is not -1) from their double state: where
// E <= kFinishShare |z| ln|z|, tested without a root, a logarithm or a division as
// E^2 S <= kFinishShare^2 ((S - 1) / 2)^2 (ln|z| = ln(S) / 2 >= (1 - 1/S) / 2), the kernel's step
// in doubles, with the c the lane added, until |z|^2 > kFinishNormSquared or kMostExtraSteps
// steps. The state is within the bound of the x87 orbit already, and a few more roundings in
// doubles change the count by far less than the bound allows, at a fraction of the cost of the
// steps in x87. kWidth points at a time, each lane's operations those of one point alone; the
// last few points one at a time. A point the bound does not allow, or whose orbit has not grown
// large within the extra steps (a bailout near 1, or a slow escape by the tip at -2, which may
// wander anywhere from a slightly different start), is marked in `undecided` for x87 instead.
// Returns how many were marked.
template <class Lanes>
std::size_t FinishLanes(const double* re, const double* im, const double* seed, std::size_t size,
                        const LaneEnds* ends, std::uint8_t* undecided) {
    using V = typename Lanes::V;
    using M = typename Lanes::M;
    constexpr int W = Lanes::kWidth;
    struct alignas(64) Array {
        double v[W];
    };
    auto load = [](const double* a) {
        V v;
        __builtin_memcpy(&v, a, sizeof v);
        return v;
    };
    auto store = [](Array& a, V v) { __builtin_memcpy(a.v, &v, sizeof v); };
    const V one = Lanes::Splat(1.0);
    const V zero = Lanes::Splat(0.0);
    const V notEscaped = Lanes::Splat(-1.0);
    const V halfShare = Lanes::Splat(0.5 * kFinishShare);
    const V finishNorm = Lanes::Splat(kFinishNormSquared);
    const V most = Lanes::Splat(static_cast<double>(kMostExtraSteps));
    std::size_t marked = 0;
    // One lane's result: its finish, or a mark for x87.
    const auto settle = [&](std::size_t at, bool allowed, double s, double steps) {
        const double norm = s < kLargestDouble ? s : kLargestDouble;
        if (!allowed || !(norm > kFinishNormSquared)) {
            undecided[at] = kUndecided;
            ++marked;
            return;
        }
        ends->finishes[at] = {norm, static_cast<std::int32_t>(steps)};
    };
    std::size_t i = 0;
    for (; i + W <= size; i += W) {
        const V e = load(ends->e + i);
        // A NaN bound is an escaped point as well; the test below refuses it.
        const M escaped = e != notEscaped;
        if (!Lanes::Any(escaped))
            continue;
        V p = load(ends->p + i), q = load(ends->q + i), r = load(ends->r + i);
        const V cRe = seed ? Lanes::Splat(seed[0]) : load(re + i);
        const V cIm = seed ? Lanes::Splat(seed[1]) : load(im + i);
        V s = r + p;
        const V low = (s - one) * halfShare;
        const M allowed = escaped & (s > one) & ((e * e) * s <= low * low);
        V k = zero;
        M run = allowed & ~(s > finishNorm) & (k < most);
        while (Lanes::Any(run)) {
            const V x = (p + cRe) - r;
            const V y = q + cIm;
            const V p2 = x * x;
            const V q2 = (x + x) * y;
            const V r2 = y * y;
            p = run ? p2 : p;
            q = run ? q2 : q;
            r = run ? r2 : r;
            s = r + p;
            k = run ? k + one : k;
            run = run & ~(s > finishNorm) & (k < most);
        }
        Array escapedAt, allowedAt, sAt, kAt;
        store(escapedAt, escaped ? one : zero);
        store(allowedAt, allowed ? one : zero);
        store(sAt, s);
        store(kAt, k);
        for (int j = 0; j < W; ++j) {
            if (escapedAt.v[j] != 0.0)
                settle(i + static_cast<std::size_t>(j), allowedAt.v[j] != 0.0, sAt.v[j], kAt.v[j]);
        }
    }
    for (; i < size; ++i) {
        const double e = ends->e[i];
        if (e == -1.0)
            continue;
        double p = ends->p[i], q = ends->q[i], r = ends->r[i];
        const double cRe = seed ? seed[0] : re[i];
        const double cIm = seed ? seed[1] : im[i];
        double s = r + p;
        const double low = (s - 1.0) * (0.5 * kFinishShare);
        const bool allowed = s > 1.0 && (e * e) * s <= low * low;
        int steps = 0;
        while (allowed && !(s > kFinishNormSquared) && steps < kMostExtraSteps) {
            const double x = (p + cRe) - r;
            const double y = q + cIm;
            p = x * x;
            q = (x + x) * y;
            r = y * y;
            s = r + p;
            ++steps;
        }
        settle(i, allowed, s, steps);
    }
    return marked;
}

} // namespace
} // namespace zentrova::vector_detail

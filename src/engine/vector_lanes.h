#pragma once
// The vector path's lane loop, written once for every vector width. Included by exactly one
// source file per instruction set, each compiled for that set; everything here has internal
// linkage, so no code built for one set can be linked into a caller built for another.
//
// Each lane iterates one point in double precision and carries E, a bound on the distance
// between its double orbit and the orbit the x87 kernel computes for the same point, so that
// every escape test is decided as the x87 kernel would decide it, or the lane gives up. The
// derivation of the bound is in docs/vector_bound.md; the names below follow it.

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
// escaping at step k leaves there its double P, Q, R of step k and its bound E_{k+1}.
template <class Lanes>
std::size_t RunLanes(const double* re, const double* im, std::size_t size, int maxIter,
                     double bailout, const double* seed, std::int16_t* counts,
                     std::uint8_t* undecided, double* ends, std::uint64_t* steps) {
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
            } else if (escapesAt.v[i] != 0.0) {
                counts[at] = static_cast<std::int16_t>(k.v[i]);
                undecided[at] = kDecided;
                if (ends) {
                    ends[4 * at] = p.v[i];
                    ends[4 * at + 1] = q.v[i];
                    ends[4 * at + 2] = r.v[i];
                    ends[4 * at + 3] = e.v[i];
                }
            } else if (staysAt.v[i] == 0.0) {
                undecided[at] = kUndecided;
                ++undecidedCount;
            } else if (repeatsAt.v[i] != 0.0 && q.v[i] == savedQ.v[i] && r.v[i] == savedR.v[i]) {
                // The double state repeats with a bound no larger: every later step repeats
                // one already decided as staying, so the point never escapes.
                counts[at] = static_cast<std::int16_t>(maxIter);
                undecided[at] = kDecided;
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

} // namespace
} // namespace zentrova::vector_detail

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
template <class Lanes>
std::size_t RunLanes(const double* re, const double* im, std::size_t size, int maxIter,
                     double bailout, std::int16_t* counts, std::uint8_t* undecided,
                     std::uint64_t* steps) {
    using V = typename Lanes::V;
    using M = typename Lanes::M;
    constexpr int W = Lanes::kWidth;

    const V vBailout = Lanes::Splat(bailout);
    // E-independent part of the next bound: c5 * S + the lane's constant.
    const V c5 = Lanes::Splat(5.0 * (kUnitDouble + kUnitExtended) * (1.0 + 0x1p-50) * kInflate);
    const V growth = Lanes::Splat((1.0 + 5.0 * kUnitExtended) * kInflate);
    const V marginS = Lanes::Splat(0x1p-50);
    const V marginB = Lanes::Splat(bailout * 0x1p-50);
    const V zero = Lanes::Splat(0.0);

    const V none = Lanes::Splat(__builtin_nan(""));
    V cRe = zero, cIm = zero, p = zero, q = zero, r = zero, e = zero, cLane = zero, k = zero;
    // The state saved at the lane's last checkpoint (x*x and the bound; NaN before the first)
    // and the step of its next checkpoint, or the limit, whichever comes first.
    V savedP = none, savedE = none, event = zero;
    M live = {}; // all ones in the lanes that hold a point
    std::size_t point[W];
    double savedQ[W] = {};
    double savedR[W] = {};
    std::size_t next = 0;
    std::size_t undecidedCount = 0;
    std::uint64_t stepCount = 0;
    int running = 0;

    // Puts point `next` into lane i, or leaves the lane idle when none is left.
    auto fill = [&](int i) {
        if (next >= size) { // an idle lane iterates 0, which stays 0
            live[i] = 0;
            cRe[i] = cIm[i] = p[i] = q[i] = r[i] = 0.0;
            return;
        }
        live[i] = -1;
        ++running;
        point[i] = next;
        cRe[i] = re[next];
        cIm[i] = im[next];
        p[i] = q[i] = r[i] = 0.0;
        k[i] = 0.0;
        savedP[i] = savedE[i] = __builtin_nan("");
        event[i] = maxIter < kFirstCheckpoint ? maxIter : kFirstCheckpoint;
        // z1 = c in both formats exactly; the lane's constant term of every later step.
        e[i] = kAbsolute;
        const double absC =
            (re[next] < 0 ? -re[next] : re[next]) + (im[next] < 0 ? -im[next] : im[next]);
        cLane[i] = (3.0 * (kUnitDouble + kUnitExtended) * absC) * kInflate + kAbsolute;
        ++next;
    };
    for (int i = 0; i < W; ++i)
        fill(i);

    const V one = Lanes::Splat(1.0);
    while (running > 0) {
        // One step of the kernel's recurrence in double.
        const V x = (p + cRe) - r;
        const V y = q + cIm;
        p = x * x;
        q = (x + x) * y;
        r = y * y;
        const V s = r + p;
        k = k + one;
        // The next bound, which also bounds |S_x87 - S| for this step.
        const V twiceRoot = Lanes::TwiceRootUp(s);
        const V eNext = (e * growth) * (twiceRoot + e) + (c5 * s + cLane);
        const V margin = eNext + (s * marginS + marginB);
        e = eNext;
        const M atEvent = k >= event;
        const M escapes = (s - margin) > vBailout;
        const M stays = (s + margin) <= vBailout;
        const M repeats = (p == savedP) & (e <= savedE);
        const M stop = (atEvent | escapes | ~stays | repeats) & live;
        stepCount += static_cast<std::uint64_t>(running);
        if (!Lanes::Any(stop))
            continue;
        for (int i = 0; i < W; ++i) {
            if (stop[i] == 0)
                continue;
            const std::size_t at = point[i];
            if (k[i] >= maxIter) {
                counts[at] = static_cast<std::int16_t>(maxIter);
                undecided[at] = kDecided;
            } else if (escapes[i] != 0) {
                counts[at] = static_cast<std::int16_t>(k[i]);
                undecided[at] = kDecided;
            } else if (stays[i] == 0) {
                undecided[at] = kUndecided;
                ++undecidedCount;
            } else if (repeats[i] != 0 && q[i] == savedQ[i] && r[i] == savedR[i]) {
                // The double state repeats with a bound no larger: every later step repeats
                // one already decided as staying, so the point never escapes.
                counts[at] = static_cast<std::int16_t>(maxIter);
                undecided[at] = kDecided;
            } else {
                if (atEvent[i] != 0) { // a checkpoint: save the state, the next one twice as far
                    savedP[i] = p[i];
                    savedQ[i] = q[i];
                    savedR[i] = r[i];
                    savedE[i] = e[i];
                    event[i] = 2 * k[i] < maxIter ? 2 * k[i] : maxIter;
                }
                continue;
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

#pragma once
// The lane loop of the pixels in doubles (pixel_lanes.h), written once for every vector width.
// Included by exactly one source file per instruction set, each compiled for that set without
// contracting products into fused multiply-adds (each operation rounds as the engine's own loop
// does); everything here has internal linkage and calls no inline function of another header, so
// no code built for one set can stand in for a copy that a caller built for another links to.
//
// `L` provides the vector types VD (kWidth doubles), VI and VU (as many 64-bit integers, signed
// and unsigned; a comparison gives all ones or zero in each), the arrays D and I of kWidth
// doubles and integers with Load and Store, Splat(double), SplatI(integer), Mask(VI) (the bits of
// the lanes whose element is not zero), Abs(VD) and Gather(index, mask, base) (base[index] in
// the lanes of mask, 0 in the others).

#include "deep/pixel_lanes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace zentrova::deep {
namespace {

// A block of the skipping table in doubles, as the gathers read it.
constexpr long long kStepDoubles = sizeof(BlaStep<double>) / sizeof(double);
static_assert(sizeof(BlaStep<double>) == 5 * sizeof(double));
constexpr long long kRadiusAt = offsetof(BlaStep<double>, radius) / sizeof(double);

// What every width shares: the lanes' state between runs of the inner loop, one array element
// per lane, and its loads and stores.
template <int W, class VDouble, class VInt> struct LaneArrays {
    static constexpr int kWidth = W;
    struct alignas(64) D {
        double v[W];
    };
    struct alignas(64) I {
        long long v[W];
    };
    static VDouble Load(const D& a) {
        VDouble v;
        __builtin_memcpy(&v, a.v, sizeof v);
        return v;
    }
    static VInt Load(const I& a) {
        VInt v;
        __builtin_memcpy(&v, a.v, sizeof v);
        return v;
    }
    static void Store(D& a, VDouble v) { __builtin_memcpy(a.v, &v, sizeof v); }
    static void Store(I& a, VInt v) { __builtin_memcpy(a.v, &v, sizeof v); }
    static VDouble Splat(double d) {
        VDouble v = {};
        return v + d;
    }
    static VInt SplatI(long long i) {
        VInt v = {};
        return v + i;
    }
};

// A pointer as a number of doubles from `base` (every array the lanes read holds doubles, so
// the distance is a whole number of them).
long long DoublesFrom(const double* base, const void* p) {
    return (reinterpret_cast<std::intptr_t>(p) - reinterpret_cast<std::intptr_t>(base)) /
           static_cast<std::intptr_t>(sizeof(double));
}

// BlaTable::Find over the levels of `orbit`: the longest block from index m (>= 1) that holds
// for a difference of norm dzNorm and ends at most `room` steps later, with *length its steps;
// nullptr when none does.
const BlaStep<double>* FindBlock(const LaneOrbit& orbit, std::int32_t m, double dzNorm,
                                 std::int32_t room, std::int32_t* length) {
    const auto levelAt = [&orbit](int j) {
        const LaneLevel& level = orbit.levels[j - 1];
        return std::span<const BlaStep<double>>(level.blocks,
                                                static_cast<std::size_t>(level.count));
    };
    return FindInLevels<double>(levelAt, orbit.levelCount, orbit.lowest, m, dzNorm, room, length);
}

// RunPixelLanes in lanes of L.
template <class L>
void RunLanes(const LaneSetup* setupPointer, const LanePixel* pixels, std::size_t size,
              std::int32_t* counts, EscapeFinish* finishes, DeepStats* stats) {
    using VD = typename L::VD;
    using VI = typename L::VI;
    using VU = typename L::VU;
    using Doubles = typename L::D;
    using Ints = typename L::I;
    constexpr int kWidth = L::kWidth;
    const LaneSetup& setup = *setupPointer;
    const double* base = setup.start.re;

    // dz, dc, Z_m, and the radius of the shortest block from m (0 where none starts there).
    Doubles dzRe{}, dzIm{}, dcRe{}, dcIm{}, zRe{}, zIm{}, radius{};
    // m, k, nextLook; of the lane's orbit: its last index, where its iterates and the radii of
    // its shortest blocks lie (in doubles from base), how many of those there are, their length
    // 2^lowest and the start mask; whether the lane looks into the tables at all (its pixel's dc
    // fits them and they are not empty); whether it holds a pixel; whether it rebases onto the
    // orbit it is on; whether the parts of its 80-bit dc are zero.
    Ints m{}, k{}, nextLook{}, last{}, reAt{}, imAt{}, radiusAt{}, shortestCount{}, lowest{},
        startMask{}, canSkip{}, live{}, rebaseHere{}, dcReZero{}, dcImZero{};
    LanePixel held[kWidth];
    std::size_t next = 0;
    int running = 0;

    // Puts `p` into lane i.
    auto place = [&](int i, const LanePixel& p) {
        const LaneOrbit& orbit = p.rebased ? setup.rebase : setup.start;
        held[i] = p;
        dzRe.v[i] = p.dzRe;
        dzIm.v[i] = p.dzIm;
        dcRe.v[i] = p.dcRe;
        dcIm.v[i] = p.dcIm;
        zRe.v[i] = orbit.re[p.m];
        zIm.v[i] = orbit.im[p.m];
        m.v[i] = p.m;
        k.v[i] = p.k;
        nextLook.v[i] = p.nextLook;
        last.v[i] = orbit.last;
        reAt.v[i] = DoublesFrom(base, orbit.re);
        imAt.v[i] = DoublesFrom(base, orbit.im);
        radiusAt.v[i] =
            orbit.shortest != nullptr ? DoublesFrom(base, orbit.shortest) + kRadiusAt : 0;
        shortestCount.v[i] = orbit.shortest != nullptr ? orbit.shortestCount : 0;
        const std::int64_t first = (static_cast<std::int64_t>(p.m) - 1) >> orbit.lowest;
        const bool blockStart = p.m >= 1 && ((p.m - 1) & orbit.startMask) == 0;
        radius.v[i] = blockStart && first < shortestCount.v[i] ? orbit.shortest[first].radius : 0.0;
        lowest.v[i] = orbit.lowest;
        startMask.v[i] = orbit.startMask;
        canSkip.v[i] = orbit.levelCount > 0 && p.dcFits ? -1 : 0;
        live.v[i] = -1;
        rebaseHere.v[i] = p.rebased || setup.start.re == setup.rebase.re ? -1 : 0;
        dcReZero.v[i] = p.dcReZero ? -1 : 0;
        dcImZero.v[i] = p.dcImZero ? -1 : 0;
    };
    // Puts the next pixel into lane i, or leaves the lane idle when none is left.
    auto fill = [&](int i) {
        if (next < size) {
            place(i, pixels[next]);
            ++next;
            ++running;
            return;
        }
        live.v[i] = 0;
        canSkip.v[i] = 0;
        m.v[i] = 0;
    };
    for (int i = 0; i < kWidth; ++i)
        fill(i);

    const VI one = L::SplatI(1);
    const VI maxIter = L::SplatI(setup.maxIter);
    const VI lookAgain = L::SplatI(setup.lookAgain);
    const VD nearLow = L::Splat(setup.nearLow);
    const VI zero = L::SplatI(0);
    // Where a pixel rebasing in its lane goes on: Z_0 of the rebase orbit.
    const VD rebaseRe = L::Splat(setup.rebase.re[0]);
    const VD rebaseIm = L::Splat(setup.rebase.im[0]);
    const VD doubleUntil = L::Splat(setup.doubleUntil);
    const VD zeroDouble = L::Splat(0.0);
    // Each lane's own index, to select one lane's element.
    VI laneIds = zero;
    {
        Ints ids;
        for (int i = 0; i < kWidth; ++i)
            ids.v[i] = i;
        laneIds = L::Load(ids);
    }
    std::uint64_t steps = 0;
    std::uint64_t skipped = 0;
    std::uint64_t rebases = 0;
    Ints events{};
    while (running > 0) {
        VD vdzRe = L::Load(dzRe), vdzIm = L::Load(dzIm), vzRe = L::Load(zRe), vzIm = L::Load(zIm);
        VD vRadius = L::Load(radius);
        VI vm = L::Load(m), vk = L::Load(k), vNextLook = L::Load(nextLook);
        const VD vdcRe = L::Load(dcRe), vdcIm = L::Load(dcIm);
        const VI vLast = L::Load(last), vReAt = L::Load(reAt), vImAt = L::Load(imAt);
        const VI vRadiusAt = L::Load(radiusAt), vShortestCount = L::Load(shortestCount);
        const VI vLowest = L::Load(lowest), vStartMask = L::Load(startMask),
                 vCanSkip = L::Load(canSkip);
        const VI vLive = L::Load(live), vRebaseHere = L::Load(rebaseHere);
        const VI vDcReZero = L::Load(dcReZero), vDcImZero = L::Load(dcImZero);
        const unsigned liveMask = L::Mask(vLive);
        const bool anySkip = L::Mask(vCanSkip) != 0;
        const std::uint64_t liveCount = static_cast<std::uint64_t>(__builtin_popcount(liveMask));
        const VI shortestLength = one << vLowest;
        VI event = zero;
        for (;;) {
            // The look into the tables at a block start: where the shortest block does not hold,
            // none does, and the pixel looks again lookAgain iterations later, as the engine's
            // loop would; where it holds, the longest block that holds is the engine's Find's.
            const VI look = vCanSkip & (((vm - one) & vStartMask) == zero) & (vk >= vNextLook);
            VI found = zero;
            VI nextLookOn = vNextLook;
            VD norm = L::Splat(0.0);
            const unsigned lookMask = L::Mask(look);
            if (lookMask != 0) {
                norm = L::Abs(vdzRe) + L::Abs(vdzIm);
                found = look & (shortestLength <= maxIter - vk) & (norm < vRadius);
                nextLookOn = (look & ~found) != zero ? vk + lookAgain : vNextLook;
            }
            // dz' = (2 Z_m + dz) dz + dc, or the block's A dz + B dc.
            const VD aRe = 2.0 * vzRe + vdzRe;
            const VD aIm = 2.0 * vzIm + vdzIm;
            VD re = aRe * vdzRe - aIm * vdzIm + vdcRe;
            VD im = aRe * vdzIm + aIm * vdzRe + vdcIm;
            VI length = one;
            unsigned foundMask = L::Mask(found);
            VI missed = zero;
            if (foundMask != 0) {
                Ints mAt, kAt;
                Doubles normAt;
                L::Store(mAt, vm);
                L::Store(kAt, vk);
                L::Store(normAt, norm);
                // Each found lane's block goes into its element of the vectors by a select, not
                // through memory, where a vector load of lanes just stored one by one would wait.
                VD bARe = zeroDouble, bAIm = zeroDouble, bBRe = zeroDouble, bBIm = zeroDouble;
                VI lengths = one;
                for (unsigned bits = foundMask; bits != 0; bits &= bits - 1) {
                    const int i = __builtin_ctz(bits);
                    std::int32_t l = 0;
                    const BlaStep<double>* block =
                        FindBlock(held[i].rebased ? setup.rebase : setup.start,
                                  static_cast<std::int32_t>(mAt.v[i]), normAt.v[i],
                                  setup.maxIter - static_cast<std::int32_t>(kAt.v[i]), &l);
                    const VI here = laneIds == L::SplatI(i);
                    if (block == nullptr) {
                        // Never, as the shortest block holds; were it so, the engine's loop
                        // would take this iteration.
                        foundMask &= ~(1u << i);
                        missed |= here;
                        continue;
                    }
                    bARe = here != zero ? L::Splat(block->aRe) : bARe;
                    bAIm = here != zero ? L::Splat(block->aIm) : bAIm;
                    bBRe = here != zero ? L::Splat(block->bRe) : bBRe;
                    bBIm = here != zero ? L::Splat(block->bIm) : bBIm;
                    lengths = here != zero ? L::SplatI(l) : lengths;
                }
                const VD blockRe = bARe * vdzRe - bAIm * vdzIm + bBRe * vdcRe - bBIm * vdcIm;
                const VD blockIm = bARe * vdzIm + bAIm * vdzRe + bBRe * vdcIm + bBIm * vdcRe;
                const VI inBlock = found & (lengths != one);
                re = inBlock != zero ? blockRe : re;
                im = inBlock != zero ? blockIm : im;
                length = lengths;
            }
            const VI m1 = vm + length;
            const VI k1 = vk + length;
            // z = Z_{m'} + dz'.
            const VD z1Re = L::Gather(vReAt + m1, vLive, base);
            const VD z1Im = L::Gather(vImAt + m1, vLive, base);
            // The radius of the shortest block from m', for the next look: read now, it is
            // ready when the next iteration needs it.
            const VI first1 = (VI)((VU)(m1 - one) >> (VU)vLowest);
            const VI starts1 =
                vCanSkip & (((m1 - one) & vStartMask) == zero) & (first1 < vShortestCount);
            const VD radius1 =
                anySkip ? L::Gather(vRadiusAt + first1 * kStepDoubles, starts1, base) : zeroDouble;
            const VD xRe = z1Re + re;
            const VD xIm = z1Im + im;
            const VD s = xRe * xRe + xIm * xIm;
            // At the reference's end, or closer to zero than to the reference: the pixel rebases,
            // in its lane where it is on the rebase orbit already.
            VI rebase = m1 == vLast;
            if (setup.rebasing)
                rebase |= s < re * re + im * im;
            // Near the bailout, at the limit, or rebasing onto another orbit: the engine's loop
            // takes this iteration from where the lane stood.
            VI stop = (s > nearLow) | (k1 >= maxIter) | (rebase & ~vRebaseHere) | missed;
            if (setup.back) {
                // A part of the difference the iteration leaves below the range kept in doubles.
                const VD endRe = rebase != zero ? xRe : re;
                const VD endIm = rebase != zero ? xIm : im;
                const VI zeroRe = endRe == zeroDouble;
                const VI zeroIm = endIm == zeroDouble;
                const VI smallRe =
                    (zeroRe & ~vDcReZero) | (~zeroRe & (L::Abs(endRe) < doubleUntil));
                const VI smallIm =
                    (zeroIm & ~vDcImZero) | (~zeroIm & (L::Abs(endIm) < doubleUntil));
                stop |= smallRe | smallIm;
            }
            stop &= vLive;
            rebase &= vLive;
            if ((L::Mask(stop) | L::Mask(rebase)) == 0) {
                // Every lane goes on. (Taking the step whatever it gave keeps the next indices,
                // and so the next gathers, off the chain of the arithmetic.)
                vdzRe = re;
                vdzIm = im;
                vzRe = z1Re;
                vzIm = z1Im;
                vRadius = radius1;
                vm = m1;
                vk = k1;
                vNextLook = nextLookOn;
                steps += liveCount - static_cast<std::uint64_t>(__builtin_popcount(foundMask));
                if (foundMask != 0) {
                    Ints lengths;
                    L::Store(lengths, length);
                    for (unsigned bits = foundMask; bits != 0; bits &= bits - 1)
                        skipped += static_cast<std::uint64_t>(lengths.v[__builtin_ctz(bits)]);
                }
                continue;
            }
            const VI go = vLive & ~stop;
            const VI rebaseGo = go & rebase;
            const unsigned goMask = L::Mask(go);
            const unsigned skipMask = goMask & foundMask;
            vdzRe = rebaseGo != zero ? xRe : (go != zero ? re : vdzRe);
            vdzIm = rebaseGo != zero ? xIm : (go != zero ? im : vdzIm);
            vzRe = rebaseGo != zero ? rebaseRe : (go != zero ? z1Re : vzRe);
            vzIm = rebaseGo != zero ? rebaseIm : (go != zero ? z1Im : vzIm);
            vRadius = rebaseGo != zero ? L::Splat(0.0) : (go != zero ? radius1 : vRadius);
            vm = rebaseGo != zero ? zero : (go != zero ? m1 : vm);
            vNextLook = rebaseGo != zero ? k1 : (go != zero ? nextLookOn : vNextLook);
            vk = go != zero ? k1 : vk;
            steps += static_cast<std::uint64_t>(__builtin_popcount(goMask & ~foundMask));
            rebases += static_cast<std::uint64_t>(__builtin_popcount(L::Mask(rebaseGo)));
            if (skipMask != 0) {
                Ints lengths;
                L::Store(lengths, length);
                for (unsigned bits = skipMask; bits != 0; bits &= bits - 1)
                    skipped += static_cast<std::uint64_t>(lengths.v[__builtin_ctz(bits)]);
            }
            if (L::Mask(stop) != 0) {
                event = stop;
                break;
            }
        }
        L::Store(dzRe, vdzRe);
        L::Store(dzIm, vdzIm);
        L::Store(zRe, vzRe);
        L::Store(zIm, vzIm);
        L::Store(radius, vRadius);
        L::Store(m, vm);
        L::Store(k, vk);
        L::Store(nextLook, vNextLook);
        L::Store(events, event);
        for (int i = 0; i < kWidth; ++i) {
            if (events.v[i] == 0)
                continue;
            LanePixel p = held[i];
            p.dzRe = dzRe.v[i];
            p.dzIm = dzIm.v[i];
            p.m = static_cast<std::int32_t>(m.v[i]);
            p.k = static_cast<std::int32_t>(k.v[i]);
            p.nextLook = static_cast<std::int32_t>(nextLook.v[i]);
            EscapeFinish* finish = finishes != nullptr ? &finishes[p.index] : nullptr;
            const std::int32_t count = setup.iteration(setup.engine, p, *stats, finish);
            if (count >= 0) {
                counts[p.index] = count;
                --running;
                fill(i);
            } else {
                place(i, p);
            }
        }
    }
    stats->iterations += steps;
    stats->skipped += skipped;
    stats->rebases += rebases;
}

} // namespace
} // namespace zentrova::deep

#include "engine/vector_bound.h"

#include "engine/x87_loops.h"
#include "engine/x87_periodic.h"

#include <vector>

namespace zentrova {

namespace vector_detail {
// One per instruction set (vector_lanes_*.cpp): runs every point through the lanes, writes the
// count of every point it decided, marks the others in `undecided` and returns how many those
// are; `steps` receives the lane iterations it ran. `seed` is null for the Mandelbrot set, the
// seed's two parts for a Julia set. Unless `ends` is null, each point decided as escaping
// leaves its double P, Q, R and its bound there, four doubles a point.
using RunLanesFunction = std::size_t (*)(const double* re, const double* im, std::size_t size,
                                         int maxIter, double bailout, const double* seed,
                                         std::int16_t* counts, std::uint8_t* undecided,
                                         double* ends, std::uint64_t* steps);
std::size_t RunLanesSse2(const double*, const double*, std::size_t, int, double, const double*,
                         std::int16_t*, std::uint8_t*, double*, std::uint64_t*);
std::size_t RunLanesAvx2(const double*, const double*, std::size_t, int, double, const double*,
                         std::int16_t*, std::uint8_t*, double*, std::uint64_t*);
std::size_t RunLanesAvx512(const double*, const double*, std::size_t, int, double, const double*,
                           std::int16_t*, std::uint8_t*, double*, std::uint64_t*);
} // namespace vector_detail

namespace {

// Batches shorter than this go to the x87 kernel: one point in a lane costs several times an x87
// iteration.
constexpr std::size_t kFewPoints = 6;

// A lane's escaped point finishes from its double state only when the bound E on that state is
// at most this share of |z| ln|z|: the relative error of z, carried through the extra steps,
// then moves the normalised count by at most about kFinishShare / ln 2, a third of a count, by a
// first-order worst case; on 2.4 million points of eight views the differences stayed below
// 0.006 (docs/vector_bound.md). Any other escaped point is recomputed in x87 and finishes exactly
// as the plain kernel does. A smaller share sends many more points near the boundary of deep views
// back to x87 (at 2^-4, twice as many beyond the counts' own at magnification 1e8; at 2^-8, 43 %
// of the escaped points there, which then took twice as long) for a difference no colour shows.
constexpr double kFinishShare = 0x1p-2;

// Whether the lane state (P, Q, R, E) of an escaped point is close enough to the x87 orbit:
// E <= kFinishShare |z| ln|z|, tested without a root, a logarithm or a division as
// E^2 S <= kFinishShare^2 ((S - 1) / 2)^2, since ln|z| = ln(S) / 2 >= (1 - 1/S) / 2.
bool FinishesInLane(const double* end) {
    const double s = end[2] + end[0];
    const double low = (s - 1.0) * (0.5 * kFinishShare);
    return s > 1.0 && end[3] * end[3] * s <= low * low;
}

// The finish of an escaped lane's point from its double state: the kernel's step in doubles
// until |z|^2 > kFinishNormSquared or kMostExtraSteps steps. The state is within the bound of the
// x87 orbit already, and a few more roundings in doubles change the count by far less than the
// bound allows, at a fraction of the cost of the steps in x87.
EscapeFinish FinishInDoubles(const double* end, double cRe, double cIm) {
    double p = end[0], q = end[1], r = end[2];
    double s = r + p;
    std::uint16_t steps = 0;
    while (!(s > kFinishNormSquared) && steps < kMostExtraSteps) {
        const double x = (p + cRe) - r;
        const double y = q + cIm;
        p = x * x;
        q = (x + x) * y;
        r = y * y;
        s = r + p;
        ++steps;
    }
    constexpr double kMost = 1.7976931348623157e308;
    return {s < kMost ? s : kMost, steps};
}

PathReport CountWithLanes(vector_detail::RunLanesFunction runLanes, std::span<const double> re,
                          std::span<const double> im, const KernelJob& job,
                          std::span<std::int16_t> counts, std::span<EscapeFinish> finishes) {
    const KernelLimits limits = job.limits;
    // A counter that wraps, or a bailout the double orbit could overflow on the way to: all x87.
    // So are a few points alone, which would leave most lanes idle.
    if (limits.maxIter <= 0 || !(limits.bailout < 1e300) || counts.size() < kFewPoints)
        return CountX87Periodic(re, im, job, counts, finishes);
    const double seed[2] = {job.kind.seedRe, job.kind.seedIm};
    SetKernelFpuEnvironment(); // the lanes' bound assumes round to nearest as well
    const std::size_t size = counts.size();
    const bool finish = !finishes.empty();
    thread_local std::vector<std::uint8_t> undecided;
    thread_local std::vector<double> ends;
    thread_local std::vector<double> backRe;
    thread_local std::vector<double> backIm;
    thread_local std::vector<std::int16_t> backCounts;
    thread_local std::vector<EscapeFinish> backFinishes;
    undecided.assign(size, 0);
    if (finish)
        ends.resize(4 * size);
    PathReport report;
    std::size_t left = runLanes(re.data(), im.data(), size, limits.maxIter, limits.bailout,
                                job.kind.julia ? seed : nullptr, counts.data(), undecided.data(),
                                finish ? ends.data() : nullptr, &report.performed);
    if (finish) {
        // Escaped points run their extra steps in doubles from the lane's state, with the c the
        // lane added; points at the limit have no finish.
        for (std::size_t i = 0; i < size; ++i) {
            if (undecided[i])
                continue;
            if (counts[i] == limits.maxIter) {
                finishes[i] = {};
                continue;
            }
            const double* end = &ends[4 * i];
            if (!FinishesInLane(end)) {
                undecided[i] = 1;
                ++left;
                continue;
            }
            const EscapeFinish lane = job.kind.julia ? FinishInDoubles(end, seed[0], seed[1])
                                                     : FinishInDoubles(end, re[i], im[i]);
            // An orbit that has not grown large within the extra steps (a bailout near 1, or a
            // slow escape by the tip at -2) may wander anywhere from a slightly different
            // start: it goes to x87 as well.
            if (!(lane.normSquared > kFinishNormSquared)) {
                undecided[i] = 1;
                ++left;
                continue;
            }
            finishes[i] = lane;
        }
    }
    if (left > 0) {
        backRe.clear();
        backIm.clear();
        for (std::size_t i = 0; i < size; ++i) {
            if (undecided[i]) {
                backRe.push_back(re[i]);
                backIm.push_back(im[i]);
            }
        }
        backCounts.resize(left);
        backFinishes.resize(finish ? left : 0);
        report.performed +=
            CountX87Periodic(backRe, backIm, job, backCounts, backFinishes).performed;
        for (std::size_t i = 0, j = 0; i < size; ++i) {
            if (undecided[i]) {
                counts[i] = backCounts[j];
                if (finish)
                    finishes[i] = backFinishes[j];
                ++j;
            }
        }
    }
    report.fallbacks = left;
    report.iterations = IterationsOf(counts);
    return report;
}

} // namespace

// __builtin_cpu_init makes the answers safe in static initialisers too (the benchmarks register
// their paths in one).
bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool HasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
}

PathReport CountVectorSse2(std::span<const double> re, std::span<const double> im,
                           const KernelJob& job, std::span<std::int16_t> counts,
                           std::span<EscapeFinish> finishes) {
    return CountWithLanes(vector_detail::RunLanesSse2, re, im, job, counts, finishes);
}

PathReport CountVectorAvx2(std::span<const double> re, std::span<const double> im,
                           const KernelJob& job, std::span<std::int16_t> counts,
                           std::span<EscapeFinish> finishes) {
    return CountWithLanes(vector_detail::RunLanesAvx2, re, im, job, counts, finishes);
}

PathReport CountVectorAvx512(std::span<const double> re, std::span<const double> im,
                             const KernelJob& job, std::span<std::int16_t> counts,
                             std::span<EscapeFinish> finishes) {
    return CountWithLanes(vector_detail::RunLanesAvx512, re, im, job, counts, finishes);
}

} // namespace zentrova

#include "engine/vector_bound.h"

#include "engine/lane_ends.h"
#include "engine/x87_loops.h"
#include "engine/x87_periodic.h"

#include <vector>

namespace zentrova {

namespace vector_detail {
// One per instruction set (vector_lanes_*.cpp): runs every point through the lanes, writes the
// count of every point it decided, marks the others in `undecided` and returns how many those
// are; `steps` receives the lane iterations it ran. `seed` is null for the Mandelbrot set, the
// seed's two parts for a Julia set. Unless `ends` is null, the points it stops are left there
// for FinishLanes.
using RunLanesFunction = std::size_t (*)(const double* re, const double* im, std::size_t size,
                                         int maxIter, double bailout, const double* seed,
                                         std::int16_t* counts, std::uint8_t* undecided,
                                         const LaneEnds* ends, std::uint64_t* steps);
std::size_t RunLanesSse2(const double*, const double*, std::size_t, int, double, const double*,
                         std::int16_t*, std::uint8_t*, const LaneEnds*, std::uint64_t*);
std::size_t RunLanesAvx2(const double*, const double*, std::size_t, int, double, const double*,
                         std::int16_t*, std::uint8_t*, const LaneEnds*, std::uint64_t*);
std::size_t RunLanesAvx512(const double*, const double*, std::size_t, int, double, const double*,
                           std::int16_t*, std::uint8_t*, const LaneEnds*, std::uint64_t*);
// One per instruction set as well: the finishes of the escaped points RunLanes left in `ends`,
// or their marks in `undecided` where x87 must finish them; returns how many it marked.
using FinishLanesFunction = std::size_t (*)(const double* re, const double* im, const double* seed,
                                            std::size_t size, const LaneEnds* ends,
                                            std::uint8_t* undecided);
std::size_t FinishLanesSse2(const double*, const double*, const double*, std::size_t,
                            const LaneEnds*, std::uint8_t*);
std::size_t FinishLanesAvx2(const double*, const double*, const double*, std::size_t,
                            const LaneEnds*, std::uint8_t*);
std::size_t FinishLanesAvx512(const double*, const double*, const double*, std::size_t,
                              const LaneEnds*, std::uint8_t*);
} // namespace vector_detail

namespace {

// Batches shorter than this go to the x87 kernel: one point in a lane costs several times an x87
// iteration.
constexpr std::size_t kFewPoints = 6;

PathReport CountWithLanes(vector_detail::RunLanesFunction runLanes,
                          vector_detail::FinishLanesFunction finishLanes,
                          std::span<const double> re, std::span<const double> im,
                          const KernelJob& job, std::span<std::int16_t> counts,
                          std::span<EscapeFinish> finishes) {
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
    thread_local std::vector<double> endP;
    thread_local std::vector<double> endQ;
    thread_local std::vector<double> endR;
    thread_local std::vector<double> endE;
    thread_local std::vector<double> backRe;
    thread_local std::vector<double> backIm;
    thread_local std::vector<std::int16_t> backCounts;
    thread_local std::vector<EscapeFinish> backFinishes;
    undecided.assign(size, 0);
    vector_detail::LaneEnds ends{};
    if (finish) {
        for (std::vector<double>* part : {&endP, &endQ, &endR, &endE})
            part->resize(size);
        ends = {endP.data(), endQ.data(), endR.data(), endE.data(), finishes.data()};
    }
    const double* seedOrNull = job.kind.julia ? seed : nullptr;
    PathReport report;
    std::size_t left =
        runLanes(re.data(), im.data(), size, limits.maxIter, limits.bailout, seedOrNull,
                 counts.data(), undecided.data(), finish ? &ends : nullptr, &report.performed);
    // Escaped points run their extra steps in doubles from the lanes' state; points at the limit
    // have their finish already.
    if (finish)
        left += finishLanes(re.data(), im.data(), seedOrNull, size, &ends, undecided.data());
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

PathReport CountVectorSse2(std::span<const double> re, std::span<const double> im,
                           const KernelJob& job, std::span<std::int16_t> counts,
                           std::span<EscapeFinish> finishes) {
    return CountWithLanes(vector_detail::RunLanesSse2, vector_detail::FinishLanesSse2, re, im, job,
                          counts, finishes);
}

PathReport CountVectorAvx2(std::span<const double> re, std::span<const double> im,
                           const KernelJob& job, std::span<std::int16_t> counts,
                           std::span<EscapeFinish> finishes) {
    return CountWithLanes(vector_detail::RunLanesAvx2, vector_detail::FinishLanesAvx2, re, im, job,
                          counts, finishes);
}

PathReport CountVectorAvx512(std::span<const double> re, std::span<const double> im,
                             const KernelJob& job, std::span<std::int16_t> counts,
                             std::span<EscapeFinish> finishes) {
    return CountWithLanes(vector_detail::RunLanesAvx512, vector_detail::FinishLanesAvx512, re, im,
                          job, counts, finishes);
}

} // namespace zentrova

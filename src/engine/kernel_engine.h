#pragma once
// The engine a drawing computes its points with: a worker pool and the kernel that runs on it.
// Points in, counts out; every thread count gives the plain kernel's counts.

#include "deep/deep_view.h"
#include "engine/derivative_finish.h"
#include "engine/path_choice.h"
#include "engine/worker_pool.h"
#include "engine/x87_kernel.h"

#include <cstdint>
#include <span>

namespace zentrova {

// The thread count an engine gets by default: every processor the process may run on.
int DefaultKernelThreads();

// The path an engine gets by default: the one ZENTROVA_KERNEL_PATH names when this processor
// runs it, otherwise the fastest this processor runs.
KernelPath DefaultKernelPath();

class KernelEngine {
public:
    // `threads` threads share a large batch (at least 1); a path this processor cannot run is
    // replaced by the fastest one it can.
    explicit KernelEngine(int threads = DefaultKernelThreads(),
                          KernelPath path = DefaultKernelPath());

    int Threads() const { return m_pool.Threads(); }
    KernelPath Path() const { return m_path; }

    // counts[i] := KernelCount(re[i], im[i], job.kind, job.limits) for every i, and unless
    // `finishes` is empty what each point's continuous count needs (CountPath); the spans have
    // one length. A large batch is spread over the pool's threads; the results are the same
    // either way.
    void ComputeCounts(std::span<const double> re, std::span<const double> im, const KernelJob& job,
                       std::span<std::int16_t> counts, std::span<EscapeFinish> finishes = {});
    // The same for the Mandelbrot set: counts[i] := EscapeCount(re[i], im[i], limits).
    void ComputeCounts(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                       std::span<std::int16_t> counts) {
        ComputeCounts(re, im, KernelJob{limits, FractalKind::Mandelbrot()}, counts, {});
    }

    // slopes[i] := DerivativeFinish of point i, whose count and finish ComputeCounts gave,
    // spread over the pool's threads; the spans have one length.
    void ComputeSlopes(std::span<const double> re, std::span<const double> im, const KernelJob& job,
                       std::span<const std::int32_t> counts, std::span<const EscapeFinish> finishes,
                       PixelSteps steps, std::span<EscapeSlope> slopes);

    // counts[i] := the Deep Zoom count of pixels[i] (view.Count), and unless `finishes` is
    // empty what each pixel's continuous count needs, and unless `slopes` is empty each
    // pixel's slope, the pixels spread over the pool's threads in small pieces, since their
    // costs differ widely; adds the work to stats.
    void ComputeDeepCounts(const deep::DeepView& view, std::span<const deep::DeepPixel> pixels,
                           std::span<std::int32_t> counts, deep::DeepStats* stats,
                           std::span<EscapeFinish> finishes = {},
                           std::span<EscapeSlope> slopes = {});

private:
    WorkerPool m_pool;
    KernelPath m_path;
    CountPath m_count;
};

} // namespace zentrova

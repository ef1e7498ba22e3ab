#pragma once
// The engine a drawing computes its points with: a worker pool and the kernel that runs on it.
// Points in, counts out; every thread count gives the plain kernel's counts.

#include "engine/worker_pool.h"
#include "render/kernel.h"

#include <cstdint>
#include <span>

namespace zentrova {

// Which kernel computes a batch. Every path gives EscapeCount's counts bit for bit.
enum class KernelPath : std::uint8_t {
    X87Pair, // two points at a time interleaved in the x87 registers, an odd last one alone
};

// The thread count an engine gets by default: 2 on two or more cores, else 1.
int DefaultKernelThreads();

class KernelEngine {
public:
    // `threads` threads share a large batch (at least 1).
    explicit KernelEngine(int threads = DefaultKernelThreads(),
                          KernelPath path = KernelPath::X87Pair);

    int Threads() const { return m_pool.Threads(); }
    KernelPath Path() const { return m_path; }

    // counts[i] := EscapeCount(re[i], im[i], limits) for every i; the spans have one length.
    // A large batch is spread over the pool's threads; the counts are the same either way.
    void ComputeCounts(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                       std::span<std::int16_t> counts);

private:
    WorkerPool m_pool;
    KernelPath m_path;
};

} // namespace zentrova

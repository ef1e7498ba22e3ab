#include "engine/kernel_engine.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace zentrova {

namespace {

// Below this many points a batch is computed on the calling thread alone.
constexpr std::size_t kShareThreshold = 16;
// Points taken at a time by any thread of a shared batch: whole pairs for the kernel.
constexpr std::size_t kChunk = 4;
static_assert(kChunk % 2 == 0);

// counts[i] for first <= i < last, two points at a time; an odd last one alone.
void CountRange(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                std::span<std::int16_t> counts, std::size_t first, std::size_t last) {
    std::size_t i = first;
    for (; i + 2 <= last; i += 2)
        EscapeCountPair(&re[i], &im[i], limits, &counts[i]);
    if (i < last)
        counts[i] = EscapeCount(re[i], im[i], limits);
}

} // namespace

int DefaultKernelThreads() {
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

KernelEngine::KernelEngine(int threads, KernelPath path)
    : m_pool(std::max(threads, 1)), m_path(path) {}

void KernelEngine::ComputeCounts(std::span<const double> re, std::span<const double> im,
                                 KernelLimits limits, std::span<std::int16_t> counts) {
    const std::size_t n = counts.size();
    if (m_pool.Threads() < 2 || n < kShareThreshold) {
        CountRange(re, im, limits, counts, 0, n);
        return;
    }
    // Each thread sets its own floating-point environment in the kernel, so all compute
    // exactly what one thread would; each point is taken by one thread only.
    std::atomic<std::size_t> next{0};
    const std::function<void()> job = [&] {
        for (;;) {
            const std::size_t first = next.fetch_add(kChunk, std::memory_order_relaxed);
            if (first >= n)
                return;
            CountRange(re, im, limits, counts, first, std::min(first + kChunk, n));
        }
    };
    m_pool.Share(job);
}

} // namespace zentrova

#include "engine/kernel_engine.h"

#include "engine/processors.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

namespace zentrova {

namespace {

// Below this many points a batch is computed on the calling thread alone.
constexpr std::size_t kShareThreshold = 16;

// Points taken at a time by any thread of a shared batch: whole pairs for the x87 paths, enough
// to keep the lanes of the vector paths busy; about four pieces per thread, so that threads
// that finish early take over the rest.
std::size_t ChunkOf(KernelPath path, std::size_t size, int threads) {
    const bool vector = path == KernelPath::VectorSse2 || path == KernelPath::VectorAvx2 ||
                        path == KernelPath::VectorAvx512;
    const std::size_t least = vector ? 16 : 4;
    const std::size_t even = size / (4 * static_cast<std::size_t>(threads)) & ~std::size_t{1};
    return std::clamp(even, least, std::size_t{256});
}

// Runs `piece(first, size)` over 0..n in pieces of `chunk` on every thread of the pool, each
// piece taken by one thread only.
template <class Piece>
void ShareInPieces(WorkerPool& pool, std::size_t n, std::size_t chunk, const Piece& piece) {
    std::atomic<std::size_t> next{0};
    const std::function<void()> share = [&] {
        for (;;) {
            const std::size_t first = next.fetch_add(chunk, std::memory_order_relaxed);
            if (first >= n)
                return;
            piece(first, std::min(chunk, n - first));
        }
    };
    pool.Share(share);
}

const KernelPathInfo& RunnablePath(KernelPath path) {
    const KernelPathInfo& info = KernelPathOf(path);
    return info.runsHere() ? info : FastestKernelPath();
}

} // namespace

int DefaultKernelThreads() {
    return UsableProcessors();
}

KernelPath DefaultKernelPath() {
    return ChooseKernelPath().path;
}

KernelEngine::KernelEngine(int threads, KernelPath path)
    : m_pool(std::max(threads, 1)), m_path(RunnablePath(path).path),
      m_count(RunnablePath(path).count) {}

void KernelEngine::ComputeCounts(std::span<const double> re, std::span<const double> im,
                                 const KernelJob& job, std::span<std::int16_t> counts,
                                 std::span<EscapeFinish> finishes) {
    const std::size_t n = counts.size();
    if (m_pool.Threads() < 2 || n < kShareThreshold) {
        m_count(re, im, job, counts, finishes);
        return;
    }
    // Each thread sets its own floating-point environment in the path, so all compute exactly
    // what one thread would; each point is taken by one thread only.
    ShareInPieces(m_pool, n, ChunkOf(m_path, n, m_pool.Threads()),
                  [&](std::size_t first, std::size_t size) {
                      m_count(re.subspan(first, size), im.subspan(first, size), job,
                              counts.subspan(first, size),
                              finishes.empty() ? finishes : finishes.subspan(first, size));
                  });
}

void KernelEngine::ComputeSlopes(std::span<const double> re, std::span<const double> im,
                                 const KernelJob& job, std::span<const std::int32_t> counts,
                                 std::span<const EscapeFinish> finishes, PixelSteps steps,
                                 std::span<EscapeSlope> slopes) {
    const std::size_t n = slopes.size();
    if (m_pool.Threads() < 2 || n < kShareThreshold) {
        DerivativeFinishes(re, im, job.kind, counts, finishes, steps, slopes);
        return;
    }
    // Points cost as many steps as their counts: small pieces keep every thread busy.
    const std::size_t chunk =
        std::clamp<std::size_t>(n / (8 * static_cast<std::size_t>(m_pool.Threads())), 4, 64);
    ShareInPieces(m_pool, n, chunk, [&](std::size_t first, std::size_t size) {
        DerivativeFinishes(re.subspan(first, size), im.subspan(first, size), job.kind,
                           counts.subspan(first, size), finishes.subspan(first, size), steps,
                           slopes.subspan(first, size));
    });
}

void KernelEngine::ComputeDeepCounts(const deep::DeepView& view,
                                     std::span<const deep::DeepPixel> pixels,
                                     std::span<std::int32_t> counts, deep::DeepStats* stats,
                                     std::span<EscapeFinish> finishes,
                                     std::span<EscapeSlope> slopes) {
    const std::size_t n = counts.size();
    deep::DeepStats total;
    if (m_pool.Threads() < 2 || n < 2) {
        view.Count(pixels, counts, finishes, slopes, &total);
    } else {
        // A deep pixel costs from a few to a million steps: pieces of a few pixels keep every
        // thread busy to the end of the batch.
        const std::size_t chunk = std::clamp<std::size_t>(n / (8 * m_pool.Threads()), 1, 16);
        std::atomic<std::size_t> next{0};
        std::mutex merge;
        const std::function<void()> job = [&] {
            deep::DeepStats mine;
            for (;;) {
                const std::size_t first = next.fetch_add(chunk, std::memory_order_relaxed);
                if (first >= n)
                    break;
                const std::size_t size = std::min(chunk, n - first);
                view.Count(pixels.subspan(first, size), counts.subspan(first, size),
                           finishes.empty() ? finishes : finishes.subspan(first, size),
                           slopes.empty() ? slopes : slopes.subspan(first, size), &mine);
            }
            const std::lock_guard<std::mutex> lock(merge);
            total.Add(mine);
        };
        m_pool.Share(job);
    }
    if (stats)
        stats->Add(total);
}

} // namespace zentrova

#include "render/point_batch.h"

#include "render/passes.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zentrova {

namespace {

// Below this many points a batch is computed on the calling thread alone.
constexpr std::size_t kShareThreshold = 32;

// One extra thread that runs a job while the caller runs its own share of a batch.
class HelperThread {
public:
    HelperThread() : m_thread([this] { Run(); }) {}
    ~HelperThread() {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Runs `helperJob` on the helper and `ownJob` here; returns when both have ended. While
    // another caller has the helper, this one runs both jobs itself.
    void RunAlongside(const std::function<void()>& helperJob,
                      const std::function<void()>& ownJob) {
        const std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock()) {
            ownJob();
            helperJob();
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_job = &helperJob;
        }
        m_wake.notify_all();
        ownJob();
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_job == nullptr; });
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || m_job != nullptr; });
            if (m_quit)
                return;
            const std::function<void()>* job = m_job;
            lock.unlock();
            (*job)();
            lock.lock();
            m_job = nullptr;
            m_done.notify_all();
        }
    }

    std::mutex m_busy; // held by the caller the helper works for
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_job = nullptr;
    bool m_quit = false;
    std::thread m_thread; // last: starts after the members it uses exist
};

std::atomic<int> g_threads{std::thread::hardware_concurrency() >= 2 ? 2 : 1};

// Every `stride`-th point from `first`: neighbouring points cost alike, so the shares balance.
void ComputeStrided(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                    std::span<std::int16_t> counts, std::size_t first, std::size_t stride) {
    for (std::size_t i = first; i < counts.size(); i += stride)
        counts[i] = EscapeCount(re[i], im[i], limits);
}

} // namespace

void SetKernelThreads(int threads) { g_threads = std::clamp(threads, 1, 2); }

int KernelThreads() { return g_threads; }

void ComputeCounts(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                   std::span<std::int16_t> counts) {
    if (g_threads < 2 || counts.size() < kShareThreshold) {
        ComputeStrided(re, im, limits, counts, 0, 1);
        return;
    }
    // Each thread sets its own floating-point environment in EscapeCount, so both compute
    // exactly what one thread would.
    static HelperThread helper;
    helper.RunAlongside([&] { ComputeStrided(re, im, limits, counts, 1, 2); },
                        [&] { ComputeStrided(re, im, limits, counts, 0, 2); });
}

void PointBatch::Compute(KernelLimits limits, DrawingStats* stats) {
    const std::size_t first = m_counts.size();
    const std::size_t count = m_re.size() - first;
    if (count == 0)
        return;
    m_counts.resize(m_re.size());
    const std::span<std::int16_t> counts(m_counts.data() + first, count);
    ComputeCounts(std::span<const double>(m_re.data() + first, count),
                  std::span<const double>(m_im.data() + first, count), limits, counts);
    if (stats) {
        stats->kernelCalls += count;
        // The count a call returns is the number of iterations it performed.
        for (const std::int16_t n : counts)
            stats->iterations += static_cast<std::uint64_t>(n);
    }
}

void PointBatch::Clear() {
    m_re.clear();
    m_im.clear();
    m_counts.clear();
}

} // namespace zentrova

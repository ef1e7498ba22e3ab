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
constexpr std::size_t kShareThreshold = 16;
// Points taken at a time by either thread of a shared batch: whole pairs for the kernel.
constexpr std::size_t kChunk = 4;
static_assert(kChunk % 2 == 0);

// One extra thread that helps with a job while the caller works on it too. The job hands out
// its own pieces, so whichever thread is free takes the next one; a helper that has not woken
// up by the time the caller has finished is not waited for.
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

    // Runs `job` here and, if it wakes in time, on the helper; returns when neither runs it.
    // While another caller has the helper, this one runs the job alone.
    void Share(const std::function<void()>& job) {
        const std::unique_lock busy(m_busy, std::try_to_lock);
        if (!busy.owns_lock()) {
            job();
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_job = &job;
            m_state = State::Posted;
        }
        m_wake.notify_one();
        job();
        std::unique_lock lock(m_mutex);
        if (m_state == State::Posted) { // the helper never started: withdraw the job
            m_state = State::Idle;
            return;
        }
        m_done.wait(lock, [this] { return m_state == State::Idle; });
    }

private:
    enum class State { Idle, Posted, Running };

    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_quit || m_state == State::Posted; });
            if (m_quit)
                return;
            m_state = State::Running;
            const std::function<void()>* job = m_job;
            lock.unlock();
            (*job)();
            lock.lock();
            m_state = State::Idle;
            m_done.notify_all();
        }
    }

    std::mutex m_busy; // held by the caller the helper works for
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_job = nullptr;
    State m_state = State::Idle;
    bool m_quit = false;
    std::thread m_thread; // last: starts after the members it uses exist
};

// counts[i] for first <= i < last, two points at a time; an odd last one alone.
void CountRange(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                std::span<std::int16_t> counts, std::size_t first, std::size_t last) {
    std::size_t i = first;
    for (; i + 2 <= last; i += 2)
        EscapeCountPair(&re[i], &im[i], limits, &counts[i]);
    if (i < last)
        counts[i] = EscapeCount(re[i], im[i], limits);
}

std::atomic<int> g_threads{std::thread::hardware_concurrency() >= 2 ? 2 : 1};

} // namespace

void SetKernelThreads(int threads) {
    g_threads = std::clamp(threads, 1, 2);
}

int KernelThreads() {
    return g_threads;
}

void ComputeCounts(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                   std::span<std::int16_t> counts) {
    const std::size_t n = counts.size();
    if (g_threads < 2 || n < kShareThreshold) {
        CountRange(re, im, limits, counts, 0, n);
        return;
    }
    // Each thread sets its own floating-point environment in the kernel, so both compute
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
    static HelperThread helper;
    helper.Share(job);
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

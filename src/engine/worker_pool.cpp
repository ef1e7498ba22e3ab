/*
 * Helpers sleep on m_wake until Share posts a job pointer under a new posting number. Each one
 * that wakes counts itself in m_running, runs the job outside the lock and, as the last to leave,
 * wakes m_done. The caller runs the job as well, then withdraws the pointer and waits for
 * m_running to fall to zero, so the job outlives every use of it.
 */
#include "engine/worker_pool.h"

#include <algorithm>

namespace zentrova {

WorkerPool::WorkerPool(int threads) {
    const int helpers = std::max(threads, 1) - 1;
    m_helpers.reserve(static_cast<std::size_t>(helpers));
    for (int i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

void WorkerPool::Share(const std::function<void()>& job) {
    if (m_helpers.empty()) {
        job();
        return;
    }
    const std::unique_lock busy(m_busy, std::try_to_lock);
    if (!busy.owns_lock()) {
        job();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_job = &job;
        ++m_posting;
    }
    m_wake.notify_all();
    job();
    std::unique_lock lock(m_mutex);
    // Withdrawn before the wait, so a helper waking late finds no job; one already counted in
    // m_running is waited for.
    m_job = nullptr; // helpers still asleep no longer join
    m_done.wait(lock, [this] { return m_running == 0; });
}

void WorkerPool::Run() {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_quit || (m_job && m_posting != seen); });
        if (m_quit)
            return;
        seen = m_posting;
        const std::function<void()>* job = m_job;
        ++m_running;
        lock.unlock();
        (*job)();
        lock.lock();
        if (--m_running == 0)
            m_done.notify_all();
    }
}

} // namespace zentrova

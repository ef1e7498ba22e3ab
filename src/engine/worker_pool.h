#pragma once
// A fixed set of threads that help the calling thread with one job at a time.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zentrova {

// `threads` - 1 helper threads; the caller is the last thread of a job. A job hands out its
// own pieces, so whichever thread is free takes the next one; a helper that has not woken up
// by the time the caller has finished is not waited for.
class WorkerPool {
public:
    // At least one thread (the caller alone).
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads that may run a job, the caller included.
    int Threads() const { return static_cast<int>(m_helpers.size()) + 1; }

    // Runs `job` here and on every helper that wakes in time; returns when none runs it. While
    // another caller has the helpers, this one runs the job alone.
    void Share(const std::function<void()>& job);

private:
    void Run();

    std::mutex m_busy; // held by the caller the helpers work for
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_job = nullptr; // the posted job, null when none is posted
    std::uint64_t m_posting = 0;                  // counts the jobs posted, so none runs twice
    int m_running = 0;                            // helpers inside the posted job
    bool m_quit = false;
    std::vector<std::thread> m_helpers; // last: they start after the members they use exist
};

} // namespace zentrova

// The worker pool under the kernel engine: every piece of a job is done once, and a shared job
// is over, on every thread, when Share returns.

#include "engine/kernel_engine.h"
#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using zentrova::WorkerPool;

TEST(WorkerPool, EveryPieceOnceAndNothingAfterTheReturn) {
    for (const int threads : {1, 2, 4}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        // Many jobs in a row: a helper that ran a job twice, or one still working after Share
        // returned, shows up as a count other than one.
        for (int round = 0; round < 200; ++round) {
            constexpr std::size_t kPieces = 64;
            std::vector<std::atomic<int>> done(kPieces);
            std::atomic<std::size_t> next{0};
            const std::function<void()> job = [&] {
                for (;;) {
                    const std::size_t piece = next.fetch_add(1);
                    if (piece >= kPieces)
                        return;
                    if (piece % 16 == 0)
                        std::this_thread::sleep_for(std::chrono::microseconds(50));
                    done[piece].fetch_add(1);
                }
            };
            pool.Share(job);
            std::vector<int> seen;
            for (const auto& d : done)
                seen.push_back(d.load());
            EXPECT_EQ(seen, std::vector<int>(kPieces, 1)) << threads << " threads";
            EXPECT_GE(next.load(), kPieces);
        }
    }
}

TEST(WorkerPool, AtLeastTheCallingThread) {
    EXPECT_EQ(WorkerPool(0).Threads(), 1);
    EXPECT_EQ(zentrova::KernelEngine(-3).Threads(), 1);
}

} // namespace

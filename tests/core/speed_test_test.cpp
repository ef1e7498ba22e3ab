#include "render/speed_test.h"

#include <gtest/gtest.h>

namespace {

using namespace zentrova;

TEST(SpeedTest, RateFromCallsAndElapsedTime) {
    struct Case {
        std::uint64_t calls;
        double seconds;
        std::int32_t rate;
    };
    const Case cases[] = {
        {2000, 8.650, 2312139},   // 2000 * 10000 / 8650 * 1000 = 2312138.73
        {1000, 8.640, 1157407},   // 10^10 / 8640 = 1157407.4
        {1, 10.0, 1000},          // exact
        {1, 16.0, 625},           // 10^7 / 16000
        {3, 3600.0 + 10.0, 3000}, // the hours are not counted: 3 * 10^4 / 10 s
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedTestRate(c.calls, c.seconds / 86400.0), c.rate)
            << c.calls << " " << c.seconds;
}

TEST(SpeedTest, RunsUntilTheLimitAndCountsEveryCall) {
    // A clock that advances 1 s per reading: the start reading, then one per call.
    double now = 0.0;
    auto clock = [&now] {
        const double t = now;
        now += 1.0 / 86400.0;
        return t;
    };
    const SpeedTestResult result = RunSpeedTest(clock);
    // Elapsed after call k is k seconds; the loop ends at the first k with k s >= 8.64 s.
    EXPECT_EQ(result.calls, 9u);
    EXPECT_DOUBLE_EQ(result.elapsedDays * 86400.0, 9.0);
    EXPECT_EQ(result.rate, SpeedTestRate(9, result.elapsedDays));
}

} // namespace

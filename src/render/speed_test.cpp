/*
 * Measures the speed of the floating-point kernel by calling it again and again on one fixed point
 * until the clock, read in days, has moved at least 0.0001 day. The rate counts each call as
 * kSpeedTestMaxIter iterations and divides by the elapsed time. Only minutes, seconds and
 * milliseconds of that time are used.
 */
#include "render/speed_test.h"

#include "engine/x87_kernel.h"
#include "model/real.h"

#include <cmath>

namespace zentrova {

std::int32_t SpeedTestRate(std::uint64_t calls, double elapsedDays) {
    // The elapsed time as whole milliseconds, then split like a time of day.
    const long long total = std::llround(static_cast<Real>(elapsedDays) * 86400000.0L);
    // Hours drop out through the % 60: a total of 3,723,456 ms (1 h 2 min 3.456 s) gives 2, 3 and
    // 456, and so 123,456 ms.
    const long long minutes = (total / 60000) % 60;
    const long long seconds = (total / 1000) % 60;
    const long long millis = total % 1000;
    const double iterations = static_cast<double>(calls) * kSpeedTestMaxIter;
    const double milliseconds = static_cast<double>(minutes * 60000 + seconds * 1000 + millis);
    // A time of zero milliseconds, such as exactly one hour, returns 0 rather than dividing by
    // zero.
    if (milliseconds <= 0.0)
        return 0;
    // For 100 calls over 8640 ms: 1,000,000 iterations / 8640 * 1000 = 115740.74, which rounds to
    // 115741.
    return static_cast<std::int32_t>(RoundEven(Real(iterations) / Real(milliseconds) * 1000.0L));
}

SpeedTestResult RunSpeedTest(const std::function<double()>& clock) {
    SpeedTestResult result;
    const KernelLimits limits{kSpeedTestMaxIter, kSpeedTestBailout};
    const double start = clock();
    // The do-while makes at least one call even if the clock has not moved. elapsedDays is updated
    // after every call, so the result keeps the last reading.
    do {
        ++result.calls;
        EscapeCount(kSpeedTestRe, kSpeedTestIm, limits);
        result.elapsedDays = clock() - start;
    } while (static_cast<Real>(result.elapsedDays) < 0.0001L);
    result.rate = SpeedTestRate(result.calls, result.elapsedDays);
    return result;
}

} // namespace zentrova

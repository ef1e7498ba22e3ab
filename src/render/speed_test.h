#pragma once
// The floating-point speed test: the kernel on a point that never escapes, for 0.0001 day.

#include <cstdint>
#include <functional>

namespace zentrova {

inline constexpr double kSpeedTestRe = 0.42566414285721;
inline constexpr double kSpeedTestIm = -0.34081257142841;
inline constexpr std::int16_t kSpeedTestMaxIter = 10000;
inline constexpr double kSpeedTestBailout = 4.0;
inline constexpr double kSpeedTestDays = 0.0001; // 8.64 s

struct SpeedTestResult {
    std::uint64_t calls = 0;
    double elapsedDays = 0.0;
    std::int32_t rate = 0; // iterations per second
};

// Iterations per second from the call count and the elapsed time: the time is split into
// minutes, seconds and milliseconds (hours are not counted) and the rate rounded halves to even.
std::int32_t SpeedTestRate(std::uint64_t calls, double elapsedDays);

// Calls the kernel until clock() - start >= 0.0001 day; clock gives days and never goes back.
SpeedTestResult RunSpeedTest(const std::function<double()>& clock);

} // namespace zentrova

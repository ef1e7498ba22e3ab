#include "engine/x87_periodic.h"

namespace zentrova {

namespace {

// The first check starts after this many iterations; later ones after twice as many each time.
constexpr int kFirstCheck = 256;
// A check window is this fraction of the iterations before it: escaping points spend only
// 1/kWindowShare of their iterations in the slower checking loop.
constexpr int kWindowShare = 32;
constexpr int kGrowth = 4;

// Where the next check window starts and how long it is, in iterations done. A state that
// repeats with period p from iteration m on is found by the first window at or after m that
// is at least p long.
struct CheckSchedule {
    int at = kFirstCheck;
    int Window() const { return at / kWindowShare; }
    void Advance() { at *= kGrowth; }
};

// The counter value at which `done` iterations of a run of `maxIter` have been performed; 0,
// the end of the run, when that is at or past the limit.
std::uint16_t CounterAt(int maxIter, int done) {
    return done >= maxIter ? std::uint16_t{0} : static_cast<std::uint16_t>(maxIter - done);
}

RunEnd RunOn(Orbit& orbit, const double& re, const double& im, double bailout, int maxIter,
             std::uint16_t n, CheckSchedule& checks) {
    for (;;) {
        const int done = maxIter - n;
        if (done < checks.at) {
            n = IterateTo(orbit, re, im, bailout, n, CounterAt(maxIter, checks.at));
            if (n == 0 || Escaped(orbit, bailout))
                return {n, false};
            continue;
        }
        const std::uint16_t stop = CounterAt(maxIter, done + checks.Window());
        checks.Advance();
        bool repeated = false;
        n = IterateChecked(orbit, re, im, bailout, n, stop, repeated);
        if (repeated || n == 0 || Escaped(orbit, bailout))
            return {n, repeated};
    }
}

std::int16_t CountOf(std::int16_t maxIter, RunEnd end) {
    return end.repeated ? maxIter
                        : static_cast<std::int16_t>(static_cast<std::uint16_t>(maxIter) - end.n);
}

// Counts of points re[0..1], im[0..1]: together in the pair loop while both run, each on its
// own in the check windows and once the other has ended. Adds the iterations run to performed.
void CountPair(const double re[2], const double im[2], KernelLimits limits, std::int16_t out[2],
               std::uint64_t& performed) {
    const int maxIter = limits.maxIter;
    const double bailout = limits.bailout;
    Orbit orbits[2]{};
    RunEnd ends[2];
    bool running[2] = {true, true};
    CheckSchedule checks;
    std::uint16_t n = static_cast<std::uint16_t>(maxIter);
    while (running[0] && running[1]) {
        const int done = maxIter - n;
        if (done < checks.at) {
            bool escaped[2] = {false, false};
            n = IteratePairTo(orbits, re, im, bailout, n, CounterAt(maxIter, checks.at), escaped[0],
                              escaped[1]);
            for (int k = 0; k < 2; ++k) {
                if (n == 0 || escaped[k]) {
                    ends[k] = {n, false};
                    running[k] = false;
                }
            }
            continue;
        }
        const std::uint16_t stop = CounterAt(maxIter, done + checks.Window());
        checks.Advance();
        for (int k = 0; k < 2; ++k) {
            bool repeated = false;
            const std::uint16_t nk =
                IterateChecked(orbits[k], re[k], im[k], bailout, n, stop, repeated);
            if (repeated || nk == 0 || Escaped(orbits[k], bailout)) {
                ends[k] = {nk, repeated};
                running[k] = false;
            }
        }
        n = stop;
    }
    // The point still running, if any, goes on alone from where it stands.
    for (int k = 0; k < 2; ++k) {
        if (running[k])
            ends[k] = RunOn(orbits[k], re[k], im[k], bailout, maxIter, n, checks);
        out[k] = CountOf(limits.maxIter, ends[k]);
        performed += static_cast<std::uint16_t>(maxIter - ends[k].n);
    }
}

} // namespace

RunEnd RunPeriodicFrom(Orbit& orbit, double re, double im, double bailout, std::int16_t maxIter,
                       std::uint16_t n) {
    CheckSchedule checks;
    while (checks.at < maxIter - n)
        checks.Advance();
    return RunOn(orbit, re, im, bailout, maxIter, n, checks);
}

PathReport CountX87Periodic(std::span<const double> re, std::span<const double> im,
                            KernelLimits limits, std::span<std::int16_t> counts) {
    SetKernelFpuEnvironment();
    PathReport report;
    const std::size_t size = counts.size();
    if (limits.maxIter <= 0) { // a counter that wraps: the plain kernel, point by point
        for (std::size_t i = 0; i < size; ++i)
            counts[i] = EscapeCount(re[i], im[i], limits);
        report.iterations = report.performed = IterationsOf(counts);
        return report;
    }
    std::size_t i = 0;
    for (; i + 2 <= size; i += 2)
        CountPair(&re[i], &im[i], limits, &counts[i], report.performed);
    if (i < size) {
        Orbit orbit;
        const RunEnd end = RunPeriodicFrom(orbit, re[i], im[i], limits.bailout, limits.maxIter,
                                           static_cast<std::uint16_t>(limits.maxIter));
        counts[i] = CountOf(limits.maxIter, end);
        report.performed += static_cast<std::uint16_t>(limits.maxIter - end.n);
    }
    report.iterations = IterationsOf(counts);
    return report;
}

} // namespace zentrova

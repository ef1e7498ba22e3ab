#include "engine/x87_periodic.h"

#include "engine/x87_loops.h"

#include <algorithm>

namespace zentrova {

namespace {

// The first check starts after this many iterations, each later one after kGrowth times as
// many: few stops of the pair loop, which cost escaping points more than the checks themselves.
constexpr int kFirstCheck = 256;
constexpr int kGrowth = 4;
// A check window is this fraction of the iterations before it: escaping points spend about
// 1/(kWindowShare * kGrowth) of their iterations in the slower checking loop.
constexpr int kWindowShare = 32;

// Where the next check window starts and how long it is, in iterations done. A state that
// repeats with period p from iteration m on is found by the first window at or after m that
// is at least p long.
struct CheckSchedule {
    int at = kFirstCheck;
    int Window() const { return at / kWindowShare; }
    void Advance() { at *= kGrowth; }
};

// How a point's run ended: its down-counter and whether its state was seen to repeat.
struct RunEnd {
    std::uint16_t n = 0;
    bool repeated = false;
};

// The counter value at which `done` iterations of a run of `maxIter` have been performed; 0,
// the end of the run, when that is at or past the limit.
std::uint16_t CounterAt(int maxIter, int done) {
    return done >= maxIter ? std::uint16_t{0} : static_cast<std::uint16_t>(maxIter - done);
}

// Runs one point alone from `orbit`, its counter at `n`, to its end, with the check windows of
// `checks`.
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

// Two slots of the pair loop, each holding one point of the batch; a slot whose point ends
// takes the next point at once, so the pair loop keeps two points in flight until the batch
// runs out. Each point keeps its own counter and check schedule.
class PairSlots {
public:
    PairSlots(std::span<const double> re, std::span<const double> im, const KernelJob& job,
              std::span<std::int16_t> counts, std::span<EscapeFinish> finishes)
        : m_re(re), m_im(im), m_limits(job.limits), m_kind(job.kind), m_counts(counts),
          m_finishes(finishes) {}

    // Computes every point; returns the iterations run.
    std::uint64_t Run() {
        bool filled[2] = {Fill(0), Fill(1)};
        while (filled[0] && filled[1]) {
            // Both run until either escapes or reaches its next checkpoint or its end.
            // Each counter is at or above its next stop, so the difference fits 16 bits.
            const std::uint16_t steps =
                static_cast<std::uint16_t>(std::min(m_n[0] - NextStop(0), m_n[1] - NextStop(1)));
            bool escaped[2] = {false, false};
            const std::uint16_t left = IteratePairTo(m_orbits, m_cRe, m_cIm, m_limits.bailout,
                                                     steps, 0, escaped[0], escaped[1]);
            for (int k = 0; k < 2; ++k) {
                m_n[k] = static_cast<std::uint16_t>(m_n[k] - (steps - left));
                if (escaped[k] || m_n[k] == 0 || (m_n[k] == NextStop(k) && CheckWindow(k))) {
                    End(k, false);
                    filled[k] = Fill(k);
                }
            }
        }
        // The batch has run out: the point still running, if any, goes on alone.
        for (int k = 0; k < 2; ++k) {
            if (filled[k]) {
                const RunEnd end = RunOn(m_orbits[k], m_cRe[k], m_cIm[k], m_limits.bailout,
                                         m_limits.maxIter, m_n[k], m_checks[k]);
                m_n[k] = end.n;
                End(k, end.repeated);
            }
        }
        return m_performed;
    }

private:
    // Puts the next point of the batch into slot k; false when none is left.
    bool Fill(int k) {
        if (m_next >= m_counts.size())
            return false;
        m_index[k] = m_next++;
        const double re = m_re[m_index[k]];
        const double im = m_im[m_index[k]];
        // The Mandelbrot set: c the point from z_0 = 0; a Julia set: the seed from z_0 the point.
        m_cRe[k] = m_kind.julia ? m_kind.seedRe : re;
        m_cIm[k] = m_kind.julia ? m_kind.seedIm : im;
        m_orbits[k] = m_kind.julia ? OrbitOf(re, im) : Orbit{};
        m_n[k] = static_cast<std::uint16_t>(m_limits.maxIter);
        m_checks[k] = CheckSchedule{};
        m_repeated[k] = false;
        return true;
    }

    // The counter value of slot k's next checkpoint, or 0, its end.
    std::uint16_t NextStop(int k) const { return CounterAt(m_limits.maxIter, m_checks[k].at); }

    // Runs slot k's check window alone; true when its point has ended in it.
    bool CheckWindow(int k) {
        const int done = m_limits.maxIter - m_n[k];
        const std::uint16_t stop = CounterAt(m_limits.maxIter, done + m_checks[k].Window());
        m_checks[k].Advance();
        m_n[k] = IterateChecked(m_orbits[k], m_cRe[k], m_cIm[k], m_limits.bailout, m_n[k], stop,
                                m_repeated[k]);
        return m_repeated[k] || m_n[k] == 0 || Escaped(m_orbits[k], m_limits.bailout);
    }

    // Writes the count of slot k's point.
    void End(int k, bool repeated) {
        const RunEnd end{m_n[k], repeated || m_repeated[k]};
        m_counts[m_index[k]] = CountOf(m_limits.maxIter, end);
        // A repeating point never escapes: its finish is that of the limit.
        if (!m_finishes.empty()) {
            m_finishes[m_index[k]] =
                FinishOf(m_orbits[k], m_cRe[k], m_cIm[k], end.repeated ? std::uint16_t{0} : end.n);
        }
        m_performed += static_cast<std::uint16_t>(m_limits.maxIter - end.n);
    }

    std::span<const double> m_re;
    std::span<const double> m_im;
    KernelLimits m_limits;
    FractalKind m_kind;
    std::span<std::int16_t> m_counts;
    std::span<EscapeFinish> m_finishes;
    std::size_t m_next = 0;
    std::uint64_t m_performed = 0;
    // The slots, each array indexed by slot; the pair loop reads m_cRe and m_cIm as pairs.
    Orbit m_orbits[2]{};
    double m_cRe[2] = {};
    double m_cIm[2] = {};
    std::size_t m_index[2] = {};
    std::uint16_t m_n[2] = {};
    CheckSchedule m_checks[2];
    bool m_repeated[2] = {};
};

} // namespace

PathReport CountX87Periodic(std::span<const double> re, std::span<const double> im,
                            const KernelJob& job, std::span<std::int16_t> counts,
                            std::span<EscapeFinish> finishes) {
    SetKernelFpuEnvironment();
    PathReport report;
    const std::size_t size = counts.size();
    if (job.limits.maxIter <= 0) { // a counter that wraps: the plain kernel, point by point
        for (std::size_t i = 0; i < size; ++i) {
            counts[i] = finishes.empty()
                            ? KernelCount(re[i], im[i], job.kind, job.limits)
                            : KernelCount(re[i], im[i], job.kind, job.limits, finishes[i]);
        }
        report.iterations = report.performed = IterationsOf(counts);
        return report;
    }
    report.performed = PairSlots(re, im, job, counts, finishes).Run();
    report.iterations = IterationsOf(counts);
    return report;
}

} // namespace zentrova

/*
 * Runs the x87 kernel over a batch, one point per KernelCount call or two per KernelCountPair
 * call, writing each count and, when finishes is not empty, each escape finish. Sizes come from
 * counts, so re, im and a non-empty finishes must be at least as long; both paths report
 * IterationsOf(counts) as iterations and as performed alike.
 */
#include "engine/x87_paths.h"

namespace zentrova {

PathReport CountX87Single(std::span<const double> re, std::span<const double> im,
                          const KernelJob& job, std::span<std::int16_t> counts,
                          std::span<EscapeFinish> finishes) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts[i] = finishes.empty() ? KernelCount(re[i], im[i], job.kind, job.limits)
                                     : KernelCount(re[i], im[i], job.kind, job.limits, finishes[i]);
    }
    PathReport report;
    report.iterations = report.performed = IterationsOf(counts);
    return report;
}

PathReport CountX87Pair(std::span<const double> re, std::span<const double> im,
                        const KernelJob& job, std::span<std::int16_t> counts,
                        std::span<EscapeFinish> finishes) {
    const std::size_t size = counts.size();
    const bool finish = !finishes.empty();
    std::size_t i = 0;
    // i + 2 <= size cannot wrap on an empty batch; with size 5 the pairs start at 0 and 2, and
    // index 4 is left for the single call below.
    for (; i + 2 <= size; i += 2)
        KernelCountPair(&re[i], &im[i], job.kind, job.limits, &counts[i],
                        finish ? &finishes[i] : nullptr);
    if (i < size) {
        counts[i] = finish ? KernelCount(re[i], im[i], job.kind, job.limits, finishes[i])
                           : KernelCount(re[i], im[i], job.kind, job.limits);
    }
    PathReport report;
    report.iterations = report.performed = IterationsOf(counts);
    return report;
}

} // namespace zentrova

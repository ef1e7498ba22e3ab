#include "engine/x87_paths.h"

namespace zentrova {

PathReport CountX87Single(std::span<const double> re, std::span<const double> im,
                          const KernelJob& job, std::span<std::int16_t> counts) {
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = KernelCount(re[i], im[i], job.kind, job.limits);
    PathReport report;
    report.iterations = report.performed = IterationsOf(counts);
    return report;
}

PathReport CountX87Pair(std::span<const double> re, std::span<const double> im,
                        const KernelJob& job, std::span<std::int16_t> counts) {
    const std::size_t size = counts.size();
    std::size_t i = 0;
    for (; i + 2 <= size; i += 2)
        KernelCountPair(&re[i], &im[i], job.kind, job.limits, &counts[i]);
    if (i < size)
        counts[i] = KernelCount(re[i], im[i], job.kind, job.limits);
    PathReport report;
    report.iterations = report.performed = IterationsOf(counts);
    return report;
}

} // namespace zentrova

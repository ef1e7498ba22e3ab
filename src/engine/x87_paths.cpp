#include "engine/x87_paths.h"

namespace zentrova {

PathReport CountX87Single(std::span<const double> re, std::span<const double> im,
                          KernelLimits limits, std::span<std::int16_t> counts) {
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = EscapeCount(re[i], im[i], limits);
    PathReport report;
    report.iterations = report.performed = IterationsOf(counts);
    return report;
}

PathReport CountX87Pair(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                        std::span<std::int16_t> counts) {
    const std::size_t size = counts.size();
    std::size_t i = 0;
    for (; i + 2 <= size; i += 2)
        EscapeCountPair(&re[i], &im[i], limits, &counts[i]);
    if (i < size)
        counts[i] = EscapeCount(re[i], im[i], limits);
    PathReport report;
    report.iterations = report.performed = IterationsOf(counts);
    return report;
}

} // namespace zentrova

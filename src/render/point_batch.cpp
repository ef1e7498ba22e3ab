#include "render/point_batch.h"

#include "render/passes.h"

namespace zentrova {

void ComputeCounts(std::span<const double> re, std::span<const double> im, KernelLimits limits,
                   std::span<std::int16_t> counts) {
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = EscapeCount(re[i], im[i], limits);
}

void PointBatch::Compute(KernelLimits limits, DrawingStats* stats) {
    const std::size_t first = m_counts.size();
    const std::size_t count = m_re.size() - first;
    if (count == 0)
        return;
    m_counts.resize(m_re.size());
    const std::span<std::int16_t> counts(m_counts.data() + first, count);
    ComputeCounts(std::span<const double>(m_re.data() + first, count),
                  std::span<const double>(m_im.data() + first, count), limits, counts);
    if (stats) {
        stats->kernelCalls += count;
        // The count a call returns is the number of iterations it performed.
        for (const std::int16_t n : counts)
            stats->iterations += static_cast<std::uint64_t>(n);
    }
}

void PointBatch::Clear() {
    m_re.clear();
    m_im.clear();
    m_counts.clear();
}

} // namespace zentrova

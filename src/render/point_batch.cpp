#include "render/point_batch.h"

#include "engine/kernel_engine.h"
#include "render/passes.h"

#include <span>

namespace zentrova {

void PointBatch::Compute(KernelEngine& engine, KernelLimits limits, DrawingStats* stats) {
    const std::size_t first = m_counts.size();
    const std::size_t count = m_re.size() - first;
    if (count == 0)
        return;
    m_counts.resize(m_re.size());
    const std::span<std::int16_t> counts(m_counts.data() + first, count);
    engine.ComputeCounts(std::span<const double>(m_re.data() + first, count),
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

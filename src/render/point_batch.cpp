/*
 * Computes a batch's queued points in one engine call per round and turns the raw counts into the
 * values the passes read. Compute works only on the tail of the queue, from the first point
 * without a count, so several Add and Compute rounds extend the stored counts, values and slopes.
 * A Deep Zoom view's pixels go to the engine's deep path, which fills counts, finishes and slopes
 * itself; plain points pass through the kernel's 16-bit counts, which are widened. Clear empties
 * the queues, so indices start again at zero.
 */
#include "render/point_batch.h"

#include "colors/continuous_count.h"
#include "colors/continuous_counts.h"
#include "engine/kernel_engine.h"
#include "render/passes.h"

#include <algorithm>
#include <span>

namespace zentrova {

void PointBatch::Compute(KernelEngine& engine, const KernelJob& job, const deep::DeepView* deep,
                         DrawingStats* stats) {
    // m_counts holds one count per computed point, so its size is the index of the first point
    // queued since the last Compute; with 5 computed and 8 queued, first is 5 and count is 3.
    const std::size_t first = m_counts.size();
    const std::size_t count = Queued() - first;
    if (count == 0)
        return;
    m_counts.resize(first + count);
    const std::span<std::int32_t> counts(m_counts.data() + first, count);
    // Finishes are needed only when ContinuousCounts turns them into m_mu; a whole-count batch
    // makes its values from the counts alone, so it passes an empty span.
    m_finishes.resize(m_continuous && !m_whole ? count : 0);
    if (m_slopes)
        m_slopeValues.resize(first + count);
    const std::span<EscapeSlope> slopes =
        m_slopes ? std::span<EscapeSlope>(m_slopeValues.data() + first, count)
                 : std::span<EscapeSlope>();
    if (deep) {
        engine.ComputeDeepCounts(*deep, std::span<const deep::DeepPixel>(m_pixels).subspan(first),
                                 counts, stats ? &stats->deep : nullptr, m_finishes, slopes);
    } else {
        // The kernel writes 16-bit counts into a scratch vector sized for this round only; they
        // are then copied into the 32-bit counts.
        m_kernelCounts.resize(count);
        const std::span<const double> re(m_re.data() + first, count);
        const std::span<const double> im(m_im.data() + first, count);
        engine.ComputeCounts(re, im, job, m_kernelCounts, m_finishes);
        std::copy(m_kernelCounts.begin(), m_kernelCounts.end(), counts.begin());
        if (m_slopes)
            engine.ComputeSlopes(re, im, job, counts, m_finishes, m_steps, slopes);
    }
    if (m_whole) {
        // A count at or above the limit marks a point that reached it; with a limit of 1000, a
        // count of 1000 gives kInteriorCount and a count of 999 gives 999.0.
        const std::int32_t limit = deep ? deep->MaxIter() : job.limits.maxIter;
        m_mu.resize(first + count);
        for (std::size_t i = 0; i < count; ++i)
            m_mu[first + i] = counts[i] >= limit ? kInteriorCount : static_cast<float>(counts[i]);
    } else if (m_continuous) {
        m_mu.resize(first + count);
        zentrova::ContinuousCounts(counts, m_finishes,
                                   std::span<float>(m_mu.data() + first, count));
    }
    if (stats) {
        stats->kernelCalls += count;
        // The count a call returns is the number of iterations it performed (for a Deep Zoom
        // pixel, the iterations its point takes, whether carried out or skipped).
        for (const std::int32_t n : counts)
            stats->iterations += static_cast<std::uint64_t>(n);
    }
}

// m_kernelCounts and m_finishes are left as they are, because Compute resizes both each round
// before it uses them.
void PointBatch::Clear() {
    m_re.clear();
    m_im.clear();
    m_pixels.clear();
    m_counts.clear();
    m_mu.clear();
    m_slopeValues.clear();
}

} // namespace zentrova

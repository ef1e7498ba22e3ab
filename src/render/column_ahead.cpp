#include "render/column_ahead.h"

#include "render/passes.h"

#include <algorithm>
#include <chrono>

namespace zentrova::passes_detail {

namespace {

// Batches stay between these sizes whatever the clock says.
constexpr std::size_t kLeastPoints = 256;
constexpr std::size_t kMostPoints = std::size_t{1} << 20;

} // namespace

ColumnAhead::ColumnAhead(KernelEngine& engine, const KernelJob& job, const deep::DeepView* deep,
                         deep::DeepStats* deepStats, int columns, Lister lister,
                         double batchSeconds, PointBatch values)
    : m_engine(engine), m_job(job), m_deep(deep), m_deepStats(deepStats), m_columns(columns),
      m_lister(std::move(lister)), m_batchSeconds(batchSeconds), m_points(std::move(values)) {}

std::span<const std::int32_t> ColumnAhead::Column(int column) {
    if (column < m_first || column >= End())
        ComputeFrom(column);
    const std::size_t n = static_cast<std::size_t>(column - m_first);
    return m_points.Counts(m_starts[n], m_starts[n + 1] - m_starts[n]);
}

void ColumnAhead::ComputeFrom(int column) {
    m_first = column;
    m_points.Clear();
    m_starts.assign(1, 0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int next = column;
    // Slices of columns, each computed in one batch, until the batches have taken the time
    // wanted. Each slice aims at a quarter of that time at the speed of the slice before, so
    // that columns much slower than the ones before (the set's inside after a band outside)
    // overrun the time by at most about one slice.
    do {
        const std::size_t first = m_points.Queued();
        do {
            m_lister(next++, m_points);
            m_starts.push_back(m_points.Queued());
        } while (m_batchSeconds > 0.0 && next < m_columns &&
                 m_points.Queued() - first < m_slicePoints);
        const std::size_t size = m_points.Queued() - first;
        const Clock::time_point sliceStart = Clock::now();
        // The calls and iterations are counted when the walk takes the counts; the Deep Zoom
        // work is done here.
        DrawingStats work;
        m_points.Compute(m_engine, m_job, m_deep, &work);
        if (m_deepStats)
            m_deepStats->Add(work.deep);
        if (m_batchSeconds <= 0.0 || size == 0)
            return;
        // The next slice at the speed of this one, growing at most fourfold at a time.
        const double seconds = std::chrono::duration<double>(Clock::now() - sliceStart).count();
        const double wanted = seconds > 0.0
                                  ? static_cast<double>(size) * m_batchSeconds / 4 / seconds
                                  : static_cast<double>(kMostPoints);
        const double most = 4.0 * static_cast<double>(std::max(size, m_slicePoints));
        m_slicePoints = static_cast<std::size_t>(std::clamp(std::min(wanted, most),
                                                            static_cast<double>(kLeastPoints),
                                                            static_cast<double>(kMostPoints)));
    } while (next < m_columns &&
             std::chrono::duration<double>(Clock::now() - start).count() < m_batchSeconds);
}

} // namespace zentrova::passes_detail

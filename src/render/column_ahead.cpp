#include "render/column_ahead.h"

#include "engine/kernel_engine.h"

#include <algorithm>
#include <chrono>

namespace zentrova::passes_detail {

namespace {

// Batches stay between these sizes whatever the clock says.
constexpr std::size_t kLeastPoints = 256;
constexpr std::size_t kMostPoints = std::size_t{1} << 20;

} // namespace

ColumnAhead::ColumnAhead(KernelEngine& engine, KernelLimits limits, int columns, Lister lister,
                         double batchSeconds)
    : m_engine(engine), m_limits(limits), m_columns(columns), m_lister(std::move(lister)),
      m_batchSeconds(batchSeconds) {}

std::span<const std::int16_t> ColumnAhead::Column(int column) {
    if (column < m_first || column >= End())
        ComputeFrom(column);
    const std::size_t n = static_cast<std::size_t>(column - m_first);
    return std::span<const std::int16_t>(m_counts.data() + m_starts[n],
                                         m_starts[n + 1] - m_starts[n]);
}

void ColumnAhead::ComputeFrom(int column) {
    m_first = column;
    m_re.clear();
    m_im.clear();
    m_starts.assign(1, 0);
    int next = column;
    do {
        m_lister(next++, m_re, m_im);
        m_starts.push_back(m_re.size());
    } while (m_batchSeconds > 0.0 && next < m_columns && m_re.size() < m_batchPoints);

    m_counts.resize(m_re.size());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    m_engine.ComputeCounts(m_re, m_im, m_limits, m_counts);
    if (m_batchSeconds <= 0.0 || m_re.empty())
        return;
    // The next batch aims at the time wanted at the speed this one ran with, growing at most
    // fourfold at a time so that one quick batch of easy points does not make a slow one.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double wanted = seconds > 0.0
                              ? static_cast<double>(m_re.size()) * m_batchSeconds / seconds
                              : static_cast<double>(kMostPoints);
    const double most = 4.0 * static_cast<double>(std::max(m_re.size(), m_batchPoints));
    m_batchPoints = static_cast<std::size_t>(
        std::clamp(std::min(wanted, most), static_cast<double>(kLeastPoints),
                   static_cast<double>(kMostPoints)));
}

} // namespace zentrova::passes_detail

#pragma once
// The points a pass computes at every cell whatever its guessing decides, computed for many
// columns in one batch ahead of the column walk: a batch that large keeps every thread of the
// engine busy, while only the points of refined cells wait for their own column.
// Private to the passes.

#include "deep/deep_view.h"
#include "render/point_batch.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zentrova {

class KernelEngine;

namespace passes_detail {

// The values beside the counts of one column computed ahead: normalised counts (empty unless
// continuous) and slopes (empty unless asked for).
struct PlaneColumn {
    std::span<const float> mu;
    std::span<const EscapeSlope> slopes;
};

class ColumnAhead {
public:
    // Queues the points of column index `column` in `points` (points for the kernel, or the
    // pixels of a Deep Zoom view), in the order the walk takes their counts.
    using Lister = std::function<void(int column, PointBatch& points)>;

    // `columns` column indices 0..columns-1, counted by the kernel with `job` or, when
    // `deep` is set, by that view. A new column starts as many columns as take about
    // `batchSeconds` to compute, in a few large batches sized from the speed of the ones
    // before; 0 computes each column on its own. The Deep Zoom work of every batch is added
    // to `deepStats`.
    // `values`, the batch the points are queued in, says what they give beyond counts
    // (PointBatch's constructors).
    ColumnAhead(KernelEngine& engine, const KernelJob& job, const deep::DeepView* deep,
                deep::DeepStats* deepStats, int columns, Lister lister, double batchSeconds,
                PointBatch values);

    // The counts of column `column`'s points, valid as long as only computed columns are asked
    // for. A column not yet computed starts a new batch that begins with it.
    std::span<const std::int32_t> Column(int column);
    // The normalised counts of column `column`'s points, in the order of Column's; empty unless
    // continuous. Valid as Column's are; ask for Column(column) first.
    PlaneColumn ContinuousColumn(int column) const {
        const std::size_t n = static_cast<std::size_t>(column - m_first);
        const std::size_t size = m_starts[n + 1] - m_starts[n];
        return {m_points.ContinuousCounts(m_starts[n], size), m_points.Slopes(m_starts[n], size)};
    }
    // The first column after the computed ones.
    int End() const {
        return m_starts.empty() ? m_first : m_first + static_cast<int>(m_starts.size()) - 1;
    }

private:
    void ComputeFrom(int column);

    KernelEngine& m_engine;
    KernelJob m_job;
    const deep::DeepView* m_deep;
    deep::DeepStats* m_deepStats;
    int m_columns;
    Lister m_lister;
    double m_batchSeconds;
    std::size_t m_slicePoints = 1024;  // points the next batch aims at
    int m_first = 0;                   // columns m_first..m_first + m_starts.size() - 2 computed
    std::vector<std::size_t> m_starts; // where each computed column's counts begin, and the end
    PointBatch m_points;
};

} // namespace passes_detail
} // namespace zentrova

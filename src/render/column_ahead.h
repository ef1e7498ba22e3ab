#pragma once
// The points a pass computes at every cell whatever its guessing decides, computed for many
// columns in one batch ahead of the column walk: a batch that large keeps every thread of the
// engine busy, while only the points of refined cells wait for their own column.
// Private to the passes.

#include "render/kernel.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zentrova {

class KernelEngine;

namespace passes_detail {

class ColumnAhead {
public:
    // Appends the points of column index `column` to re and im, in the order the walk takes
    // their counts.
    using Lister = std::function<void(int column, std::vector<double>& re, std::vector<double>& im)>;

    // `columns` column indices 0..columns-1. A new column starts as many columns as take about
    // `batchSeconds` to compute, in a few large batches sized from the speed of the ones
    // before; 0 computes each column on its own.
    ColumnAhead(KernelEngine& engine, KernelLimits limits, int columns, Lister lister,
                double batchSeconds);

    // The counts of column `column`'s points, valid as long as only computed columns are asked
    // for. A column not yet computed starts a new batch that begins with it.
    std::span<const std::int16_t> Column(int column);
    // The first column after the computed ones.
    int End() const {
        return m_starts.empty() ? m_first : m_first + static_cast<int>(m_starts.size()) - 1;
    }

private:
    void ComputeFrom(int column);

    KernelEngine& m_engine;
    KernelLimits m_limits;
    int m_columns;
    Lister m_lister;
    double m_batchSeconds;
    std::size_t m_slicePoints = 1024; // points the next batch aims at
    int m_first = 0;                  // columns m_first..m_first + m_starts.size() - 2 computed
    std::vector<std::size_t> m_starts; // where each computed column's counts begin, and the end
    std::vector<double> m_re;
    std::vector<double> m_im;
    std::vector<std::int16_t> m_counts;
};

} // namespace passes_detail
} // namespace zentrova

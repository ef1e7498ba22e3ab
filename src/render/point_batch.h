#pragma once
// Kernel calls in batches: the passes queue the points of a column, compute them together and
// then paint in their own order.

#include "render/kernel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrova {

struct DrawingStats;
class KernelEngine;

// Points waiting for the kernel and the counts of those already computed.
class PointBatch {
public:
    // Queues a point and returns its index, valid until Clear.
    std::size_t Add(double re, double im) {
        m_re.push_back(re);
        m_im.push_back(im);
        return m_re.size() - 1;
    }
    // Computes every point queued since the last Compute on `engine`; adds calls and
    // iterations to stats.
    void Compute(KernelEngine& engine, KernelLimits limits, DrawingStats* stats);
    // The escape count of point `index` (computed).
    std::int16_t Count(std::size_t index) const { return m_counts[index]; }
    // Points queued but not computed yet.
    bool HasPending() const { return m_counts.size() < m_re.size(); }
    // Forgets every point; keeps the storage.
    void Clear();

private:
    std::vector<double> m_re;
    std::vector<double> m_im;
    std::vector<std::int16_t> m_counts;
};

} // namespace zentrova

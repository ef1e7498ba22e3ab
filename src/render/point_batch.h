#pragma once
// Kernel calls in batches: the passes queue the points of a column, compute them together and
// then paint in their own order.

#include "deep/deep_view.h"
#include "engine/count_path.h"
#include "engine/derivative_finish.h"
#include "model/escape_slope.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zentrova {

struct DrawingStats;
class KernelEngine;

// Points waiting for the kernel and the counts of those already computed. A batch holds either
// points (the standard drawing) or pixels (a Deep Zoom view), never both.
class PointBatch {
public:
    // A batch that computes counts only, or with `continuous` also each point's normalised escape
    // count (colors/continuous_count.h).
    explicit PointBatch(bool continuous = false) : m_continuous(continuous) {}
    // A continuous batch that also gives each point's slope (model/escape_slope.h) for the
    // boundary shading: the kernel's points through the derivative finish with one pixel's
    // `steps`, a Deep Zoom view's pixels from the view.
    explicit PointBatch(PixelSteps steps) : m_continuous(true), m_slopes(true), m_steps(steps) {}
    // A continuous batch whose values are the whole counts, with kInteriorCount for a point at
    // the limit: enough to tell the points that reached it, without running any point past the
    // bailout.
    static PointBatch WholeCounts() {
        PointBatch batch(true);
        batch.m_whole = true;
        return batch;
    }

    // Queues a point and returns its index, valid until Clear.
    std::size_t Add(double re, double im) {
        m_re.push_back(re);
        m_im.push_back(im);
        return m_re.size() - 1;
    }
    // Queues pixel (x, y) of a Deep Zoom view and returns its index, valid until Clear.
    std::size_t AddPixel(int x, int y) {
        m_pixels.push_back({x, y});
        return m_pixels.size() - 1;
    }
    // Computes every point or pixel queued since the last Compute: the points on `engine`'s
    // kernel with `job`, the pixels from `deep` on the engine's threads; adds calls and
    // iterations to stats.
    void Compute(KernelEngine& engine, const KernelJob& job, const deep::DeepView* deep,
                 DrawingStats* stats);
    // The escape count of point `index` (computed).
    std::int32_t Count(std::size_t index) const { return m_counts[index]; }
    // The counts of the `count` points from index `first` on (computed).
    std::span<const std::int32_t> Counts(std::size_t first, std::size_t count) const {
        return std::span<const std::int32_t>(m_counts).subspan(first, count);
    }
    // The normalised escape count of point `index` (computed, in a continuous batch).
    float Continuous(std::size_t index) const { return m_mu[index]; }
    // The normalised counts of the `count` points from index `first` on; empty unless the batch
    // is continuous.
    std::span<const float> ContinuousCounts(std::size_t first, std::size_t count) const {
        if (!m_continuous)
            return {};
        return std::span<const float>(m_mu).subspan(first, count);
    }
    bool IsContinuous() const { return m_continuous; }
    // The slope of point `index` (computed, in a batch with slopes).
    const EscapeSlope& Slope(std::size_t index) const { return m_slopeValues[index]; }
    // The slopes of the `count` points from index `first` on; empty unless the batch has slopes.
    std::span<const EscapeSlope> Slopes(std::size_t first, std::size_t count) const {
        if (!m_slopes)
            return {};
        return std::span<const EscapeSlope>(m_slopeValues).subspan(first, count);
    }
    bool HasSlopes() const { return m_slopes; }
    // Points queued since Clear, computed or not.
    std::size_t Queued() const { return m_re.size() + m_pixels.size(); }
    // Points queued but not computed yet.
    bool HasPending() const { return m_counts.size() < Queued(); }
    // Forgets every point; keeps the storage.
    void Clear();

private:
    std::vector<double> m_re;
    std::vector<double> m_im;
    std::vector<deep::DeepPixel> m_pixels;
    std::vector<std::int16_t> m_kernelCounts; // the kernel's counts, before they are widened
    std::vector<std::int32_t> m_counts;
    bool m_continuous;
    bool m_whole = false;                 // values are whole counts (WholeCounts)
    std::vector<EscapeFinish> m_finishes; // the finishes of a batch, before they become m_mu
    std::vector<float> m_mu;
    bool m_slopes = false;
    PixelSteps m_steps;
    std::vector<EscapeSlope> m_slopeValues;
};

} // namespace zentrova

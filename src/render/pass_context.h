#pragma once
// What the passes of one drawing share: its engine, set-up, picture, host, refresh clock and
// point batch.
// Private to the passes.

#include "model/real.h"
#include "render/passes.h"
#include "render/point_batch.h"

#include <cstdint>

namespace zentrova::passes_detail {

class PassContext {
public:
    PassContext(KernelEngine& engine, const DrawingSetup& setup, Picture& picture,
                DrawingHost& host, double lastRefresh, DrawingStats* stats)
        : m_engine(engine), m_setup(setup), m_picture(picture), m_host(host),
          m_lastRefresh(lastRefresh), m_stats(stats) {}

    int Width() const { return m_setup.width; }
    int Height() const { return m_setup.height; }
    Picture& Target() { return m_picture; }

    // After a column: a refresh when the interval has passed, a pump, the stop test.
    // True when the drawing has been stopped.
    bool EndColumn(std::int16_t progress);
    // A refresh without the clock test, then the stop test. True when stopped.
    bool RefreshNow(std::int16_t progress);
    // The yield that begins every inner step with Background priority. True when stopped.
    bool YieldStep();
    bool Background() const { return m_setup.refreshInterval == 0.0; }

    // Runs chunk(first, last) over the cells first..last-1 of a column: the whole column at
    // once, or one cell at a time behind the Background yield. True when stopped.
    template <class Chunk> bool ForCells(int count, Chunk&& chunk) {
        if (!Background()) {
            chunk(0, count);
            return false;
        }
        for (int j = 0; j < count; ++j) {
            if (YieldStep())
                return true;
            chunk(j, j + 1);
        }
        return false;
    }

    // CenterRe := OriginRe + x*StepRe, rounded to double, for the column the next points use.
    void SetColumn(int x) {
        m_column = x;
        m_centerRe = static_cast<double>(Real(m_setup.geometry.OriginRe) +
                                         Real(x) * Real(m_setup.geometry.StepRe));
    }
    // CenterIm of row y: OriginIm + y*StepIm, rounded to double.
    double RowIm(int y) const {
        return static_cast<double>(Real(m_setup.geometry.OriginIm) +
                                   Real(y) * Real(m_setup.geometry.StepIm));
    }
    // Queues the point k pixels right of the column and m pixels below row y: for the kernel,
    // the point offset from the column's and the row's doubles; for a Deep Zoom view, the pixel.
    std::size_t AddPoint(int k, int y, int m) {
        if (m_setup.deep)
            return m_batch.AddPixel(m_column + k, y + m);
        return m_batch.Add(Offset(m_centerRe, k, m_setup.geometry.StepRe),
                           Offset(RowIm(y), m, m_setup.geometry.StepIm));
    }
    // Computes every queued point.
    void Compute() { m_batch.Compute(m_engine, m_setup.limits, m_setup.deep.get(), m_stats); }
    // The colour of computed point `index`.
    std::uint32_t ColorOf(std::size_t index) const { return m_setup.colors[m_batch.Count(index)]; }
    bool HasPending() const { return m_batch.HasPending(); }
    // Starts a new batch.
    void ClearBatch() { m_batch.Clear(); }

private:
    // center + k*step formed in 80-bit precision and rounded to double; k = 0 gives center.
    static double Offset(double center, int k, double step) {
        return k == 0 ? center : static_cast<double>(Real(center) + Real(k) * Real(step));
    }

    KernelEngine& m_engine;
    const DrawingSetup& m_setup;
    Picture& m_picture;
    DrawingHost& m_host;
    double m_lastRefresh;
    DrawingStats* m_stats;
    PointBatch m_batch;
    double m_centerRe = 0.0;
    int m_column = 0;
};

// The passes; each returns true when the drawing was stopped during it.
bool BlockPass(PassContext& ctx);
bool NonePass(PassContext& ctx);
bool NormalPass2(PassContext& ctx);
bool NormalPass3(PassContext& ctx);
bool TurboPass2(PassContext& ctx);
bool TurboPass3(PassContext& ctx);

} // namespace zentrova::passes_detail

#pragma once
// What the passes of one drawing share: its engine, set-up, picture, host, refresh clock and
// point batch.
// Private to the passes.

#include "colors/continuous_count.h"
#include "model/real.h"
#include "render/column_ahead.h"
#include "render/passes.h"
#include "render/plane_lattice.h"
#include "render/point_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace zentrova::passes_detail {

class PassContext {
public:
    // `plane`, when set, takes the normalised count of every pixel painted.
    PassContext(KernelEngine& engine, const DrawingSetup& setup, Picture& picture,
                DrawingHost& host, double lastRefresh, DrawingStats* stats, CountPlane* plane)
        : m_engine(engine), m_setup(setup), m_picture(picture), m_plane(plane), m_host(host),
          m_lastRefresh(lastRefresh), m_stats(stats), m_job(KernelJobOf(setup)),
          m_batch(NewBatch()), m_lattice(plane != nullptr && setup.ownEscapedCounts &&
                                         setup.mode == OptimizationMode::Normal),
          m_insideOnly(plane != nullptr && setup.ownEscapedCounts && !m_lattice),
          m_lastPump(host.Seconds()) {
        if (m_lattice)
            m_computed.assign(
                static_cast<std::size_t>(setup.width) * static_cast<std::size_t>(setup.height), 0);
    }

    int Width() const { return m_setup.width; }
    int Height() const { return m_setup.height; }
    Picture& Target() { return m_picture; }

    // Paints a block (a pixel) with a colour and, when the drawing keeps a count plane, the
    // value of the point the colour came from: its normalised count and, when the drawing keeps
    // slopes, its slope.
    void Fill(int left, int top, int right, int bottom, std::uint32_t color,
              const PlaneValue& value) {
        m_picture.FillBlock(left, top, right, bottom, color);
        if (m_plane)
            m_plane->FillBlock(left, top, right, bottom, value);
        MarkComputed(left, top);
    }
    void Set(int x, int y, std::uint32_t color, const PlaneValue& value) {
        m_picture.SetPixel(x, y, color);
        if (m_plane)
            m_plane->Set(x, y, value);
        MarkComputed(x, y);
    }
    // Smooth Normal drawings (SmoothsGuessedCounts): a point computed to decide a cell that is
    // kept gives its pixel its own value in the plane; the picture keeps the guessed colour. The
    // guessing reads only one such pixel, the right pair's (x + 3, y + 1), when it plans the
    // next column, and there it must find the value the pixel was guessed with, however the
    // columns were planned, so that the picture never depends on the clock: with `hold` (the
    // next column is planned after this one is painted) the value waits for WriteHeldSamples.
    // An interior value is left out: the kept cell's pixels are inside the set already (its
    // samples' keys are all the interior count), and no mean reads an interior pixel.
    void SetSampleValue(int x, int y, const PlaneValue& value, bool hold) {
        if (!m_lattice || IsInteriorCount(value.mu))
            return;
        if (hold) {
            m_samples.push_back({x, y, value});
            return;
        }
        m_plane->Set(x, y, value);
        MarkComputed(x, y);
    }
    // Writes the sample values SetSampleValue held.
    void WriteHeldSamples() {
        for (const Sample& sample : m_samples) {
            m_plane->Set(sample.x, sample.y, sample.value);
            MarkComputed(sample.x, sample.y);
        }
        m_samples.clear();
    }
    // Whether guessed escaped pixels take the mean of the computed points around them
    // (render/plane_lattice.h) once the last pass is done: with a plane, escaped points
    // computed by their own (ownEscapedCounts) and Normal guessing.
    bool SmoothsGuessedCounts() const { return m_lattice; }
    // Gives the guessed escaped pixels the mean of their computed neighbours.
    void SmoothGuessedPixels() {
        if (!m_lattice)
            return;
        WriteHeldSamples();
        SmoothGuessedCounts(*m_plane, m_computed);
    }
    // The plane value of computed point `index` of the batch; zero without a plane.
    PlaneValue BatchMu(std::size_t index) const {
        if (!m_plane)
            return {};
        return {m_batch.Continuous(index),
                m_batch.HasSlopes() ? m_batch.Slope(index) : EscapeSlope{}};
    }
    // The plane value of point i of a column computed ahead; zero when the column has none (no
    // plane).
    static PlaneValue MuAt(const PlaneColumn& column, std::size_t i) {
        if (column.mu.empty())
            return {};
        return {column.mu[i], column.slopes.empty() ? EscapeSlope{} : column.slopes[i]};
    }

    // What the guessing compares besides colours, a key per sample: a cell is kept only when its
    // samples' keys are close (SameKeys), none of them kRefine. Without a plane rule every key
    // is 0. In Turbo, escaped points are all computed (DrawingSetup::ownEscapedCounts): inside
    // 0, escaped kRefine. In Normal (SmoothsGuessedCounts) the key is the normalised count
    // itself (kInteriorCount inside the set), so that the guessed escaped pixels lie where the
    // counts are smooth enough to take their neighbours' mean.
    using Key = float;
    static constexpr Key kRefine = std::numeric_limits<float>::quiet_NaN();
    // Samples whose normalised counts lie closer than this keep their cell, so the counts of its
    // guessed escaped pixels change by less than that across it. (Equal whole parts, the rule
    // before, also refined every cell whose samples straddled a whole count, however close.)
    static constexpr Key kKeySpan = 0.75f;
    Key KeyOf(float mu) const {
        if (m_lattice)
            return mu; // a count, the interior count, or NaN (kRefine): not painted yet
        if (m_insideOnly)
            return IsInteriorCount(mu) ? 0.0f : kRefine;
        return 0.0f;
    }
    // Pixel (x, y) as painted so far; with a plane rule, outside the picture or not painted yet
    // it is kRefine.
    Key KeyAt(int x, int y) const { return m_plane ? KeyOf(m_plane->Read(x, y)) : 0.0f; }
    // mus[i] of a column computed ahead (a column has them only with a plane).
    Key KeyMu(std::span<const float> mus, std::size_t i) const {
        return m_plane ? KeyOf(mus[i]) : 0.0f;
    }
    // Turbo's guessing, which never smooths guessed pixels: whether pixel (x, y) as painted so
    // far allows keeping its cell (always, but with a plane rule only inside the set).
    bool InteriorAt(int x, int y) const { return !std::isnan(KeyAt(x, y)); }
    // Whether keys allow keeping a cell: none kRefine, and all equal (all inside the set, say)
    // or all finite and less than kKeySpan apart.
    static bool SameKeys(std::initializer_list<Key> keys) {
        Key low = *keys.begin(), high = low;
        for (const Key k : keys) {
            if (std::isnan(k))
                return false;
            low = std::min(low, k);
            high = std::max(high, k);
        }
        return low == high || high - low < kKeySpan;
    }

    // After a column: a refresh when the interval has passed, a pump, the stop test.
    // True when the drawing has been stopped.
    bool EndColumn(std::int16_t progress);
    // A refresh without the clock test, then the stop test. True when stopped.
    bool RefreshNow(std::int16_t progress);
    // The events run and stop test within a column with Background priority. True when
    // stopped.
    bool YieldStep();
    bool Background() const { return m_setup.refreshInterval == 0.0; }

    // Runs chunk(first, last) over the cells first..last-1 of a column: the whole column at
    // once, or with Background priority in runs of cells, each begun by a yield once
    // kYieldSeconds have passed since events last ran. The runs grow while they take a small
    // part of that time, so the events run about that often. True when stopped.
    template <class Chunk> bool ForCells(int count, Chunk&& chunk) {
        if (!Background()) {
            chunk(0, count);
            return false;
        }
        for (int j = 0; j < count;) {
            if (m_host.Seconds() - m_lastPump >= kYieldSeconds && YieldStep())
                return true;
            const int last = std::min(count, j + m_cellsPerRun);
            const double start = m_host.Seconds();
            chunk(j, last);
            const double took = m_host.Seconds() - start;
            if (took < kYieldSeconds / 4 && last - j == m_cellsPerRun)
                m_cellsPerRun = std::min(2 * m_cellsPerRun, 1 << 16);
            else if (took > kYieldSeconds)
                m_cellsPerRun = std::max(m_cellsPerRun / 2, 1);
            j = last;
        }
        return false;
    }

    // The real coordinate of column x: OriginRe + x*StepRe, rounded to double.
    double ColumnRe(int x) const {
        return static_cast<double>(Real(m_setup.geometry.OriginRe) +
                                   Real(x) * Real(m_setup.geometry.StepRe));
    }
    // A column as its points are formed from it: its pixel x and its coordinate ColumnRe(x).
    struct Column {
        int x = 0;
        double re = 0.0;
    };
    Column ColumnAt(int x) const { return {x, ColumnRe(x)}; }
    // The column the next points of AddPoint use.
    void SetColumn(int x) { m_column = ColumnAt(x); }
    // CenterIm of row y: OriginIm + y*StepIm, rounded to double.
    double RowIm(int y) const {
        return static_cast<double>(Real(m_setup.geometry.OriginIm) +
                                   Real(y) * Real(m_setup.geometry.StepIm));
    }
    // Queues in `points` the point k pixels right of `column` and m pixels below row y: for the
    // kernel, the point offset from the column's and the row's doubles; for a Deep Zoom view,
    // the pixel.
    std::size_t QueuePoint(PointBatch& points, const Column& column, int k, int y, int m) const {
        if (m_setup.deep)
            return points.AddPixel(column.x + k, y + m);
        return points.Add(Offset(column.re, k, m_setup.geometry.StepRe),
                          Offset(RowIm(y), m, m_setup.geometry.StepIm));
    }
    // Queues the point k pixels right of the current column and m pixels below row y.
    std::size_t AddPoint(int k, int y, int m) { return QueuePoint(m_batch, m_column, k, y, m); }
    // Computes every queued point.
    void Compute() { m_batch.Compute(m_engine, m_job, m_setup.deep.get(), m_stats); }
    // The colour of computed point `index`.
    std::uint32_t ColorOf(std::size_t index) const { return m_setup.colors[m_batch.Count(index)]; }
    bool HasPending() const { return m_batch.HasPending(); }
    // Starts a new batch.
    void ClearBatch() { m_batch.Clear(); }

    // The points of `columns` columns that `lister` names, computed ahead of the walk about
    // aheadSeconds at a time (at most 1 ms with Background priority).
    ColumnAhead Ahead(int columns, ColumnAhead::Lister lister) {
        const double seconds =
            Background() ? std::min(m_setup.aheadSeconds, kYieldSeconds / 2) : m_setup.aheadSeconds;
        return ColumnAhead(m_engine, m_job, m_setup.deep.get(), m_stats ? &m_stats->deep : nullptr,
                           columns, std::move(lister), seconds, NewBatch());
    }
    // Computes every queued point for a walk that takes them later: TakeBatchColor counts
    // them in the statistics (the Deep Zoom work is counted now).
    void ComputeAhead() {
        DrawingStats work;
        m_batch.Compute(m_engine, m_job, m_setup.deep.get(), &work);
        if (m_stats)
            m_stats->deep.Add(work.deep);
    }
    // The colour of computed point `index` of a batch computed ahead, counted as TakeColor
    // counts.
    std::uint32_t TakeBatchColor(std::size_t index) { return TakeColor(m_batch.Count(index)); }
    // The colour of a count, for a decision made ahead of the walk (not counted).
    std::uint32_t Color(std::int32_t count) const { return m_setup.colors[count]; }
    // The colour of a count computed ahead, the point counted in the statistics now that the
    // walk uses it, as if it had been computed here.
    std::uint32_t TakeColor(std::int32_t count) {
        if (m_stats) {
            ++m_stats->kernelCalls;
            m_stats->iterations += static_cast<std::uint64_t>(count);
        }
        return m_setup.colors[count];
    }

private:
    void MarkComputed(int x, int y) {
        if (m_lattice && x >= 0 && y >= 0 && x < m_setup.width && y < m_setup.height)
            m_computed[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_setup.width) +
                       static_cast<std::size_t>(x)] = 1;
    }

    // Background priority runs the events within a column about this often (seconds).
    static constexpr double kYieldSeconds = 0.002;

    // The kernel's job: the drawing's limits and kind, a Julia seed mirrored like every point,
    // whose imaginary part the passes give with the screen's orientation (rows grow down).
    static KernelJob KernelJobOf(const DrawingSetup& setup) {
        KernelJob job{setup.limits, setup.kind};
        if (job.kind.julia)
            job.kind.seedIm = -job.kind.seedIm;
        return job;
    }

    // A batch for this drawing's points: counts only, with normalised counts for a plane, and
    // with slopes too when the setup asks for them.
    PointBatch NewBatch() const {
        if (m_plane == nullptr)
            return PointBatch(false);
        if (!m_setup.ownEscapedCounts && !m_setup.slopes)
            return PointBatch::WholeCounts();
        if (!m_setup.slopes)
            return PointBatch(true);
        return PointBatch(PixelSteps{m_setup.geometry.StepRe, m_setup.geometry.StepIm});
    }

    // center + k*step formed in 80-bit precision and rounded to double; k = 0 gives center.
    static double Offset(double center, int k, double step) {
        return k == 0 ? center : static_cast<double>(Real(center) + Real(k) * Real(step));
    }

    KernelEngine& m_engine;
    const DrawingSetup& m_setup;
    Picture& m_picture;
    CountPlane* m_plane;
    DrawingHost& m_host;
    double m_lastRefresh;
    DrawingStats* m_stats;
    KernelJob m_job;
    PointBatch m_batch;
    bool m_lattice;                       // SmoothsGuessedCounts
    bool m_insideOnly;                    // the guessing keeps only cells inside the set
    std::vector<std::uint8_t> m_computed; // with m_lattice: pixels whose value is their own
    // With m_lattice: the values SetSampleValue holds until the next column is planned.
    struct Sample {
        int x = 0;
        int y = 0;
        PlaneValue value;
    };
    std::vector<Sample> m_samples;
    Column m_column;
    double m_lastPump;     // Seconds() when events last ran
    int m_cellsPerRun = 1; // cells a Background run takes
};

// The passes; each returns true when the drawing was stopped during it.
bool BlockPass(PassContext& ctx);
bool NonePass(PassContext& ctx);
bool NormalPass2(PassContext& ctx);
bool NormalPass3(PassContext& ctx);
bool TurboPass2(PassContext& ctx);
bool TurboPass3(PassContext& ctx);

} // namespace zentrova::passes_detail

#pragma once
// The progressive passes: 16-pixel blocks first, then None, Normal or Turbo refinement.

#include "deep/deep_view.h"
#include "engine/fractal_kind.h"
#include "engine/kernel_limits.h"
#include "model/view_geometry.h"
#include "render/count_plane.h"
#include "render/picture.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zentrova {

class KernelEngine;

enum class OptimizationMode { None, Normal, Turbo };

// Exact comparison: "None" and "Turbo" select those modes, any other text Normal.
OptimizationMode OptimizationFromText(std::string_view text);

// Everything a drawing paints with, copied at its start so nothing run inside it can change it.
struct DrawingSetup {
    ViewGeometry geometry;
    std::int16_t width = 0;
    std::int16_t height = 0;
    KernelLimits limits;
    // The Mandelbrot set, or the Julia set of a seed given as the plane has it (imaginary part
    // up); the passes hand the kernel the seed mirrored, as they hand it every point.
    FractalKind kind;
    std::vector<std::uint32_t> colors; // MaxIter() + 1 entries
    OptimizationMode mode = OptimizationMode::Normal;
    double refreshInterval = 1e-05; // days; 0.0 yields within columns too ("Background")
    // The points computed at every cell whatever the guessing decides are computed many columns
    // ahead, in batches that take about this long (seconds); 0 computes each column's own in a
    // batch of their own. Either way every pixel and every count is the same.
    double aheadSeconds = 0.004;
    // Continuous counts: when set, every point also gets its normalised escape count, and the
    // passes paint a count plane beside the picture with them. Normal then keeps a cell only
    // where its samples' normalised counts also lie within three quarters of a count of each
    // other (or all inside the set), and gives every guessed escaped pixel the mean of the points
    // computed a pixel away (render/plane_lattice.h); Turbo keeps a cell only where its samples lie
    // inside the set, so every escaped pixel is computed and carries its own count (a guessed pixel
    // takes the interior value of the point it came from). None paints the same picture either way.
    bool continuousCounts = false;
    // Slopes, for boundary shading and relief lighting: with continuousCounts, every escaped
    // point also gets its distance to the set and its normal (model/escape_slope.h), which go
    // into the plane beside the counts (a plane made with slopes). The counts, the normalised
    // counts and the picture are the same either way.
    bool slopes = false;
    // With continuous counts: whether escaped pixels carry counts of their own, computed or
    // (Normal) the mean of computed neighbours, as smooth colours need. Off (and without
    // slopes), the guessing is that of a drawing without them, no point runs past the bailout,
    // and each pixel takes the whole count of the point its colour came from (kInteriorCount at
    // the limit): enough to tell the pixels at the limit, at the cost of the plain drawing.
    bool ownEscapedCounts = true;
    // Deep Zoom: when set, every count comes from this view by pixel coordinates and its
    // iteration limit replaces limits.maxIter; the passes run as they always do.
    std::shared_ptr<const deep::DeepView> deep;

    // The iteration limit the counts run to.
    std::int32_t MaxIter() const { return deep ? deep->MaxIter() : limits.maxIter; }
};

// The progress count of a complete drawing: W + W div 8 + W div 64.
std::int16_t ProgressTotal(std::int16_t width);

// What the passes need from the program around them.
class DrawingHost {
public:
    virtual ~DrawingHost() = default;
    // Time in days (1 s = 1/86400), never going backwards.
    virtual double Clock() = 0;
    // A finer clock in seconds, never going backwards, that spaces the events runs within a
    // column with the Background priority. By default the system's steady clock.
    virtual double Seconds();
    // Shows elapsed time, progress and the picture, runs pending events, waits while paused.
    virtual void Refresh(std::int16_t progress) = 0;
    // Runs all pending events once.
    virtual void PumpEvents() = 0;
    // True once this drawing has been stopped (or superseded): the passes return at once.
    virtual bool Stopped() = 0;
    // Ends a completed drawing (the finish with its last refresh at 100 %).
    virtual void Finish() = 0;
};

struct DrawingStats {
    std::uint64_t kernelCalls = 0;
    std::uint64_t iterations = 0;
    deep::DeepStats deep; // the work of a Deep Zoom drawing's pixels
};

enum class DrawingEnd { Finished, Stopped };

// Runs every pass into `picture` (already width x height and white), computing the points on
// `engine`. `lastRefresh` is the clock reading of the start; after every host.Refresh the passes
// take a fresh reading as the new one. With setup.continuousCounts the normalised counts go into
// `plane`, which must then be width x height (fresh: NaN where nothing has been painted), and
// with setup.slopes as well a plane with slopes.
DrawingEnd RunPasses(KernelEngine& engine, const DrawingSetup& setup, Picture& picture,
                     DrawingHost& host, double lastRefresh, DrawingStats* stats = nullptr,
                     CountPlane* plane = nullptr);

} // namespace zentrova

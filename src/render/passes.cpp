/*
 * Runs a drawing as a series of passes over one shared PassContext. The block pass paints each 16
 * x 16 block from a single point, and the mode's refinement passes follow it, any of them able to
 * end the drawing on a stop. Between columns, EndColumn paces refreshes by the host's day clock
 * and runs events after every column.
 */
#include "render/passes.h"

#include "render/pass_context.h"

#include <chrono>
#include <stdexcept>

namespace zentrova {

OptimizationMode OptimizationFromText(std::string_view text) {
    if (text == "None")
        return OptimizationMode::None;
    if (text == "Turbo")
        return OptimizationMode::Turbo;
    return OptimizationMode::Normal;
}

// For width 640 the total is 640 + 80 + 10 = 730; the block pass reports the width div 64 share of
// it.
std::int16_t ProgressTotal(std::int16_t width) {
    return static_cast<std::int16_t>(width + width / 8 + width / 64);
}

double DrawingHost::Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace passes_detail {

bool PassContext::EndColumn(std::int16_t progress) {
    // The comparison is made in 80-bit Real, in days: the default interval of 1e-05 days is about
    // 0.86 s. The new mark is a fresh reading, so time spent in Refresh does not count toward the
    // next interval.
    if (Real(m_host.Clock()) > Real(m_lastRefresh) + Real(m_setup.refreshInterval)) {
        m_host.Refresh(progress);
        m_lastRefresh = m_host.Clock();
    }
    m_host.PumpEvents();
    // This restarts the timer that ForCells uses to space its yields.
    m_lastPump = m_host.Seconds();
    return m_host.Stopped();
}

bool PassContext::RefreshNow(std::int16_t progress) {
    m_host.Refresh(progress);
    m_lastRefresh = m_host.Clock();
    // Refresh runs pending events too, so the yield timer restarts here as well.
    m_lastPump = m_host.Seconds();
    return m_host.Stopped();
}

bool PassContext::YieldStep() {
    m_host.PumpEvents();
    m_lastPump = m_host.Seconds();
    return m_host.Stopped();
}

// Pass 1: the top-left point of every 16 x 16 block, painted as the whole block.
bool BlockPass(PassContext& ctx) {
    const int width = ctx.Width();
    // The counts round up: a height of 100 gives 7 block rows at y = 0, 16, ..., 96.
    const int rows = (ctx.Height() - 1) / 16 + 1;
    const int columns = (width - 1) / 16 + 1;
    ColumnAhead ahead = ctx.Ahead(columns, [&](int i, PointBatch& points) {
        const PassContext::Column column = ctx.ColumnAt(16 * i);
        for (int j = 0; j < rows; ++j)
            ctx.QueuePoint(points, column, 0, 16 * j, 0);
    });
    for (int i = 0; i < columns; ++i) {
        const int x = 16 * i;
        ctx.SetColumn(x);
        const std::span<const std::int32_t> counts = ahead.Column(i);
        const PlaneColumn mus = ahead.ContinuousColumn(i);
        for (int j = 0; j < rows; ++j)
            ctx.Fill(x, 16 * j, x + 16, 16 * j + 16, ctx.TakeColor(counts[j]),
                     PassContext::MuAt(mus, j));
        // Progress i / 4 rises by one every 64 pixels and ends at width / 64 with the final
        // unconditional refresh.
        if (ctx.EndColumn(static_cast<std::int16_t>(i / 4)))
            return true;
    }
    return ctx.RefreshNow(static_cast<std::int16_t>(width / 64));
}

} // namespace passes_detail

DrawingEnd RunPasses(KernelEngine& engine, const DrawingSetup& setup, Picture& picture,
                     DrawingHost& host, double lastRefresh, DrawingStats* stats,
                     CountPlane* plane) {
    if (setup.width < 1 || setup.height < 1 || picture.Width() != setup.width ||
        picture.Height() != setup.height)
        throw std::invalid_argument("RunPasses: the picture must be width x height pixels");
    if (setup.MaxIter() < 1 || setup.colors.size() < static_cast<std::size_t>(setup.MaxIter()) + 1)
        throw std::invalid_argument("RunPasses: the colour table needs maxIter + 1 entries");
    if (setup.continuousCounts &&
        (!plane || plane->Width() != setup.width || plane->Height() != setup.height))
        throw std::invalid_argument("RunPasses: continuous counts need a width x height plane");

    using namespace passes_detail;
    if (setup.continuousCounts && setup.slopes && !plane->HasSlopes())
        throw std::invalid_argument("RunPasses: slopes need a plane with slopes");
    PassContext ctx(engine, setup, picture, host, lastRefresh, stats,
                    setup.continuousCounts ? plane : nullptr);
    if (BlockPass(ctx))
        return DrawingEnd::Stopped;
    bool stopped = false;
    switch (setup.mode) {
    case OptimizationMode::None:
        stopped = NonePass(ctx);
        break;
    case OptimizationMode::Turbo:
        // Because || short-circuits, pass 3 runs only when pass 2 was not stopped, and Finish is
        // reached only by a completed drawing.
        stopped = TurboPass2(ctx) || TurboPass3(ctx);
        break;
    case OptimizationMode::Normal:
        stopped = NormalPass2(ctx) || NormalPass3(ctx);
        break;
    }
    if (stopped)
        return DrawingEnd::Stopped;
    host.Finish();
    return DrawingEnd::Finished;
}

} // namespace zentrova

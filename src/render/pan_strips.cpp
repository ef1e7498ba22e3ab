/*
 * Scrolls a finished drawing by an offset. KeptRect finds which new pixels still map onto the old
 * picture. ShiftedPicture and ShiftedPlane copy those pixels and plane values to their new places.
 * RunStripPasses then computes only the rest, so it expects the picture and plane already shifted
 * by the same (dx, dy) as its kept rectangle.
 */
#include "render/pan_strips.h"

#include "render/pass_context.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace zentrova {

// Column x survives when 0 <= x + dx < width, giving left = -dx and right = width - dx, clamped to
// the picture; rows work the same way. For width 100 and dx = 30 the kept columns are 0..69, and
// with dx = -30 they are 30..99.
PixelRect KeptRect(int width, int height, int dx, int dy) {
    PixelRect r;
    r.left = std::clamp(-dx, 0, width);
    r.right = std::clamp(width - dx, 0, width);
    r.top = std::clamp(-dy, 0, height);
    r.bottom = std::clamp(height - dy, 0, height);
    // A shift of a whole width or height or more keeps nothing, and every such result comes back
    // as the same all-zero rectangle.
    if (r.Empty())
        return PixelRect{};
    return r;
}

Picture ShiftedPicture(const Picture& old, int dx, int dy) {
    Picture moved(old.Width(), old.Height());
    const PixelRect kept = KeptRect(old.Width(), old.Height(), dx, dy);
    if (!kept.Empty()) {
        const auto& pixels = old.Pixels();
        for (int y = kept.top; y < kept.bottom; ++y) {
            // The kept rectangle guarantees that old pixel (kept.left + dx, y + dy) and the run
            // after it lie inside the old picture.
            const std::uint32_t* from =
                pixels.data() + static_cast<std::size_t>(y + dy) * old.Width() + (kept.left + dx);
            std::copy(from, from + (kept.right - kept.left), moved.Row(y) + kept.left);
        }
    }
    moved.MarkPainted(0, moved.Width());
    return moved;
}

// Cells outside the kept rectangle keep whatever a fresh plane starts with.
CountPlane ShiftedPlane(const CountPlane& old, int dx, int dy) {
    CountPlane moved(old.Width(), old.Height(), old.HasSlopes());
    const PixelRect kept = KeptRect(old.Width(), old.Height(), dx, dy);
    for (int y = kept.top; y < kept.bottom; ++y) {
        for (int x = kept.left; x < kept.right; ++x)
            moved.Set(x, y, old.ReadValue(x + dx, y + dy));
    }
    return moved;
}

DrawingEnd RunStripPasses(KernelEngine& engine, const DrawingSetup& setup, Picture& picture,
                          const PixelRect& kept, DrawingHost& host, double lastRefresh,
                          DrawingStats* stats, CountPlane* plane) {
    // The plane test comes before the slope test, so plane is known to be non-null when it is
    // dereferenced.
    if (setup.width < 1 || setup.height < 1 || picture.Width() != setup.width ||
        picture.Height() != setup.height)
        throw std::invalid_argument("RunStripPasses: the picture must be width x height pixels");
    if (setup.MaxIter() < 1 || setup.colors.size() < static_cast<std::size_t>(setup.MaxIter()) + 1)
        throw std::invalid_argument("RunStripPasses: the colour table needs maxIter + 1 entries");

    using namespace passes_detail;
    if (setup.continuousCounts &&
        (!plane || plane->Width() != setup.width || plane->Height() != setup.height))
        throw std::invalid_argument(
            "RunStripPasses: continuous counts need a width x height plane");
    if (setup.continuousCounts && setup.slopes && !plane->HasSlopes())
        throw std::invalid_argument("RunStripPasses: slopes need a plane with slopes");
    PassContext ctx(engine, setup, picture, host, lastRefresh, stats,
                    setup.continuousCounts ? plane : nullptr);
    const int width = setup.width;
    const int height = setup.height;
    // The rows column x computes: all of them beside the kept rectangle, else those above and
    // below it.
    const auto computes = [&](int x, int y) { return !kept.Contains(x, y); };
    // The lister and the walk below apply the same computes test in the same row order, so the
    // n-th count of a column computed ahead belongs to its n-th computed row.
    ColumnAhead ahead = ctx.Ahead(width, [&](int x, PointBatch& points) {
        const PassContext::Column column = ctx.ColumnAt(x);
        for (int y = 0; y < height; ++y) {
            if (computes(x, y))
                ctx.QueuePoint(points, column, 0, y, 0);
        }
    });
    const std::int16_t total = ProgressTotal(setup.width);
    for (int x = 0; x < width; ++x) {
        // A column that the kept rectangle covers from top to bottom is skipped without EndColumn,
        // so no refresh, event run or stop test happens for it.
        const bool wholeColumnKept =
            x >= kept.left && x < kept.right && kept.top == 0 && kept.bottom == height;
        if (wholeColumnKept)
            continue;
        ctx.SetColumn(x);
        const std::span<const std::int32_t> counts = ahead.Column(x);
        const PlaneColumn mus = ahead.ContinuousColumn(x);
        std::size_t next = 0;
        for (int y = 0; y < height; ++y) {
            if (computes(x, y)) {
                ctx.Set(x, y, ctx.TakeColor(counts[next]), PassContext::MuAt(mus, next));
                ++next;
            }
        }
        // The multiplication is done in long, and progress reaches the full total at the last
        // column. For width 800 the total is 912, and after column 399 the progress is 912 * 400 /
        // 800 = 456.
        const auto progress = static_cast<std::int16_t>(static_cast<long>(total) * (x + 1) / width);
        if (ctx.EndColumn(progress))
            return DrawingEnd::Stopped;
    }
    host.Finish();
    return DrawingEnd::Finished;
}

} // namespace zentrova

#include "render/pass_context.h"

#include <vector>

namespace zentrova::passes_detail {

// Every pixel that the block pass has not computed at exactly its own point. Every point of the
// pass is known beforehand, so all of them are computed ahead of the walk, which paints them.
bool NonePass(PassContext& ctx) {
    const int width = ctx.Width();
    const int height = ctx.Height();
    const int base = width / 8 + width / 64;
    ColumnAhead ahead = ctx.Ahead(width, [&](int x, PointBatch& points) {
        const PassContext::Column column = ctx.ColumnAt(x);
        for (int y = 0; y < height; ++y) {
            if (x % 16 + y % 16 > 0)
                ctx.QueuePoint(points, column, 0, y, 0);
        }
    });
    for (int x = 0; x < width; ++x) {
        ctx.SetColumn(x);
        const std::span<const std::int32_t> counts = ahead.Column(x);
        const PlaneColumn mus = ahead.ContinuousColumn(x);
        // Rows 0, 16, 32, ... of a column x = 0 mod 16 have no point of their own.
        const auto pointOf = [&](int y) { return x % 16 == 0 ? y - (y + 15) / 16 : y; };
        const bool stopped = ctx.ForCells(height, [&](int first, int last) {
            for (int y = first; y < last; ++y) {
                if (x % 16 + y % 16 > 0) {
                    const int point = pointOf(y);
                    ctx.Set(x, y, ctx.TakeColor(counts[point]), PassContext::MuAt(mus, point));
                }
            }
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + x)))
            return true;
    }
    return false;
}

} // namespace zentrova::passes_detail

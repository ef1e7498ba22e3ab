#include "render/pass_context.h"

#include <vector>

namespace zentrova::passes_detail {

// Every pixel that the block pass has not computed at exactly its own point.
bool NonePass(PassContext& ctx) {
    const int width = ctx.Width();
    const int base = width / 8 + width / 64;
    std::vector<int> rows; // the rows queued in the current batch, in batch order
    for (int x = 0; x < width; ++x) {
        ctx.SetColumn(x);
        const bool stopped = ctx.ForCells(ctx.Height(), [&](int first, int last) {
            ctx.ClearBatch();
            rows.clear();
            for (int y = first; y < last; ++y) {
                if (x % 16 + y % 16 > 0) {
                    ctx.AddPoint(0, y, 0);
                    rows.push_back(y);
                }
            }
            ctx.Compute();
            for (std::size_t n = 0; n < rows.size(); ++n)
                ctx.Target().SetPixel(x, rows[n], ctx.ColorOf(n));
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + x)))
            return true;
    }
    return false;
}

} // namespace zentrova::passes_detail

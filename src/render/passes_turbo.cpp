#include "render/pass_context.h"

#include <cstddef>
#include <tuple>
#include <vector>

// Turbo guessing: a cell is kept when its top-left pixel matches the pixels just outside its
// corners as the picture holds them now; no point is computed for a kept cell. With a count
// plane the samples must lie inside the set as well (PassContext::InteriorAt).

namespace zentrova::passes_detail {

namespace {

struct Cell2 {
    int y = 0;             // the cell's top row
    std::size_t first = 0; // batch index of the four points of a refined cell
    bool refined = false;
};

struct Cell3 {
    int y = 0;                       // the cell's top row
    std::size_t left = 0, right = 0; // batch indices of the four points of each refined pair
    bool refineLeft = false, refineRight = false;
};

} // namespace

// Pass 2: 8 x 8 cells refined as four 4 x 4 blocks.
bool TurboPass2(PassContext& ctx) {
    const int width = ctx.Width();
    const int rows = (ctx.Height() - 1) / 8 + 1;
    const int base = width / 64;
    Picture& pic = ctx.Target();
    std::vector<Cell2> cells(rows);
    for (int i = 0; i <= (width - 1) / 8; ++i) {
        const int x = 8 * i;
        ctx.SetColumn(x);
        const bool stopped = ctx.ForCells(rows, [&](int first, int last) {
            ctx.ClearBatch();
            // The samples lie in this cell or in the columns to the left and right, none of
            // which this column paints, so every cell can be judged before any painting.
            for (int j = first; j < last; ++j) {
                Cell2& cell = cells[j];
                const int y = 8 * j;
                cell.y = y;
                const std::uint32_t c0 = pic.ReadPixel(x, y);
                cell.refined =
                    !(c0 != kWhite && c0 == pic.ReadPixel(x - 4, y - 4) &&
                      c0 == pic.ReadPixel(x + 8, y - 4) && c0 == pic.ReadPixel(x - 4, y + 8) &&
                      c0 == pic.ReadPixel(x + 8, y + 8) && ctx.InteriorAt(x, y) &&
                      ctx.InteriorAt(x - 4, y - 4) && ctx.InteriorAt(x + 8, y - 4) &&
                      ctx.InteriorAt(x - 4, y + 8) && ctx.InteriorAt(x + 8, y + 8));
                if (cell.refined) {
                    cell.first = ctx.AddPoint(0, cell.y, 0);
                    ctx.AddPoint(4, cell.y, 0);
                    ctx.AddPoint(0, cell.y, 4);
                    ctx.AddPoint(4, cell.y, 4);
                }
            }
            ctx.Compute();
            for (int j = first; j < last; ++j) {
                const Cell2& cell = cells[j];
                if (!cell.refined)
                    continue;
                const int y = 8 * j;
                const std::size_t at = cell.first;
                ctx.Fill(x, y, x + 4, y + 4, ctx.ColorOf(at), ctx.BatchMu(at));
                ctx.Fill(x + 4, y, x + 8, y + 4, ctx.ColorOf(at + 1), ctx.BatchMu(at + 1));
                ctx.Fill(x, y + 4, x + 4, y + 8, ctx.ColorOf(at + 2), ctx.BatchMu(at + 2));
                ctx.Fill(x + 4, y + 4, x + 8, y + 8, ctx.ColorOf(at + 3), ctx.BatchMu(at + 3));
            }
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + i / 2)))
            return true;
    }
    return false;
}

// Pass 3: 4 x 2 cells, a left and a right 2 x 2 pair, refined pixel by pixel.
bool TurboPass3(PassContext& ctx) {
    const int width = ctx.Width();
    const int rows = (ctx.Height() - 1) / 2 + 1;
    const int base = width / 8 + width / 64;
    Picture& pic = ctx.Target();
    std::vector<Cell3> cells(rows);
    for (int i = 0; i <= (width - 1) / 4; ++i) {
        const int x = 4 * i;
        ctx.SetColumn(x);
        const bool stopped = ctx.ForCells(rows, [&](int first, int last) {
            ctx.ClearBatch();
            int painted = first; // cells before this one are computed and painted
            const auto paintUpTo = [&](int end) {
                ctx.Compute();
                for (; painted < end; ++painted) {
                    const Cell3& cell = cells[painted];
                    const int y = 2 * painted;
                    for (const auto& [refined, k, at] :
                         {std::tuple{cell.refineLeft, 0, cell.left},
                          std::tuple{cell.refineRight, 2, cell.right}}) {
                        if (!refined)
                            continue;
                        ctx.Set(x + k, y, ctx.ColorOf(at), ctx.BatchMu(at));
                        ctx.Set(x + k + 1, y, ctx.ColorOf(at + 1), ctx.BatchMu(at + 1));
                        ctx.Set(x + k, y + 1, ctx.ColorOf(at + 2), ctx.BatchMu(at + 2));
                        ctx.Set(x + k + 1, y + 1, ctx.ColorOf(at + 3), ctx.BatchMu(at + 3));
                    }
                }
            };
            for (int j = first; j < last; ++j) {
                Cell3& cell = cells[j];
                const int y = 2 * j;
                cell.y = y;
                const std::uint32_t c0 = pic.ReadPixel(x, y);
                const std::uint32_t c1 = pic.ReadPixel(x - 1, y - 1);
                std::uint32_t c2 = pic.ReadPixel(x + 2, y - 1);
                const std::uint32_t c3 = pic.ReadPixel(x + 4, y - 1);
                const std::uint32_t c4 = pic.ReadPixel(x - 1, y + 2);
                const std::uint32_t c5 = pic.ReadPixel(x + 2, y + 2);
                const std::uint32_t c6 = pic.ReadPixel(x + 4, y + 2);
                const std::uint32_t c7 = pic.ReadPixel(x + 2, y);
                const bool inside5 = ctx.InteriorAt(x + 2, y + 2) && ctx.InteriorAt(x + 2, y);
                const bool leftAlike = c0 != kWhite && c0 == c7 && c0 == c1 && c0 == c4 &&
                                       c0 == c5 && inside5 && ctx.InteriorAt(x, y) &&
                                       ctx.InteriorAt(x - 1, y - 1) && ctx.InteriorAt(x - 1, y + 2);
                const bool rightAlike = c7 != kWhite && c7 == c3 && c7 == c5 && c7 == c6 &&
                                        inside5 && ctx.InteriorAt(x + 4, y - 1) &&
                                        ctx.InteriorAt(x + 4, y + 2);
                // c2 lies in the right pair of the cell above. When that pair is refined but
                // not painted yet and c2 decides something, finish the cells waiting so far.
                if ((leftAlike || rightAlike) && painted < j && cells[j - 1].refineRight) {
                    paintUpTo(j);
                    c2 = pic.ReadPixel(x + 2, y - 1);
                }
                const bool inside2 = ctx.InteriorAt(x + 2, y - 1);
                cell.refineLeft = !(leftAlike && c2 == c0 && inside2);
                cell.refineRight = !(rightAlike && c2 == c7 && inside2);
                if (cell.refineLeft) {
                    cell.left = ctx.AddPoint(0, cell.y, 0);
                    ctx.AddPoint(1, cell.y, 0);
                    ctx.AddPoint(0, cell.y, 1);
                    ctx.AddPoint(1, cell.y, 1);
                }
                if (cell.refineRight) {
                    cell.right = ctx.AddPoint(2, cell.y, 0);
                    ctx.AddPoint(3, cell.y, 0);
                    ctx.AddPoint(2, cell.y, 1);
                    ctx.AddPoint(3, cell.y, 1);
                }
            }
            paintUpTo(last);
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + x)))
            return true;
    }
    return false;
}

} // namespace zentrova::passes_detail

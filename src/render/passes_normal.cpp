#include "render/pass_context.h"

#include <cstddef>
#include <vector>

// Normal guessing: a cell is kept when its top-left pixel matches the bottom-right parts of the
// cell itself and of its left, upper and up-left neighbours, the upper ones carried down the
// column from the previous cell. The bottom-right point of every cell is always computed.

namespace zentrova::passes_detail {

namespace {

struct Cell2 {
    double im = 0.0;
    std::size_t first = 0; // batch index of the three points of a refined cell
    std::uint32_t dColor = 0;
    bool refined = false;
};

struct Cell3 {
    double im = 0.0;
    std::size_t left = 0, right = 0;
    std::uint32_t d1Color = 0, d3Color = 0;
    bool refineLeft = false, refineRight = false;
};

} // namespace

// Pass 2: 8 x 8 cells refined as four 4 x 4 blocks.
bool NormalPass2(PassContext& ctx) {
    const int width = ctx.Width();
    const int rows = (ctx.Height() - 1) / 8 + 1;
    const int base = width / 64;
    Picture& pic = ctx.Target();
    const int columns = (width - 1) / 8 + 1;
    std::vector<Cell2> cells(rows);
    // The point (x + 4, y + 4) of every cell.
    ColumnAhead ahead = ctx.Ahead(columns, [&](int i, std::vector<double>& re,
                                               std::vector<double>& im) {
        const double columnRe = ctx.PointRe(ctx.ColumnRe(8 * i), 4);
        for (int j = 0; j < rows; ++j) {
            re.push_back(columnRe);
            im.push_back(ctx.PointIm(ctx.RowIm(8 * j), 4));
        }
    });
    for (int i = 0; i < columns; ++i) {
        const int x = 8 * i;
        ctx.SetColumn(x);
        const std::span<const std::int16_t> d = ahead.Column(i);
        std::uint32_t carriedL = kWhite; // pixel (x - 4, y - 4) as read at the previous cell
        std::uint32_t carriedD = kWhite; // colour of point (x + 4, y - 4)
        const bool stopped = ctx.ForCells(rows, [&](int first, int last) {
            ctx.ClearBatch();
            // Reads only touch this cell's top-left pixel and the finished column to the left,
            // so all of them can come before any painting of the column.
            for (int j = first; j < last; ++j) {
                Cell2& cell = cells[j];
                const int y = 8 * j;
                cell.im = ctx.RowIm(y);
                const std::uint32_t c0 = pic.ReadPixel(x, y);
                const std::uint32_t a = carriedL;
                const std::uint32_t b = carriedD;
                carriedL = pic.ReadPixel(x - 4, y + 4);
                carriedD = ctx.TakeColor(d[j]);
                cell.dColor = carriedD;
                cell.refined =
                    !(c0 != kWhite && c0 == a && c0 == b && c0 == carriedL && c0 == carriedD);
                if (cell.refined) {
                    cell.first = ctx.AddPoint(0, cell.im, 0);
                    ctx.AddPoint(4, cell.im, 0);
                    ctx.AddPoint(0, cell.im, 4);
                }
            }
            ctx.Compute();
            for (int j = first; j < last; ++j) {
                const Cell2& cell = cells[j];
                if (!cell.refined)
                    continue;
                const int y = 8 * j;
                pic.FillBlock(x, y, x + 4, y + 4, ctx.ColorOf(cell.first));
                pic.FillBlock(x + 4, y, x + 8, y + 4, ctx.ColorOf(cell.first + 1));
                pic.FillBlock(x, y + 4, x + 4, y + 8, ctx.ColorOf(cell.first + 2));
                pic.FillBlock(x + 4, y + 4, x + 8, y + 8, cell.dColor);
            }
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + i / 2)))
            return true;
    }
    return false;
}

// Pass 3: 4 x 2 cells, a left and a right 2 x 2 pair, refined pixel by pixel.
bool NormalPass3(PassContext& ctx) {
    const int width = ctx.Width();
    const int rows = (ctx.Height() - 1) / 2 + 1;
    const int base = width / 8 + width / 64;
    Picture& pic = ctx.Target();
    const int columns = (width - 1) / 4 + 1;
    std::vector<Cell3> cells(rows);
    // The points (x + 1, y + 1) and (x + 3, y + 1) of every cell, in this order.
    ColumnAhead ahead = ctx.Ahead(columns, [&](int i, std::vector<double>& re,
                                               std::vector<double>& im) {
        const double column = ctx.ColumnRe(4 * i);
        const double re1 = ctx.PointRe(column, 1);
        const double re3 = ctx.PointRe(column, 3);
        for (int j = 0; j < rows; ++j) {
            const double below = ctx.PointIm(ctx.RowIm(2 * j), 1);
            re.insert(re.end(), {re1, re3});
            im.insert(im.end(), {below, below});
        }
    });
    for (int i = 0; i < columns; ++i) {
        const int x = 4 * i;
        ctx.SetColumn(x);
        const std::span<const std::int16_t> d = ahead.Column(i);
        std::uint32_t carriedL = kWhite;  // pixel (x - 1, y - 1) as read at the previous cell
        std::uint32_t carriedD1 = kWhite; // colour of point (x + 1, y - 1)
        std::uint32_t carriedD3 = kWhite; // colour of point (x + 3, y - 1)
        const bool stopped = ctx.ForCells(rows, [&](int first, int last) {
            ctx.ClearBatch();
            for (int j = first; j < last; ++j) {
                Cell3& cell = cells[j];
                const int y = 2 * j;
                cell.im = ctx.RowIm(y);
                const std::uint32_t c0 = pic.ReadPixel(x, y);
                const std::uint32_t a = carriedL;
                const std::uint32_t b = carriedD1;
                const std::uint32_t e = carriedD3;
                carriedL = pic.ReadPixel(x - 1, y + 1);
                carriedD1 = ctx.TakeColor(d[2 * j]);
                carriedD3 = ctx.TakeColor(d[2 * j + 1]);
                cell.d1Color = carriedD1;
                cell.d3Color = carriedD3;
                const std::uint32_t c7 = pic.ReadPixel(x + 2, y);
                cell.refineLeft = !(c0 != kWhite && c0 == c7 && c0 == a && c0 == b &&
                                    c0 == carriedL && c0 == carriedD1);
                cell.refineRight =
                    !(c7 != kWhite && c7 == b && c7 == e && c7 == carriedD1 && c7 == carriedD3);
                if (cell.refineLeft) {
                    cell.left = ctx.AddPoint(0, cell.im, 0);
                    ctx.AddPoint(1, cell.im, 0);
                    ctx.AddPoint(0, cell.im, 1);
                }
                if (cell.refineRight) {
                    cell.right = ctx.AddPoint(2, cell.im, 0);
                    ctx.AddPoint(3, cell.im, 0);
                    ctx.AddPoint(2, cell.im, 1);
                }
            }
            ctx.Compute();
            for (int j = first; j < last; ++j) {
                const Cell3& cell = cells[j];
                const int y = 2 * j;
                if (cell.refineLeft) {
                    pic.SetPixel(x, y, ctx.ColorOf(cell.left));
                    pic.SetPixel(x + 1, y, ctx.ColorOf(cell.left + 1));
                    pic.SetPixel(x, y + 1, ctx.ColorOf(cell.left + 2));
                    pic.SetPixel(x + 1, y + 1, cell.d1Color);
                }
                if (cell.refineRight) {
                    pic.SetPixel(x + 2, y, ctx.ColorOf(cell.right));
                    pic.SetPixel(x + 3, y, ctx.ColorOf(cell.right + 1));
                    pic.SetPixel(x + 2, y + 1, ctx.ColorOf(cell.right + 2));
                    pic.SetPixel(x + 3, y + 1, cell.d3Color);
                }
            }
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + x)))
            return true;
    }
    return false;
}

} // namespace zentrova::passes_detail

#include "render/pass_context.h"

#include <cstddef>
#include <vector>

// Normal guessing: a cell is kept when its top-left pixel matches the bottom-right parts of the
// cell itself and of its left, upper and up-left neighbours, the upper ones carried down the
// column from the previous cell. The bottom-right point of every cell is always computed.
//
// None of these samples depends on a point of a refined cell: the top-left pixel and the
// pixels read in the cell's own column still hold the previous pass, and the pixel read in the
// column to the left holds either the previous pass (that cell kept) or that cell's
// always-computed bottom-right colour (refined). So the cells of all the columns computed
// ahead are decided at once, and the points of every refined cell among them are computed in
// one batch, before the walk paints those columns one by one.
//
// With a count plane a cell is kept only when its samples' normalised counts also lie within
// three quarters of a count of each other (or all inside the set), and the guessed escaped pixels
// then take the mean of the points computed around them at odd x and odd y
// (PassContext::SmoothsGuessedCounts).

namespace zentrova::passes_detail {

namespace {

struct Cell2 {
    std::size_t first = 0; // batch index of the three points of a refined cell
    bool refined = false;
};

struct Cell3 {
    std::size_t left = 0, right = 0; // batch indices of the three points of each refined pair
    bool refineLeft = false, refineRight = false;
};

} // namespace

// Pass 2: 8 x 8 cells refined as four 4 x 4 blocks.
bool NormalPass2(PassContext& ctx) {
    const int width = ctx.Width();
    const int height = ctx.Height();
    const int rows = (height - 1) / 8 + 1;
    const int base = width / 64;
    Picture& pic = ctx.Target();
    const int columns = (width - 1) / 8 + 1;
    // The point (x + 4, y + 4) of every cell.
    ColumnAhead ahead = ctx.Ahead(columns, [&](int i, PointBatch& points) {
        const PassContext::Column column = ctx.ColumnAt(8 * i);
        for (int j = 0; j < rows; ++j)
            ctx.QueuePoint(points, column, 4, 8 * j, 4);
    });
    std::vector<Cell2> plan; // the cells of columns planFirst..planEnd-1, column by column
    int planFirst = 0, planEnd = 0;
    const auto planFrom = [&](int first) {
        ahead.Column(first);
        planFirst = first;
        planEnd = ahead.End();
        plan.assign(static_cast<std::size_t>(planEnd - first) * rows, Cell2{});
        ctx.ClearBatch();
        for (int i = first; i < planEnd; ++i) {
            const int x = 8 * i;
            ctx.SetColumn(x);
            const std::span<const std::int32_t> d = ahead.Column(i);
            const std::span<const float> dMu = ahead.ContinuousColumn(i).mu;
            Cell2* cells = &plan[static_cast<std::size_t>(i - first) * rows];
            std::uint32_t carriedL = kWhite; // pixel (x - 4, y - 4) as read at the previous cell
            std::uint32_t carriedD = kWhite; // colour of point (x + 4, y - 4)
            // The keys of those two (PassContext::KeyOf).
            PassContext::Key keyL = PassContext::kRefine, keyD = PassContext::kRefine;
            for (int j = 0; j < rows; ++j) {
                Cell2& cell = cells[j];
                const int y = 8 * j;
                const std::uint32_t c0 = pic.ReadPixel(x, y);
                const std::uint32_t a = carriedL;
                const std::uint32_t b = carriedD;
                const PassContext::Key key0 = ctx.KeyAt(x, y), keyA = keyL, keyB = keyD;
                // (x - 4, y + 4) as the walk will find it: the left cell, when it lies in this
                // plan and is refined, will have painted its bottom-right colour there.
                carriedL = pic.ReadPixel(x - 4, y + 4);
                keyL = ctx.KeyAt(x - 4, y + 4);
                if (i > first && y + 4 < height && cells[j - rows].refined) {
                    carriedL = ctx.Color(ahead.Column(i - 1)[j]);
                    keyL = ctx.KeyMu(ahead.ContinuousColumn(i - 1).mu, j);
                }
                carriedD = ctx.Color(d[j]);
                keyD = ctx.KeyMu(dMu, j);
                cell.refined =
                    !(c0 != kWhite && c0 == a && c0 == b && c0 == carriedL && c0 == carriedD &&
                      PassContext::SameKeys({key0, keyA, keyB, keyL, keyD}));
                if (cell.refined) {
                    cell.first = ctx.AddPoint(0, y, 0);
                    ctx.AddPoint(4, y, 0);
                    ctx.AddPoint(0, y, 4);
                }
            }
        }
        ctx.ComputeAhead();
    };
    for (int i = 0; i < columns; ++i) {
        if (i >= planEnd)
            planFrom(i);
        const int x = 8 * i;
        ctx.SetColumn(x);
        const std::span<const std::int32_t> d = ahead.Column(i);
        const PlaneColumn dMu = ahead.ContinuousColumn(i);
        const Cell2* cells = &plan[static_cast<std::size_t>(i - planFirst) * rows];
        const bool stopped = ctx.ForCells(rows, [&](int first, int last) {
            for (int j = first; j < last; ++j) {
                const std::uint32_t dColor = ctx.TakeColor(d[j]);
                const Cell2& cell = cells[j];
                if (!cell.refined)
                    continue;
                const int y = 8 * j;
                const std::size_t at = cell.first;
                ctx.Fill(x, y, x + 4, y + 4, ctx.TakeBatchColor(at), ctx.BatchMu(at));
                ctx.Fill(x + 4, y, x + 8, y + 4, ctx.TakeBatchColor(at + 1), ctx.BatchMu(at + 1));
                ctx.Fill(x, y + 4, x + 4, y + 8, ctx.TakeBatchColor(at + 2), ctx.BatchMu(at + 2));
                ctx.Fill(x + 4, y + 4, x + 8, y + 8, dColor, PassContext::MuAt(dMu, j));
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
    const int height = ctx.Height();
    const int rows = (height - 1) / 2 + 1;
    const int base = width / 8 + width / 64;
    Picture& pic = ctx.Target();
    const int columns = (width - 1) / 4 + 1;
    // The points (x + 1, y + 1) and (x + 3, y + 1) of every cell, in this order.
    ColumnAhead ahead = ctx.Ahead(columns, [&](int i, PointBatch& points) {
        const PassContext::Column column = ctx.ColumnAt(4 * i);
        for (int j = 0; j < rows; ++j) {
            ctx.QueuePoint(points, column, 1, 2 * j, 1);
            ctx.QueuePoint(points, column, 3, 2 * j, 1);
        }
    });
    std::vector<Cell3> plan; // the cells of columns planFirst..planEnd-1, column by column
    int planFirst = 0, planEnd = 0;
    const auto planFrom = [&](int first) {
        ahead.Column(first);
        planFirst = first;
        planEnd = ahead.End();
        plan.assign(static_cast<std::size_t>(planEnd - first) * rows, Cell3{});
        ctx.ClearBatch();
        for (int i = first; i < planEnd; ++i) {
            const int x = 4 * i;
            ctx.SetColumn(x);
            const std::span<const std::int32_t> d = ahead.Column(i);
            const std::span<const float> dMu = ahead.ContinuousColumn(i).mu;
            Cell3* cells = &plan[static_cast<std::size_t>(i - first) * rows];
            std::uint32_t carriedL = kWhite;  // pixel (x - 1, y - 1) as read at the previous cell
            std::uint32_t carriedD1 = kWhite; // colour of point (x + 1, y - 1)
            std::uint32_t carriedD3 = kWhite; // colour of point (x + 3, y - 1)
            // The keys of those three (PassContext::KeyOf).
            PassContext::Key keyL = PassContext::kRefine, keyD1 = PassContext::kRefine,
                             keyD3 = PassContext::kRefine;
            for (int j = 0; j < rows; ++j) {
                Cell3& cell = cells[j];
                const int y = 2 * j;
                const std::uint32_t c0 = pic.ReadPixel(x, y);
                const std::uint32_t a = carriedL;
                const std::uint32_t b = carriedD1;
                const std::uint32_t e = carriedD3;
                const PassContext::Key keyA = keyL, keyB = keyD1, keyE = keyD3;
                // (x - 1, y + 1) as the walk will find it: the left cell, when it lies in this
                // plan and its right pair is refined, will have set its colour D3 there.
                carriedL = pic.ReadPixel(x - 1, y + 1);
                keyL = ctx.KeyAt(x - 1, y + 1);
                if (i > first && y + 1 < height && cells[j - rows].refineRight) {
                    carriedL = ctx.Color(ahead.Column(i - 1)[2 * j + 1]);
                    keyL = ctx.KeyMu(ahead.ContinuousColumn(i - 1).mu, 2 * j + 1);
                }
                carriedD1 = ctx.Color(d[2 * j]);
                carriedD3 = ctx.Color(d[2 * j + 1]);
                keyD1 = ctx.KeyMu(dMu, 2 * j);
                keyD3 = ctx.KeyMu(dMu, 2 * j + 1);
                const std::uint32_t c7 = pic.ReadPixel(x + 2, y);
                const PassContext::Key key7 = ctx.KeyAt(x + 2, y);
                cell.refineLeft =
                    !(c0 != kWhite && c0 == c7 && c0 == a && c0 == b && c0 == carriedL &&
                      c0 == carriedD1 &&
                      PassContext::SameKeys({ctx.KeyAt(x, y), key7, keyA, keyB, keyL, keyD1}));
                cell.refineRight =
                    !(c7 != kWhite && c7 == b && c7 == e && c7 == carriedD1 && c7 == carriedD3 &&
                      PassContext::SameKeys({key7, keyB, keyE, keyD1, keyD3}));
                if (cell.refineLeft) {
                    cell.left = ctx.AddPoint(0, y, 0);
                    ctx.AddPoint(1, y, 0);
                    ctx.AddPoint(0, y, 1);
                }
                if (cell.refineRight) {
                    cell.right = ctx.AddPoint(2, y, 0);
                    ctx.AddPoint(3, y, 0);
                    ctx.AddPoint(2, y, 1);
                }
            }
        }
        ctx.ComputeAhead();
    };
    for (int i = 0; i < columns; ++i) {
        if (i >= planEnd) {
            planFrom(i);
            ctx.WriteHeldSamples();
        }
        const int x = 4 * i;
        // The next column's plan reads this column's right pairs as the walk leaves them when it
        // is made after the walk: their sample values wait for it.
        const bool holdRight = i + 1 == planEnd;
        ctx.SetColumn(x);
        const std::span<const std::int32_t> d = ahead.Column(i);
        const PlaneColumn dMu = ahead.ContinuousColumn(i);
        const Cell3* cells = &plan[static_cast<std::size_t>(i - planFirst) * rows];
        const bool stopped = ctx.ForCells(rows, [&](int first, int last) {
            for (int j = first; j < last; ++j) {
                const std::uint32_t d1Color = ctx.TakeColor(d[2 * j]);
                const std::uint32_t d3Color = ctx.TakeColor(d[2 * j + 1]);
                const Cell3& cell = cells[j];
                const int y = 2 * j;
                if (cell.refineLeft) {
                    const std::size_t at = cell.left;
                    ctx.Set(x, y, ctx.TakeBatchColor(at), ctx.BatchMu(at));
                    ctx.Set(x + 1, y, ctx.TakeBatchColor(at + 1), ctx.BatchMu(at + 1));
                    ctx.Set(x, y + 1, ctx.TakeBatchColor(at + 2), ctx.BatchMu(at + 2));
                    ctx.Set(x + 1, y + 1, d1Color, PassContext::MuAt(dMu, 2 * j));
                }
                if (cell.refineRight) {
                    const std::size_t at = cell.right;
                    ctx.Set(x + 2, y, ctx.TakeBatchColor(at), ctx.BatchMu(at));
                    ctx.Set(x + 3, y, ctx.TakeBatchColor(at + 1), ctx.BatchMu(at + 1));
                    ctx.Set(x + 2, y + 1, ctx.TakeBatchColor(at + 2), ctx.BatchMu(at + 2));
                    ctx.Set(x + 3, y + 1, d3Color, PassContext::MuAt(dMu, 2 * j + 1));
                }
                if (ctx.SmoothsGuessedCounts()) {
                    if (!cell.refineLeft)
                        ctx.SetSampleValue(x + 1, y + 1, PassContext::MuAt(dMu, 2 * j), false);
                    if (!cell.refineRight)
                        ctx.SetSampleValue(x + 3, y + 1, PassContext::MuAt(dMu, 2 * j + 1),
                                           holdRight);
                }
            }
        });
        if (stopped || ctx.EndColumn(static_cast<std::int16_t>(base + x)))
            return true;
    }
    ctx.SmoothGuessedPixels();
    return false;
}

} // namespace zentrova::passes_detail

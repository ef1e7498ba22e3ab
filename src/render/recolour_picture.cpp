/*
 * Paints rows of the picture from a plane of continuous counts through a gradient table. Recolour
 * and RecolourColumns pass all rows to RecolourRows and then mark the painted columns.
 * RecolourRows only paints, so callers on several threads can share one picture and mark the
 * columns once. The slope overloads fall back to the plain path when there are no distances or the
 * table has no shading. Otherwise they colour each pixel from its count, distance and angle.
 */
#include "render/recolour_picture.h"

#include "render/picture.h"

#include <algorithm>
#include <cstddef>

namespace zentrova {

bool Recolour(std::span<const float> counts, int width, int height, const GradientTable& table,
              Picture& picture) {
    return RecolourColumns(counts, width, height, table, picture, 0, width);
}

bool RecolourColumns(std::span<const float> counts, int width, int height,
                     const GradientTable& table, Picture& picture, int left, int right) {
    // Columns are marked only after the painting succeeds, so a plane that is too short leaves the
    // picture's painted range unchanged. The marked range uses the same clamp as RecolourRows:
    // left -3, right 50, plane width 40 and picture width 30 mark columns 0 to 30.
    if (!RecolourRows(counts, width, height, table, picture, left, right, 0, height))
        return false;
    picture.MarkPainted(std::max(left, 0), std::min({right, width, picture.Width()}));
    return true;
}

bool RecolourRows(std::span<const float> counts, int width, int height, const GradientTable& table,
                  Picture& picture, int left, int right, int top, int bottom) {
    // Negative sides are rejected before the casts, since a negative int cast to size_t would
    // become a huge size.
    if (width < 0 || height < 0 ||
        counts.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    // The plane and the picture may differ in size, so the columns and rows are cut to both. When
    // the column range is empty (x0 >= x1), the loop condition stops before any row is painted.
    const int x0 = std::max(left, 0);
    const int x1 = std::min({right, width, picture.Width()});
    const int y0 = std::max(top, 0);
    const int y1 = std::min({bottom, height, picture.Height()});
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        // Rows are found by the plane's width, not the picture's, because the counts are laid out
        // row by row at the plane's width.
        const float* row =
            counts.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        table.ColourRow(row + x0, picture.Row(y) + x0, static_cast<std::size_t>(x1 - x0));
    }
    return true;
}

bool Recolour(std::span<const float> counts, SlopeSpans slopes, int width, int height,
              const GradientTable& table, Picture& picture) {
    if (!RecolourRows(counts, slopes, width, height, table, picture, 0, width, 0, height))
        return false;
    picture.MarkPainted(0, std::min(width, picture.Width()));
    return true;
}

bool RecolourRows(std::span<const float> counts, SlopeSpans slopes, int width, int height,
                  const GradientTable& table, Picture& picture, int left, int right, int top,
                  int bottom) {
    // On this fallback the angle span is not looked at, and the plain check on the counts decides
    // the result.
    if (slopes.distances.empty() || !table.Shades())
        return RecolourRows(counts, width, height, table, picture, left, right, top, bottom);
    // max(…, 0) keeps a negative side from wrapping the product before the check below rejects it.
    // Distances and angles must match width x height exactly; counts need only be at least that
    // long.
    const std::size_t size = static_cast<std::size_t>(std::max(width, 0)) *
                             static_cast<std::size_t>(std::max(height, 0));
    if (width < 0 || height < 0 || counts.size() < size || slopes.distances.size() != size ||
        slopes.angles.size() != size)
        return false;
    const int x0 = std::max(left, 0);
    const int x1 = std::min({right, width, picture.Width()});
    const int y0 = std::max(top, 0);
    const int y1 = std::min({bottom, height, picture.Height()});
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::uint32_t* pixels = picture.Row(y);
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = row + static_cast<std::size_t>(x);
            // Each pixel is coloured on its own through ColourOf rather than by ColourRow, since
            // the shading needs that pixel's distance and angle.
            pixels[x] = table.ColourOf(counts[i], slopes.distances[i], slopes.angles[i]);
        }
    }
    return true;
}

} // namespace zentrova

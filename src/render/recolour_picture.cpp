#include "render/recolour_picture.h"

#include "render/picture.h"

#include <algorithm>
#include <cstddef>

namespace zentrova {

bool Recolour(std::span<const float> counts, int width, int height, const GradientTable& table,
              Picture& picture) {
    if (width < 0 || height < 0 ||
        counts.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    const int w = std::min(width, picture.Width());
    const int h = std::min(height, picture.Height());
    for (int y = 0; y < h; ++y) {
        const float* row =
            counts.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < w; ++x)
            picture.SetPixel(x, y, table.ColourOf(row[x]));
    }
    return true;
}

} // namespace zentrova

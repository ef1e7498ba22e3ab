#include "render/plane_lattice.h"

#include <cmath>
#include <cstddef>

namespace zentrova {

namespace {

// The lattice neighbours of a guessed pixel, as offsets: left and right (even x, odd y), above
// and below (odd x, even y), the four diagonal ones (both even), summed in this order.
struct Neighbours {
    int dx[4];
    int dy[4];
    int n;
};
constexpr Neighbours kRow{{-1, 1}, {0, 0}, 2};
constexpr Neighbours kColumn{{0, 0}, {-1, 1}, 2};
constexpr Neighbours kDiagonal{{-1, 1, -1, 1}, {-1, -1, 1, 1}, 4};

// Gives every guessed finite pixel of `values` (width x height, row-major) the mean of its
// lattice neighbours that lie inside the plane, when there is one and every one is computed and a
// finite count; with `slopes` also the mean distance (NaN unless every neighbour's is known) and
// the direction of the sum of the normals. Only guessed pixels change, and a mean reads only
// computed ones, so the pixels can be visited in any order.
template <bool kSlopes>
void SmoothPlane(float* values, float* distances, float* angles, int width, int height,
                 const std::uint8_t* computed) {
    for (int y = 0; y < height; ++y) {
        const bool oddY = (y & 1) != 0;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            if (computed[at] || !std::isfinite(values[at]))
                continue;
            const bool oddX = (x & 1) != 0;
            if (oddX && oddY)
                continue; // a lattice point itself: no neighbours to take
            const Neighbours& around = !oddX ? (oddY ? kRow : kDiagonal) : kColumn;
            float sum = 0.0f, distance = 0.0f, normalRe = 0.0f, normalIm = 0.0f;
            int used = 0;
            bool usable = true;
            for (int i = 0; i < around.n; ++i) {
                const int u = x + around.dx[i];
                const int v = y + around.dy[i];
                if (u < 0 || v < 0 || u >= width || v >= height)
                    continue;
                const std::size_t from =
                    static_cast<std::size_t>(v) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(u);
                const float mu = values[from];
                if (!computed[from] || !std::isfinite(mu)) {
                    usable = false;
                    break;
                }
                sum += mu;
                if constexpr (kSlopes) {
                    distance += distances[from];
                    normalRe += std::cos(angles[from]);
                    normalIm += std::sin(angles[from]);
                }
                ++used;
            }
            if (!usable || used == 0)
                continue;
            values[at] = sum / static_cast<float>(used);
            if constexpr (kSlopes) {
                distances[at] = distance / static_cast<float>(used);
                angles[at] = std::atan2(normalIm, normalRe);
            }
        }
    }
}

} // namespace

void SmoothGuessedCounts(CountPlane& plane, const std::vector<std::uint8_t>& computed) {
    if (plane.HasSlopes())
        SmoothPlane<true>(plane.MutableValues(), plane.MutableDistances(), plane.MutableAngles(),
                          plane.Width(), plane.Height(), computed.data());
    else
        SmoothPlane<false>(plane.MutableValues(), nullptr, nullptr, plane.Width(), plane.Height(),
                           computed.data());
}

} // namespace zentrova

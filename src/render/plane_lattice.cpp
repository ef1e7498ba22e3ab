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

// The plane's arrays (row-major) and the computed flags beside them.
struct Arrays {
    float* values;
    float* distances; // null without slopes
    float* angles;
    const std::uint8_t* computed;
    int width;
    int height;
};

// A mean over lattice neighbours as it is summed, in the order of Neighbours.
template <bool kSlopes> struct Mean {
    float sum = 0.0f, distance = 0.0f, normalRe = 0.0f, normalIm = 0.0f;

    // Adds the neighbour at `from`; false when it is not a computed finite count, which leaves
    // the pixel its guess.
    bool Add(const Arrays& a, std::size_t from) {
        const float mu = a.values[from];
        if (!a.computed[from] || !std::isfinite(mu))
            return false;
        sum += mu;
        if constexpr (kSlopes) {
            distance += a.distances[from];
            normalRe += std::cos(a.angles[from]);
            normalIm += std::sin(a.angles[from]);
        }
        return true;
    }
    // Gives the pixel at `at` the mean of `used` neighbours.
    void Write(const Arrays& a, std::size_t at, int used) const {
        a.values[at] = sum / static_cast<float>(used);
        if constexpr (kSlopes) {
            a.distances[at] = distance / static_cast<float>(used);
            a.angles[at] = std::atan2(normalIm, normalRe);
        }
    }
};

// Whether the pixel at `at` is guessed and an escaped count: the pixels that take a mean.
bool TakesMean(const Arrays& a, std::size_t at) {
    return !a.computed[at] && std::isfinite(a.values[at]);
}

// Gives guessed pixel (x, y) the mean of its lattice neighbours that lie inside the plane, when
// there is one and every one is computed and a finite count; with slopes also the mean distance
// (NaN unless every neighbour's is known) and the direction of the sum of the normals. Any pixel
// near the edges goes this way.
template <bool kSlopes> void SmoothPixel(const Arrays& a, int x, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                           static_cast<std::size_t>(x);
    const bool oddX = (x & 1) != 0;
    const bool oddY = (y & 1) != 0;
    // A lattice point (odd x and y) takes no mean: the last pass computes every one.
    if ((oddX && oddY) || !TakesMean(a, at))
        return;
    const Neighbours& around = !oddX ? (oddY ? kRow : kDiagonal) : kColumn;
    Mean<kSlopes> mean;
    int used = 0;
    for (int i = 0; i < around.n; ++i) {
        const int u = x + around.dx[i];
        const int v = y + around.dy[i];
        if (u < 0 || v < 0 || u >= a.width || v >= a.height)
            continue;
        if (!mean.Add(a, static_cast<std::size_t>(v) * static_cast<std::size_t>(a.width) +
                             static_cast<std::size_t>(u)))
            return;
        ++used;
    }
    if (used > 0)
        mean.Write(a, at, used);
}

// The same for a pixel whose N neighbours, at index offsets `offsets` in the order of
// Neighbours, all lie inside the plane: no bounds to test.
template <bool kSlopes, int N>
void SmoothInner(const Arrays& a, std::size_t at, const std::ptrdiff_t (&offsets)[N]) {
    if (!TakesMean(a, at))
        return;
    Mean<kSlopes> mean;
    for (int i = 0; i < N; ++i) {
        if (!mean.Add(a, at + static_cast<std::size_t>(offsets[i])))
            return;
    }
    mean.Write(a, at, N);
}

// Gives every guessed finite pixel of the plane its lattice mean. Only guessed pixels change,
// and a mean reads only computed ones, so the pixels can be visited in any order: the edges one
// by one, the inside of the plane, where most guessed pixels lie, without a bounds test.
template <bool kSlopes> void SmoothPlane(const Arrays& a) {
    const int width = a.width;
    const int height = a.height;
    if (width < 3 || height < 3) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                SmoothPixel<kSlopes>(a, x, y);
        }
        return;
    }
    const auto w = static_cast<std::ptrdiff_t>(width);
    const std::ptrdiff_t row[2] = {-1, 1};
    const std::ptrdiff_t column[2] = {-w, w};
    const std::ptrdiff_t diagonal[4] = {-w - 1, -w + 1, w - 1, w + 1};
    for (int x = 0; x < width; ++x)
        SmoothPixel<kSlopes>(a, x, 0);
    for (int y = 1; y < height - 1; ++y) {
        SmoothPixel<kSlopes>(a, 0, y);
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if ((y & 1) != 0) {
            // Odd rows: even x lie between two lattice points of the row; odd x are lattice
            // points themselves.
            for (int x = 2; x < width - 1; x += 2)
                SmoothInner<kSlopes>(a, start + static_cast<std::size_t>(x), row);
        } else {
            for (int x = 1; x < width - 1; ++x) {
                const std::size_t at = start + static_cast<std::size_t>(x);
                if ((x & 1) != 0)
                    SmoothInner<kSlopes>(a, at, column);
                else
                    SmoothInner<kSlopes>(a, at, diagonal);
            }
        }
        SmoothPixel<kSlopes>(a, width - 1, y);
    }
    for (int x = 0; x < width; ++x)
        SmoothPixel<kSlopes>(a, x, height - 1);
}

} // namespace

void SmoothGuessedCounts(CountPlane& plane, const std::vector<std::uint8_t>& computed) {
    const Arrays arrays{plane.MutableValues(), plane.MutableDistances(),
                        plane.MutableAngles(), computed.data(),
                        plane.Width(),         plane.Height()};
    if (plane.HasSlopes())
        SmoothPlane<true>(arrays);
    else
        SmoothPlane<false>(arrays);
}

} // namespace zentrova

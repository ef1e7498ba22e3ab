#include "render/plane_lattice.h"

#include <cmath>
#include <cstddef>

namespace zentrova {

namespace {

// The mean of the lattice neighbours (x + dx[i], y + dy[i]) that lie inside the plane, their
// counts summed in this order; a NaN count when there is none or one is not a finite count. In
// a plane with slopes, the mean distance (NaN unless every neighbour's is known) and the
// direction of the sum of the normals.
PlaneValue LatticeMean(const CountPlane& plane, const std::vector<std::uint8_t>& computed, int x,
                       int y, const int* dx, const int* dy, int n) {
    PlaneValue mean{std::nanf(""), EscapeSlope{}};
    float sum = 0.0f, distance = 0.0f, normalRe = 0.0f, normalIm = 0.0f;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        const int u = x + dx[i];
        const int v = y + dy[i];
        if (u < 0 || v < 0 || u >= plane.Width() || v >= plane.Height())
            continue;
        const std::size_t at =
            static_cast<std::size_t>(v) * static_cast<std::size_t>(plane.Width()) +
            static_cast<std::size_t>(u);
        const PlaneValue value = plane.ReadValue(u, v);
        if (!computed[at] || !std::isfinite(value.mu))
            return mean;
        sum += value.mu;
        distance += value.slope.distance;
        normalRe += std::cos(value.slope.angle);
        normalIm += std::sin(value.slope.angle);
        ++used;
    }
    if (used == 0)
        return mean;
    mean.mu = sum / static_cast<float>(used);
    if (plane.HasSlopes()) {
        mean.slope.distance = distance / static_cast<float>(used);
        mean.slope.angle = std::atan2(normalIm, normalRe);
    }
    return mean;
}

} // namespace

void SmoothGuessedCounts(CountPlane& plane, const std::vector<std::uint8_t>& computed) {
    static constexpr int kRowX[] = {-1, 1}, kRowY[] = {0, 0};
    static constexpr int kColumnX[] = {0, 0}, kColumnY[] = {-1, 1};
    static constexpr int kDiagonalX[] = {-1, 1, -1, 1}, kDiagonalY[] = {-1, -1, 1, 1};
    const int width = plane.Width();
    for (int y = 0; y < plane.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            if (computed[at] || !std::isfinite(plane.Read(x, y)))
                continue;
            const bool oddX = (x & 1) != 0, oddY = (y & 1) != 0;
            PlaneValue mean{std::nanf(""), EscapeSlope{}};
            if (!oddX && oddY)
                mean = LatticeMean(plane, computed, x, y, kRowX, kRowY, 2);
            else if (oddX && !oddY)
                mean = LatticeMean(plane, computed, x, y, kColumnX, kColumnY, 2);
            else if (!oddX && !oddY)
                mean = LatticeMean(plane, computed, x, y, kDiagonalX, kDiagonalY, 4);
            if (!std::isnan(mean.mu))
                plane.Set(x, y, mean);
        }
    }
}

} // namespace zentrova

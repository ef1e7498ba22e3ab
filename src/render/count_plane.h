#pragma once
// The count plane: one normalised escape count per pixel beside the picture, painted as the
// picture is painted, so that a new colouring needs no point computed again.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zentrova {

class CountPlane {
public:
    CountPlane() = default;
    // A plane of width x height values, all NaN: nothing painted yet.
    CountPlane(int width, int height)
        : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
          m_values(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                   std::nanf("")) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Values with left <= x < right and top <= y < bottom inside the plane take `mu`.
    void FillBlock(int left, int top, int right, int bottom, float mu) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, m_width);
        bottom = std::min(bottom, m_height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                m_values[Index(x, y)] = mu;
        }
    }
    // Ignored outside the plane.
    void Set(int x, int y, float mu) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_values[Index(x, y)] = mu;
    }
    // NaN outside the plane.
    float Read(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height ? m_values[Index(x, y)]
                                                               : std::nanf("");
    }

    // Row-major values, row 0 at the top, as Picture::Pixels.
    const std::vector<float>& Values() const { return m_values; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_values;
};

} // namespace zentrova

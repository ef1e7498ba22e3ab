#pragma once
// The count plane: one normalised escape count per pixel beside the picture, painted as the
// picture is painted, so that a new colouring needs no point computed again. A plane made with
// slopes also keeps each pixel's distance to the set and normal angle (model/escape_slope.h),
// which the boundary shading and the relief lighting read.

#include "model/escape_slope.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zentrova {

// What the plane keeps of one computed point: its normalised count and its slope.
struct PlaneValue {
    float mu = 0.0f;
    EscapeSlope slope;
};

class CountPlane {
public:
    CountPlane() = default;
    // A plane of width x height values, all NaN: nothing painted yet; with `slopes`, also
    // width x height distances (NaN: no shading) and angles.
    CountPlane(int width, int height, bool slopes = false)
        : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
          m_values(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                   std::nanf("")) {
        m_slopes = slopes;
        if (slopes) {
            m_distances.assign(m_values.size(), std::nanf(""));
            m_angles.assign(m_values.size(), 0.0f);
        }
    }

    bool HasSlopes() const { return m_slopes; }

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
    // The same with a point's whole value: its slope too, when the plane keeps slopes.
    void FillBlock(int left, int top, int right, int bottom, const PlaneValue& value) {
        FillBlock(left, top, right, bottom, value.mu);
        if (m_distances.empty())
            return;
        for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y) {
            for (int x = std::max(left, 0); x < std::min(right, m_width); ++x) {
                m_distances[Index(x, y)] = value.slope.distance;
                m_angles[Index(x, y)] = value.slope.angle;
            }
        }
    }
    // Ignored outside the plane.
    void Set(int x, int y, float mu) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_values[Index(x, y)] = mu;
    }
    void Set(int x, int y, const PlaneValue& value) {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
            m_values[Index(x, y)] = value.mu;
            if (!m_distances.empty()) {
                m_distances[Index(x, y)] = value.slope.distance;
                m_angles[Index(x, y)] = value.slope.angle;
            }
        }
    }
    // NaN outside the plane.
    float Read(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_width && y < m_height ? m_values[Index(x, y)]
                                                               : std::nanf("");
    }

    // The normalised count and, in a plane with slopes, the slope at (x, y); NaN counts and no
    // slope outside the plane.
    PlaneValue ReadValue(int x, int y) const {
        PlaneValue value{Read(x, y), EscapeSlope{}};
        if (!m_distances.empty() && x >= 0 && y >= 0 && x < m_width && y < m_height) {
            value.slope.distance = m_distances[Index(x, y)];
            value.slope.angle = m_angles[Index(x, y)];
        }
        return value;
    }

    // Row-major values, row 0 at the top, as Picture::Pixels.
    const std::vector<float>& Values() const { return m_values; }
    // The distances in pixels and the normal angles, in the order of Values(); empty without
    // slopes.
    const std::vector<float>& Distances() const { return m_distances; }
    const std::vector<float>& Angles() const { return m_angles; }
    // The same to write in place, for passes over the whole plane (null when empty).
    float* MutableValues() { return m_values.empty() ? nullptr : m_values.data(); }
    float* MutableDistances() { return m_distances.empty() ? nullptr : m_distances.data(); }
    float* MutableAngles() { return m_angles.empty() ? nullptr : m_angles.data(); }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_values;
    bool m_slopes = false;
    std::vector<float> m_distances;
    std::vector<float> m_angles;
};

} // namespace zentrova

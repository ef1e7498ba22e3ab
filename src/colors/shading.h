#pragma once
// Boundary shading and relief lighting: a factor on the gradient's colour of each escaped pixel,
// from its distance to the set in pixels and the direction of its outward normal
// (model/escape_slope.h). The shading darkens the pixels within a few pixels of the set, so that
// filaments thinner than a pixel, which the counts alone lose between their bands, stay visible
// as dark lines at every depth; the relief lights the potential's slopes from one direction, as
// if the bands were a landscape.

#include <cstdint>

namespace zentrova {

// The limits of the shading's values.
inline constexpr double kMinShadingStrength = 0.1;
inline constexpr double kMaxShadingStrength = 20.0;
// The light's height above the picture's plane, in units of the slope: a surface facing away
// from the light keeps a ninth of its brightness, one facing it keeps all.
inline constexpr double kReliefLightHeight = 1.25;

struct Shading {
    bool boundary = false; // Boundary shading
    // The distance in pixels at which the boundary shading has fallen to about a quarter:
    // factor = tanh(distance / strength), so a pixel that touches the set (distance 0) is
    // black and one `strength` pixels away keeps three quarters of its brightness.
    double strength = 1.0;
    bool relief = false; // Relief lighting
    // Where the light comes from, in degrees counterclockwise from the right of the screen.
    double lightAngle = 45.0;

    // Whether any of the two asks for slopes.
    bool Any() const { return boundary || relief; }
    bool operator==(const Shading&) const = default;
};

// A shading made ready for many pixels.
class ShadingRule {
public:
    explicit ShadingRule(const Shading& shading);

    bool Active() const { return m_boundary || m_relief; }
    // `colour` (0x00BBGGRR) times the boundary factor tanh(distance / strength) and the relief
    // factor (cos(angle - light) + height) / (1 + height), clamped to 0..1, each component
    // rounded to nearest. A NaN distance (no slope) leaves the colour as it is.
    std::uint32_t Apply(std::uint32_t colour, float distance, float angle) const;
    // The factor alone, 0..1.
    double Factor(float distance, float angle) const;

private:
    bool m_boundary = false;
    bool m_relief = false;
    double m_invStrength = 1.0;
    double m_lightRe = 1.0;
    double m_lightIm = 0.0;
};

} // namespace zentrova

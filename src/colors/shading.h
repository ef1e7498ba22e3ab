#pragma once
// Boundary shading and relief lighting: a factor on the gradient's colour of each escaped pixel,
// from its distance to the set in pixels and the direction of its outward normal
// (model/escape_slope.h). The shading darkens the pixels within a few pixels of the set, so that
// filaments thinner than a pixel, which the counts alone lose between their bands, stay visible
// as dark lines at every depth; the relief lights the potential's slopes from one direction, as
// if the bands were a landscape.

#include <cstdint>
#include <vector>

namespace zentrova {

// The limits of the shading's values.
inline constexpr double kMinShadingStrength = 0.1;
inline constexpr double kMaxShadingStrength = 20.0;
// The light's height above the picture's plane, in units of the slope: a surface facing away
// from the light keeps a ninth of its brightness, one facing it keeps all.
inline constexpr double kReliefLightHeight = 1.25;

struct Shading {
    bool boundary = false; // Boundary shading
    // How far the boundary shading reaches, in pixels: factor = tanh(distance / strength), so a
    // pixel that touches the set (distance 0) is black and one `strength` pixels away keeps three
    // quarters of its brightness.
    double strength = 1.0;
    bool relief = false; // Relief lighting
    // Where the light comes from, in degrees counterclockwise from the right of the screen.
    double lightAngle = 45.0;

    // Whether any of the two asks for slopes.
    bool Any() const { return boundary || relief; }
    bool operator==(const Shading&) const = default;
};

// A shading made ready for many pixels: both factors sampled in tables, so that a pixel costs
// two look-ups and no transcendental function.
class ShadingRule {
public:
    explicit ShadingRule(const Shading& shading);

    bool Active() const { return m_boundary || m_relief; }
    // `colour` (0x00BBGGRR) times Factor(distance, angle), each component rounded to nearest. A
    // NaN distance (no slope) leaves the colour as it is.
    std::uint32_t Apply(std::uint32_t colour, float distance, float angle) const;
    // The boundary factor tanh(distance / strength) times the relief factor
    // (cos(angle - light) + height) / (1 + height), clamped to 0..1; each within 2e-4 of its
    // formula (the boundary's interpolated in a table of kBoundarySteps per unit of
    // distance / strength, the relief's taken from kReliefSteps angles a turn). 1 for NaN.
    double Factor(float distance, float angle) const {
        if (distance != distance)
            return 1.0;
        double factor = 1.0;
        if (m_boundary) {
            const double x = static_cast<double>(distance) * m_invStrength * kBoundarySteps;
            if (x < kBoundaryTable - 1) {
                const double at = x > 0.0 ? x : 0.0;
                const int i = static_cast<int>(at);
                const double f = at - i;
                factor = m_boundaryTable[static_cast<std::size_t>(i)] * (1.0 - f) +
                         m_boundaryTable[static_cast<std::size_t>(i) + 1] * f;
            }
        }
        if (m_relief) {
            double turn = static_cast<double>(angle) * kTurnsPerRadian;
            turn -= static_cast<double>(static_cast<long long>(turn)) - 1.0; // 0 < turn < 2
            const int i = static_cast<int>(turn * kReliefSteps + 0.5) % kReliefSteps;
            factor *= m_reliefTable[static_cast<std::size_t>(i)];
        }
        return factor;
    }

private:
    static constexpr int kBoundarySteps = 256; // samples per unit of distance / strength
    static constexpr int kBoundaryTable = 8 * kBoundarySteps + 1; // up to 8, where tanh is 1
    static constexpr int kReliefSteps = 8192;                     // samples a turn
    static constexpr double kTurnsPerRadian = 0.15915494309189535;

    bool m_boundary = false;
    bool m_relief = false;
    double m_invStrength = 1.0;
    std::vector<double> m_boundaryTable; // filled only when the boundary shading is on
    std::vector<double> m_reliefTable;   // filled only when the relief is on
};

} // namespace zentrova

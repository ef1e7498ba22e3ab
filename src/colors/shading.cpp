/*
 * Builds a ShadingRule's look-up tables and applies its factor to a colour. The constructor clamps
 * the strength and fills only the tables of the parts that are switched on. Apply then scales the
 * three low colour bytes by Factor.
 */
#include "colors/shading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentrova {

ShadingRule::ShadingRule(const Shading& shading)
    : m_boundary(shading.boundary), m_relief(shading.relief) {
    // std::clamp passes NaN through, so a NaN strength falls back to 1.
    const double strength =
        std::isnan(shading.strength)
            ? 1.0
            : std::clamp(shading.strength, kMinShadingStrength, kMaxShadingStrength);
    m_invStrength = 1.0 / strength;
    if (m_boundary) {
        m_boundaryTable.resize(kBoundaryTable);
        // Entry i holds tanh(i / 256); entry 256 is tanh(1), about 0.76.
        for (int i = 0; i < kBoundaryTable; ++i)
            m_boundaryTable[static_cast<std::size_t>(i)] =
                std::tanh(static_cast<double>(i) / kBoundarySteps);
    }
    if (!m_relief)
        return;
    m_reliefTable.resize(kReliefSteps);
    // A non-finite light angle falls back to 45 degrees; the angle is converted to radians.
    const double light =
        (std::isfinite(shading.lightAngle) ? shading.lightAngle : 45.0) * std::numbers::pi / 180.0;
    for (int i = 0; i < kReliefSteps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kReliefSteps;
        const double facing = std::cos(angle - light);
        // With height 1.25, facing -1 gives 0.25 / 2.25 = 1/9 and facing 1 gives 1.
        m_reliefTable[static_cast<std::size_t>(i)] =
            std::clamp((facing + kReliefLightHeight) / (1.0 + kReliefLightHeight), 0.0, 1.0);
    }
}

std::uint32_t ShadingRule::Apply(std::uint32_t colour, float distance, float angle) const {
    // distance != distance is true only for NaN.
    if (!Active() || distance != distance)
        return colour;
    const double factor = Factor(distance, angle);
    std::uint32_t shaded = 0;
    // Scales bytes 0, 8 and 16 and leaves the top byte 0. With a factor of at most 1, a part is at
    // most 255.5, which truncates to 255.
    for (int shift = 0; shift < 24; shift += 8) {
        const double part = static_cast<double>((colour >> shift) & 0xFFu) * factor + 0.5;
        shaded |= static_cast<std::uint32_t>(part) << shift;
    }
    return shaded;
}

} // namespace zentrova

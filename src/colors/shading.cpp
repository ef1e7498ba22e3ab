#include "colors/shading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentrova {

ShadingRule::ShadingRule(const Shading& shading)
    : m_boundary(shading.boundary), m_relief(shading.relief) {
    const double strength =
        std::isnan(shading.strength)
            ? 1.0
            : std::clamp(shading.strength, kMinShadingStrength, kMaxShadingStrength);
    m_invStrength = 1.0 / strength;
    const double angle = std::isfinite(shading.lightAngle) ? shading.lightAngle : 45.0;
    const double radians = angle * std::numbers::pi / 180.0;
    m_lightRe = std::cos(radians);
    m_lightIm = std::sin(radians);
}

double ShadingRule::Factor(float distance, float angle) const {
    if (std::isnan(distance))
        return 1.0;
    double factor = 1.0;
    if (m_boundary)
        factor = std::tanh(std::max(static_cast<double>(distance), 0.0) * m_invStrength);
    if (m_relief) {
        // cos(angle - light) from the light's direction, without a second cosine per pixel.
        const double a = static_cast<double>(angle);
        const double facing = std::cos(a) * m_lightRe + std::sin(a) * m_lightIm;
        factor *= std::clamp((facing + kReliefLightHeight) / (1.0 + kReliefLightHeight), 0.0, 1.0);
    }
    return factor;
}

std::uint32_t ShadingRule::Apply(std::uint32_t colour, float distance, float angle) const {
    if (!Active() || std::isnan(distance))
        return colour;
    const double factor = Factor(distance, angle);
    std::uint32_t shaded = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double part = static_cast<double>((colour >> shift) & 0xFFu) * factor;
        shaded |= static_cast<std::uint32_t>(std::lround(part)) << shift;
    }
    return shaded;
}

} // namespace zentrova

#include "colors/recolour.h"

#include <algorithm>
#include <cmath>

namespace zentrova {

TurnMapping TurnMappingOf(const Colouring& colouring) {
    TurnMapping mapping;
    const double density = std::isnan(colouring.density)
                               ? kMinDensity
                               : std::clamp(colouring.density, kMinDensity, kMaxDensity);
    mapping.invDensity = 1.0 / density;
    mapping.mode = colouring.mode;
    const double offset = std::isfinite(colouring.offset) ? colouring.offset : 0.0;
    mapping.offset = offset - std::floor(offset);
    if (!(mapping.offset < 1.0))
        mapping.offset = 0.0;
    return mapping;
}

std::uint32_t ColourOfCount(const Colouring& colouring, float count) {
    if (PaintsInterior(count))
        return colouring.interior;
    const TurnMapping mapping = TurnMappingOf(colouring);
    const double u =
        TurnPosition(count > 0.0f ? count : 0.0f, mapping.invDensity, mapping.mode, mapping.offset);
    const int step = static_cast<int>(u * kGradientSteps);
    return GradientColourAt(SortedGradient(colouring.gradient),
                            static_cast<double>(step) / kGradientSteps);
}

GradientTable::GradientTable(const Colouring& colouring)
    : m_samples(kGradientSteps), m_mapping(TurnMappingOf(colouring)),
      m_interior(colouring.interior), m_shading(colouring.shading) {
    const Gradient sorted = SortedGradient(colouring.gradient);
    for (int i = 0; i < kGradientSteps; ++i)
        m_samples[static_cast<std::size_t>(i)] =
            GradientColourAt(sorted, static_cast<double>(i) / kGradientSteps);
}

void RecolourPixels(std::span<const float> counts, const GradientTable& table,
                    std::span<std::uint32_t> pixels) {
    table.ColourRow(counts.data(), pixels.data(), std::min(counts.size(), pixels.size()));
}

void RecolourPixels(std::span<const float> counts, SlopeSpans slopes, const GradientTable& table,
                    std::span<std::uint32_t> pixels) {
    if (slopes.distances.empty() || !table.Shades()) {
        RecolourPixels(counts, table, pixels);
        return;
    }
    const std::size_t n =
        std::min({counts.size(), pixels.size(), slopes.distances.size(), slopes.angles.size()});
    for (std::size_t i = 0; i < n; ++i)
        pixels[i] = table.ColourOf(counts[i], slopes.distances[i], slopes.angles[i]);
}

} // namespace zentrova

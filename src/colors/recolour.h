#pragma once
// Colouring a picture from stored continuous counts: no point is computed again.

#include "colors/continuous_count.h"
#include "colors/gradient.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zentrova {

// Samples of the gradient per turn; a position within a turn picks sample floor(u x this).
inline constexpr int kGradientSteps = 4096;

// Whether a stored count gets the interior colour: a point that never escaped (kInteriorCount)
// or no count at all (NaN). A finite negative count is a point far outside and is coloured as 0.
inline bool PaintsInterior(float count) {
    return !(count > kInteriorCount);
}

// How counts become positions: 1 / density (density clamped to kMinDensity..kMaxDensity), the
// mode, and the offset reduced to 0 <= offset < 1.
struct TurnMapping {
    double invDensity = 1.0;
    DensityMode mode = DensityMode::Linear;
    double offset = 0.0;
};
TurnMapping TurnMappingOf(const Colouring& colouring);

// The colour of one count computed straight from the stops (no table): interior colour for an
// interior count, else the gradient at sample floor(TurnPosition x kGradientSteps).
std::uint32_t ColourOfCount(const Colouring& colouring, float count);

// A colouring made ready for many pixels: the gradient sampled kGradientSteps times per turn.
// ColourOf(count) == ColourOfCount(colouring, count) for every count.
class GradientTable {
public:
    explicit GradientTable(const Colouring& colouring);

    // The colour of a count whose pixel lies `distance` pixels from the set with its normal at
    // `angle`, through the colouring's shading (the interior colour is never shaded).
    std::uint32_t ColourOf(float count, float distance, float angle) const {
        return m_shading.Apply(ColourOf(count), distance, angle);
    }
    // Whether the colouring shades: ColourOf with a slope differs from ColourOf without.
    bool Shades() const { return m_shading.Active(); }

    std::uint32_t ColourOf(float count) const {
        return m_mapping.mode == DensityMode::Logarithmic
                   ? ColourIn<DensityMode::Logarithmic>(count)
                   : ColourIn<DensityMode::Linear>(count);
    }
    // pixels[i] = ColourOf(counts[i]) for i < n, bit for bit: four pixels at a time in AVX2
    // lanes where the processor has them, the density mode tested once a row.
    void ColourRow(const float* counts, std::uint32_t* pixels, std::size_t n) const;
    // The same one pixel at a time, whatever the processor: what the lanes must match.
    void ColourRowOneByOne(const float* counts, std::uint32_t* pixels, std::size_t n) const {
        if (m_mapping.mode == DensityMode::Logarithmic)
            ColourRowIn<DensityMode::Logarithmic>(counts, pixels, n);
        else
            ColourRowIn<DensityMode::Linear>(counts, pixels, n);
    }

private:
    template <DensityMode kMode> std::uint32_t ColourIn(float count) const {
        if (PaintsInterior(count))
            return m_interior;
        const double u = TurnPositionIn<kMode>(count > 0.0f ? count : 0.0f, m_mapping.invDensity,
                                               m_mapping.offset);
        return m_samples[static_cast<std::size_t>(static_cast<int>(u * kGradientSteps))];
    }
    template <DensityMode kMode>
    void ColourRowIn(const float* counts, std::uint32_t* pixels, std::size_t n) const {
        for (std::size_t i = 0; i < n; ++i)
            pixels[i] = ColourIn<kMode>(counts[i]);
    }
    template <DensityMode kMode>
    void ColourRowAvx2(const float* counts, std::uint32_t* pixels, std::size_t n) const;

    std::vector<std::uint32_t> m_samples;
    TurnMapping m_mapping;
    std::uint32_t m_interior = 0;
    ShadingRule m_shading;
};

// pixels[i] = table.ColourOf(counts[i]) for i below the smaller of the two sizes.
void RecolourPixels(std::span<const float> counts, const GradientTable& table,
                    std::span<std::uint32_t> pixels);

// The slopes of a count plane beside its counts: one distance (pixels) and one normal angle per
// count, or both empty (no slopes: nothing is shaded).
struct SlopeSpans {
    std::span<const float> distances;
    std::span<const float> angles;
};

// pixels[i] = table.ColourOf(counts[i], distances[i], angles[i]), or as RecolourPixels when
// `slopes` is empty.
void RecolourPixels(std::span<const float> counts, SlopeSpans slopes, const GradientTable& table,
                    std::span<std::uint32_t> pixels);

} // namespace zentrova

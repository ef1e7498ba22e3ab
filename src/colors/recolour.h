#pragma once
// Colouring a picture from stored continuous counts: no point is computed again.

#include "colors/gradient.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zentrova {

// Samples of the gradient per turn; a position within a turn picks sample floor(u x this).
inline constexpr int kGradientSteps = 4096;

// Whether a stored count stands for a point that never escaped: negative, NaN or infinite.
inline bool IsInteriorCount(float count) {
    return !(count >= 0.0f && count <= 3.402823466e38f);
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

    std::uint32_t ColourOf(float count) const {
        if (IsInteriorCount(count))
            return m_interior;
        const double u =
            TurnPosition(count, m_mapping.invDensity, m_mapping.mode, m_mapping.offset);
        return m_samples[static_cast<std::size_t>(static_cast<int>(u * kGradientSteps))];
    }

private:
    std::vector<std::uint32_t> m_samples;
    TurnMapping m_mapping;
    std::uint32_t m_interior = 0;
};

// pixels[i] = table.ColourOf(counts[i]) for i below the smaller of the two sizes.
void RecolourPixels(std::span<const float> counts, const GradientTable& table,
                    std::span<std::uint32_t> pixels);

} // namespace zentrova

/*
 * Turns stored continuous counts into packed colours without recomputing any point. TurnMappingOf
 * normalises a colouring's density and offset once. ColourOfCount evaluates one count straight
 * from the sorted gradient. GradientTable samples the gradient up front, so each pixel costs a
 * single look-up. ColourRow chooses between the AVX2 lanes and the one-pixel loop, and both
 * RecolourPixels overloads push whole spans through the table, shading pixel by pixel only when
 * slopes are given and the table shades.
 */
#include "colors/recolour.h"

#include "colors/quick_log_avx2.h"
#include "model/cpu_features.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentrova {

TurnMapping TurnMappingOf(const Colouring& colouring) {
    TurnMapping mapping;
    // std::clamp passes NaN through, so NaN is mapped to kMinDensity explicitly to keep invDensity
    // finite.
    const double density = std::isnan(colouring.density)
                               ? kMinDensity
                               : std::clamp(colouring.density, kMinDensity, kMaxDensity);
    mapping.invDensity = 1.0 / density;
    mapping.mode = colouring.mode;
    const double offset = std::isfinite(colouring.offset) ? colouring.offset : 0.0;
    // Reduces the offset into 0..1; for example -0.25 - floor(-0.25) = -0.25 + 1 = 0.75.
    mapping.offset = offset - std::floor(offset);
    // A tiny negative offset such as -1e-17 gives -1e-17 + 1, which rounds to exactly 1.0, so it
    // is reset to 0.
    if (!(mapping.offset < 1.0))
        mapping.offset = 0.0;
    return mapping;
}

std::uint32_t ColourOfCount(const Colouring& colouring, float count) {
    if (PaintsInterior(count))
        return colouring.interior;
    const TurnMapping mapping = TurnMappingOf(colouring);
    // Negative counts and -0 are both treated as 0, as the table path does.
    const double u =
        TurnPosition(count > 0.0f ? count : 0.0f, mapping.invDensity, mapping.mode, mapping.offset);
    // Truncates to the table's sample index and evaluates the gradient at that index's position: u
    // = 0.5 gives step 2048 and position 2048 / 4096 = 0.5, the point where the table stores
    // sample 2048, so both paths agree.
    const int step = static_cast<int>(u * kGradientSteps);
    return GradientColourAt(SortedGradient(colouring.gradient),
                            static_cast<double>(step) / kGradientSteps);
}

GradientTable::GradientTable(const Colouring& colouring)
    : m_samples(kGradientSteps), m_mapping(TurnMappingOf(colouring)),
      m_interior(colouring.interior), m_shading(colouring.shading) {
    const Gradient sorted = SortedGradient(colouring.gradient);
    // Sample i sits at position i / kGradientSteps, so indices 0..4095 cover positions 0 up to but
    // excluding 1.
    for (int i = 0; i < kGradientSteps; ++i)
        m_samples[static_cast<std::size_t>(i)] =
            GradientColourAt(sorted, static_cast<double>(i) / kGradientSteps);
}

// ColourIn four pixels at a time, with its operations in its order: the count widened to
// double and clamped at 0 (max gives 0 for -0 as the comparison does), the turn position, its
// fraction by truncation (exact below 2^52, 0 outside 0..2^52 as one pixel at a time), the
// sample by a gather; interior counts (below every finite count, or NaN) take the interior
// colour. The tail goes one pixel at a time.
template <DensityMode kMode>
__attribute__((target("avx2"))) void
GradientTable::ColourRowAvx2(const float* counts, std::uint32_t* pixels, std::size_t n) const {
    const __m256d invDensity = _mm256_set1_pd(m_mapping.invDensity);
    const __m256d offset = _mm256_set1_pd(m_mapping.offset);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d minusInfinity = _mm256_set1_pd(-std::numeric_limits<double>::infinity());
    const __m256d twoTo52 = _mm256_set1_pd(4503599627370496.0);
    const __m256d steps = _mm256_set1_pd(static_cast<double>(kGradientSteps));
    const __m128i interior = _mm_set1_epi32(static_cast<int>(m_interior));
    // Picks the low 32 bits of each 64-bit compare mask, so four double masks become four int
    // lanes for the byte blend.
    const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    const int* samples = reinterpret_cast<const int*>(m_samples.data());
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m256d count = _mm256_cvtps_pd(_mm_loadu_ps(counts + i));
        const __m256d inside = _mm256_cmp_pd(count, minusInfinity, _CMP_NGT_UQ);
        // max_pd returns its second operand when either input is NaN or both are zero, so -0 and
        // NaN both become +0; NaN lanes are replaced by the interior colour later.
        __m256d turns = _mm256_mul_pd(_mm256_max_pd(count, zero), invDensity);
        if constexpr (kMode == DensityMode::Logarithmic)
            turns = quick_log_detail::QuickLog2Avx2(_mm256_add_pd(one, turns));
        turns = _mm256_add_pd(turns, offset);
        const __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(turns, zero, _CMP_GE_OQ),
                                              _mm256_cmp_pd(turns, twoTo52, _CMP_LT_OQ));
        const __m256d fraction =
            _mm256_sub_pd(turns, _mm256_round_pd(turns, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
        // Lanes outside 0..2^52 get a fraction of 0 and so take sample 0.
        const __m256d u = _mm256_and_pd(fraction, inRange);
        // u is below 1 and multiplying by 4096 is exact, so the truncated index stays within
        // 0..4095.
        const __m128i index = _mm256_cvttpd_epi32(_mm256_mul_pd(u, steps));
        const __m128i colours = _mm_i32gather_epi32(samples, index, sizeof(std::uint32_t));
        const __m128i insideMask = _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(inside), lowHalves));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i),
                         _mm_blendv_epi8(colours, interior, insideMask));
    }
    // The last n % 4 pixels go through the scalar loop.
    ColourRowIn<kMode>(counts + i, pixels + i, n - i);
}

void GradientTable::ColourRow(const float* counts, std::uint32_t* pixels, std::size_t n) const {
    // The function-local static runs HasAvx2 only once, on first use.
    static const bool avx2 = HasAvx2();
    if (!avx2) {
        ColourRowOneByOne(counts, pixels, n);
        return;
    }
    if (m_mapping.mode == DensityMode::Logarithmic)
        ColourRowAvx2<DensityMode::Logarithmic>(counts, pixels, n);
    else
        ColourRowAvx2<DensityMode::Linear>(counts, pixels, n);
}

void RecolourPixels(std::span<const float> counts, const GradientTable& table,
                    std::span<std::uint32_t> pixels) {
    table.ColourRow(counts.data(), pixels.data(), std::min(counts.size(), pixels.size()));
}

void RecolourPixels(std::span<const float> counts, SlopeSpans slopes, const GradientTable& table,
                    std::span<std::uint32_t> pixels) {
    // Without slopes, or with a table that does not shade, the row path is used, and it can take
    // the AVX2 lanes.
    if (slopes.distances.empty() || !table.Shades()) {
        RecolourPixels(counts, table, pixels);
        return;
    }
    // Stops at the shortest of the four spans, so no span is read past its end.
    const std::size_t n =
        std::min({counts.size(), pixels.size(), slopes.distances.size(), slopes.angles.size()});
    for (std::size_t i = 0; i < n; ++i)
        pixels[i] = table.ColourOf(counts[i], slopes.distances[i], slopes.angles[i]);
}

} // namespace zentrova

#pragma once
// Internal to colors/: the helpers the scheme rules share and one fill function per scheme.
// Each Fill* writes entries 0..M-1 of the table (out.size() == M, M = 20..100000001); the builder
// sets entry M afterwards. The rules themselves are described in docs/colors.md.

#include "model/real.h"

#include <cmath>
#include <cstdint>
#include <span>

namespace zentrova::colors {

// (r, g, b) as 0x00BBGGRR, each component reduced modulo 256 first (only its low 8 bits count).
constexpr std::uint32_t Rgb(long long r, long long g, long long b) {
    return static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Natural logarithm in extended precision. glibc's x87 logl evaluates fldln2/fyl2x for every
// argument used here (integers >= 2; Ln(1) is exactly 0), the same instruction as the original.
inline Real Ln(Real x) {
    return std::log(x);
}

// Ramp value of a segmented gradient: (j / n) x 255, quotient first, in extended precision.
inline Real Ramp(int j, int n) {
    return static_cast<Real>(j) / static_cast<Real>(n) * 255;
}

// Cuts out into d segments of n = M div d entries (the last runs on to M - 1) and writes
// rule(k, f) for every entry of segment k, f being the ramp value within the segment.
template <class Rule> void FillSegments(std::span<std::uint32_t> out, int d, Rule rule) {
    const int m = static_cast<int>(out.size());
    const int n = m / d;
    for (int k = 0; k < d; ++k) {
        const int first = k * n;
        const int end = (k == d - 1) ? m : first + n;
        for (int i = first; i < end; ++i)
            out[static_cast<std::size_t>(i)] = rule(k, Ramp(i - first, n));
    }
}

// segmented_schemes.cpp
void FillStandard(std::span<std::uint32_t> out);
void FillSmoothness(std::span<std::uint32_t> out);
void FillSunset(std::span<std::uint32_t> out);
void FillPlasma(std::span<std::uint32_t> out);
void FillLaser(std::span<std::uint32_t> out);

// ramp_schemes.cpp
void FillBinary(std::span<std::uint32_t> out);
void FillGreyAndPink(std::span<std::uint32_t> out);
void FillBlackAndWhite(std::span<std::uint32_t> out);
void FillAllColors(std::span<std::uint32_t> out);
void FillWatercolour(std::span<std::uint32_t> out);

// cyclic_schemes.cpp
void FillDeepSea(std::span<std::uint32_t> out);
void FillLeaps(std::span<std::uint32_t> out);
void FillLogarithmicLeaps(std::span<std::uint32_t> out);
void FillRainbow(std::span<std::uint32_t> out);
void FillAmber(std::span<std::uint32_t> out);

} // namespace zentrova::colors

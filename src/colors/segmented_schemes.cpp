// The gradients cut into d segments of n = M div d entries: Standard, Smoothness, Sunset,
// Plasma, Laser.

#include "colors/color_rules.h"

#include <algorithm>

namespace zentrova::colors {

void FillStandard(std::span<std::uint32_t> out) {
    FillSegments(out, 6, [](int k, Real f) {
        const long long v = RoundEven(f);
        switch (k) {
        case 0:
            return Rgb(v, 0, 64);
        case 1:
            return Rgb(255, v, 0);
        case 2:
            return Rgb(255 - v, 255, 0);
        case 3:
            return Rgb(0, 64, v);
        case 4:
            return Rgb(0, v, 255);
        default: {
            const long long w = std::min(v, 255LL); // the longer last segment is limited
            return Rgb(w, 255 - w, 255);
        }
        }
    });
}

void FillSmoothness(std::span<std::uint32_t> out) {
    FillSegments(out, 3, [](int k, Real f) {
        const long long v = Trunc(f) & 0xFF; // wraps in the last segment
        switch (k) {
        case 0:
            return Rgb(0, v, 255 - v);
        case 1:
            return Rgb(v, 255 - v, 0);
        default:
            return Rgb(255, v, v);
        }
    });
}

void FillSunset(std::span<std::uint32_t> out) {
    FillSegments(out, 4, [](int k, Real f) {
        const long long v = Trunc(f) & 0xFF; // reduced before it is halved
        switch (k) {
        case 0:
            return Rgb(v / 2, 0, 255 - v);
        case 1:
            return Rgb(128 + v / 2, 0, 0);
        case 2:
            return Rgb(255, v, 0);
        default:
            return Rgb(255, 255, v / 2);
        }
    });
}

void FillPlasma(std::span<std::uint32_t> out) {
    FillSegments(out, 3, [](int k, Real f) {
        switch (k) {
        case 0: {
            const long long v = Trunc(f);
            const long long v2 = std::min(2 * v, 255LL);
            return Rgb(v2, v2, v);
        }
        case 1: {
            const long long v = Trunc(f);
            return Rgb(std::max(v - 128, 0LL), v, std::min(2 * v, 255LL));
        }
        default: {
            const long long v = RoundEven(f) & 0xFF; // RoundEven here, and it wraps
            const long long e = std::max(2 * v - 255, 0LL);
            return Rgb(e, std::min(2 * v, 255LL), e);
        }
        }
    });
}

void FillLaser(std::span<std::uint32_t> out) {
    // The powers are exact (below 2^32), so holding them as doubles or in Real is the same.
    FillSegments(out, 3, [](int k, Real f) {
        switch (k) {
        case 0: {
            const Real v = static_cast<Real>(Trunc(f));
            const long long x = RoundEven(v * v * v * v / 16777216);
            return Rgb(0, x, x);
        }
        case 1: {
            const Real v = static_cast<Real>(Trunc(f));
            return Rgb(0, RoundEven(v * v * v / 65536), 0);
        }
        default: {
            const Real t = static_cast<Real>(RoundEven(f)); // not reduced
            const long long z = RoundEven(t * t / 256);     // wraps in Rgb when >= 256
            return Rgb(z, z, 0);
        }
        }
    });
}

} // namespace zentrova::colors

// The schemes driven by one ramp over the whole table: Binary, Grey and Pink, Black'n'White,
// All Colors, Watercolour.

#include "colors/color_rules.h"

namespace zentrova::colors {

namespace {
// i / divisor x factor, quotient first, in extended precision.
Real Scaled(int i, int divisor, Real factor) {
    return static_cast<Real>(i) / static_cast<Real>(divisor) * factor;
}
} // namespace

void FillBinary(std::span<std::uint32_t> out) {
    for (auto& entry : out)
        entry = Rgb(255, 255, 255);
}

void FillGreyAndPink(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    for (int i = 0; i < m; ++i) {
        const long long v = Trunc(Scaled(i, m - 1, 128));
        out[static_cast<std::size_t>(i)] =
            (i % 2 == 0) ? Rgb(255, v + 127, v + 127) : Rgb(v + 31, v + 31, v + 31);
    }
}

void FillBlackAndWhite(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    for (int i = 0; i < m; ++i) {
        const long long w = 255 - Trunc(Scaled(i, m, 255));
        out[static_cast<std::size_t>(i)] = Rgb(w, w, w);
    }
}

void FillAllColors(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    for (int i = 0; i < m; ++i) {
        // 65336 as the original has it; the value stays below 0x00FE38C8.
        const Real x = Scaled(i, m, 255) * 65336;
        out[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(Trunc(x));
    }
}

void FillWatercolour(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    for (int i = 0; i < m; ++i) {
        const long long w = 255 - Trunc(Scaled(i, m - 1, 255));
        const std::size_t e = static_cast<std::size_t>(i);
        switch (i % 3) {
        case 0:
            out[e] = Rgb(255, w, w);
            break;
        case 1:
            out[e] = Rgb(w, 255, w);
            break;
        default:
            out[e] = Rgb(w, w, 255);
            break;
        }
    }
}

} // namespace zentrova::colors

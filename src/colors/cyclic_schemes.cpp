// The schemes that cycle through the table: Deep Sea, Leaps, Logarithmic Leaps, Rainbow, Amber.

#include "colors/color_rules.h"

namespace zentrova::colors {

void FillDeepSea(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    // Ln(m) * h is 512, so Ln(i + 1) * h climbs to 512 at the last entry and the & 0xFF wraps it:
    // g sweeps 0..255 twice over the table.
    const double h = static_cast<double>(512 / Ln(m)); // held as a double
    for (int i = 0; i < m; ++i) {
        const Real g = static_cast<Real>(RoundEven(Ln(i + 1) * h) & 0xFF);
        // Green is half of g plus g squared over 512, and blue is 0.6 g on top of 64, so at g =
        // 255 green is about 255 and blue about 217.
        const long long green = RoundEven(0.5L * g + (0.5L * g * g) / 256);
        const long long blue = RoundEven(0.6L * g) + 64;
        out[static_cast<std::size_t>(i)] = Rgb(0, green, blue);
    }
}

void FillLeaps(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    for (int i = 0; i < m; ++i) {
        // Six bands of 64 entries repeat every 384 entries, and w falls by 3 from 255 to 66 within
        // a band; e.g. i = 130 is in band 2 with w = 249, which gives Rgb(0, 249, 0).
        const int w = 255 - 3 * (i % 64);
        const std::size_t e = static_cast<std::size_t>(i);
        switch ((i % 384) / 64) {
        case 0:
            out[e] = Rgb(w, 0, 0);
            break;
        case 1:
            out[e] = Rgb(w, w, 0);
            break;
        case 2:
            out[e] = Rgb(0, w, 0);
            break;
        case 3:
            out[e] = Rgb(0, w, w);
            break;
        case 4:
            out[e] = Rgb(0, 0, w);
            break;
        default:
            out[e] = Rgb(w, 0, w);
            break;
        }
    }
}

void FillLogarithmicLeaps(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    const double h = static_cast<double>(192 / Ln(m)); // held as a double
    for (int i = 0; i < m; ++i) {
        // Ln(m) * h is 192, so t makes two passes of 96 over the table; t / 16 picks one of six
        // mixes, w falls from 255 to 135 and u from 64 to 4, e.g. t = 37 gives band 2, v = 40,
        // Rgb(44, 215, 44).
        const long long t = Trunc(Ln(i + 1) * h) % 96;
        const long long v = 8 * (t % 16);
        const long long w = 255 - v;
        const long long u = 64 - v / 2;
        const std::size_t e = static_cast<std::size_t>(i);
        switch (t / 16) {
        case 0:
            out[e] = Rgb(w, w, u);
            break;
        case 1:
            out[e] = Rgb(u, w, w);
            break;
        case 2:
            out[e] = Rgb(u, w, u);
            break;
        case 3:
            out[e] = Rgb(w, u, w);
            break;
        case 4:
            out[e] = Rgb(u, u, w);
            break;
        default:
            out[e] = Rgb(w, u, u);
            break;
        }
    }
}

void FillRainbow(std::span<std::uint32_t> out) {
    // Blocks of 16 with odd p are stored mirrored: entry 16q + j holds the colour of m = 15 - j.
    // Written per entry, an incomplete last block keeps exactly the colours a complete block
    // would have placed at the entries that exist, so every entry is written once, none outside.
    const int m = static_cast<int>(out.size());
    for (int i = 0; i < m; ++i) {
        // p cycles through six hue steps of 16 entries each, 96 entries per cycle; a runs 0..180
        // in steps of 12 and b = a / 3. E.g. i = 20 has p = 1, j = 4, mirrored to a = 132, b = 44,
        // which gives Rgb(132, 211, 44).
        const int p = (i / 16) % 6;
        const int j = i % 16;
        const int a = 12 * ((p % 2 == 0) ? j : 15 - j);
        const int b = a / 3;
        const std::size_t e = static_cast<std::size_t>(i);
        switch (p) {
        case 0:
            out[e] = Rgb(255 - b, a, b);
            break;
        case 1:
            out[e] = Rgb(a, 255 - b, b);
            break;
        case 2:
            out[e] = Rgb(b, 255 - b, a);
            break;
        case 3:
            out[e] = Rgb(b, a, 255 - b);
            break;
        case 4:
            out[e] = Rgb(a, b, 255 - b);
            break;
        default:
            out[e] = Rgb(255 - b, b, a);
            break;
        }
    }
}

void FillAmber(std::span<std::uint32_t> out) {
    const int m = static_cast<int>(out.size());
    // The table is cut into runs of n entries, and the runs cycle through four phases: from black
    // toward (192, 180, 63), from there toward white, back toward (192, 180, 63), and back toward
    // black.
    const int n = m / 12;
    for (int i = 0; i < m; ++i) {
        // h is the fraction of its run already passed, 0 <= h < 1, rounded to a double before use.
        const Real h = static_cast<double>(static_cast<Real>(i % n) / static_cast<Real>(n));
        const std::size_t e = static_cast<std::size_t>(i);
        switch ((i / n) % 4) {
        case 0:
            out[e] = Rgb(RoundEven(192 * h), RoundEven(180 * h), RoundEven(63 * h));
            break;
        case 1:
            out[e] = Rgb(192 + RoundEven(63 * h), 180 + RoundEven(75 * h), 63 + RoundEven(192 * h));
            break;
        case 2:
            out[e] =
                Rgb(255 - RoundEven(63 * h), 255 - RoundEven(75 * h), 255 - RoundEven(192 * h));
            break;
        default:
            out[e] =
                Rgb(192 - RoundEven(192 * h), 180 - RoundEven(180 * h), 63 - RoundEven(63 * h));
            break;
        }
    }
}

} // namespace zentrova::colors

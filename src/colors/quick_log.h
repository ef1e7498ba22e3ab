#pragma once
// A fast base-2 logarithm for the continuous counts and the logarithmic density.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace zentrova {

namespace quick_log_detail {

// log2(1 + i/256) and 1 / (1 + i/256) for the 256 leading mantissa bit patterns of QuickLog2,
// computed by the compiler, so that they do not depend on the C library.
struct Log2Table {
    double log2Start[256];
    double invStart[256];
};

constexpr Log2Table MakeLog2Table() {
    constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
    Log2Table table{};
    for (int i = 0; i < 256; ++i) {
        const long double x = 1.0L + static_cast<long double>(i) / 256.0L;
        // ln x = 2 (s + s^3/3 + s^5/5 + ...) with s = (x - 1) / (x + 1) <= 1/3.
        const long double s = (x - 1.0L) / (x + 1.0L);
        long double power = s;
        long double sum = 0.0L;
        for (int k = 1; k < 80; k += 2) {
            sum += power / static_cast<long double>(k);
            power *= s * s;
        }
        table.log2Start[i] = static_cast<double>(2.0L * sum / kLn2);
        table.invStart[i] = 1.0 / (1.0 + static_cast<double>(i) / 256.0);
    }
    return table;
}

inline constexpr Log2Table kLog2Table = MakeLog2Table();

} // namespace quick_log_detail

// log2(x) for normal x > 0, within 1e-9: the exponent, a table of 256 mantissa starts and a
// short series for the rest. Inline, since every escaped point of a smooth drawing takes two.
inline double QuickLog2(double x) {
    constexpr std::uint64_t kMantissa = (std::uint64_t{1} << 52) - 1;
    constexpr std::uint64_t kOneExponent = std::uint64_t{1023} << 52;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    const double m = std::bit_cast<double>((bits & kMantissa) | kOneExponent); // 1 <= m < 2
    // m = start (1 + r) with start = 1 + i/256 from m's leading bits, 0 <= r < 1/256; the start's
    // logarithm comes from the table, log(1 + r) from r - r^2/2 + r^3/3 (error below 3e-10).
    const auto i = static_cast<std::size_t>((bits >> 44) & 0xFF);
    const double start = 1.0 + static_cast<double>(i) * (1.0 / 256.0);
    const double r = (m - start) * quick_log_detail::kLog2Table.invStart[i];
    constexpr double kInvLn2 = 1.4426950408889634;
    const double log1p = r * (1.0 - r * (0.5 - r * (1.0 / 3.0)));
    return static_cast<double>(exponent) +
           (quick_log_detail::kLog2Table.log2Start[i] + log1p * kInvLn2);
}

} // namespace zentrova

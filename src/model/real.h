#pragma once
// The one precision of the program's arithmetic and its one rounding helper.

#include <cmath>
#include <limits>

namespace zentrova {

// x87 80-bit extended precision: every computation runs in it, values are stored as double.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64, "Real must be the x87 80-bit format");

// Nearest integer, halves to the even neighbour (42.5 -> 42, 43.5 -> 44).
// Relies on the default round-to-nearest-even mode, which the kernel keeps in force.
inline long long RoundEven(Real x) {
    return std::llrintl(x);
}

// Drops the fraction (toward zero).
inline long long Trunc(Real x) {
    return static_cast<long long>(x);
}

} // namespace zentrova

#pragma once
// The 23-character scientific text that the zoom tools write into the Parameters window.

#include <string>

namespace zentrova {

// Sign (space or "-"), d.dddddddddddddd (15 significant digits, rounded half up from an
// 18-digit expansion), "E", exponent sign and four exponent digits: always 23 characters.
// The sign is "-" whenever the sign bit is set (negative zero too). The 18-digit expansion is
// the exact 80-bit value rounded to 18 significant digits (std::to_chars, locale-independent);
// a carry through all 15 digits gives 1.00000000000000 and raises the exponent by one.
// Zero gives " 0.00000000000000E+0000". NaN and infinity give the sign followed by
// "?.??????????????E+????", so the second character is "?" (the zoom tools' "incredible Bug").
std::string FloatToSciText(long double value);

} // namespace zentrova

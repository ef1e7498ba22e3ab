#pragma once
// The 23-character scientific text that the zoom tools write into the Parameters window.

#include <optional>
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

// The text FloatToSciText writes, when the number reader takes it back: for values within the
// range of a double. The few values just below the largest double, whose rounded text would
// lie beyond it, get their digits cut instead of rounded. No text for NaN, infinity or a value
// beyond the largest double, which no field can hold.
std::optional<std::string> ReadableSciText(long double value);

} // namespace zentrova

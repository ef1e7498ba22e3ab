#pragma once
// The 23-character scientific text that the zoom tools write into the Parameters window.

#include <string>

namespace zentrova {

// Sign (space or "-"), d.dddddddddddddd (15 significant digits, rounded half up from an
// 18-digit expansion), "E", exponent sign and four exponent digits: always 23 characters.
std::string FloatToSciText(long double value);

} // namespace zentrova

#include "navigation/sci_text.h"

#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace zentrova {

namespace {

// The text with 15 significant digits, rounded half up from 18 or, with roundUp false, cut.
std::string SciText(long double value, bool roundUp) {
    const char sign = std::signbit(value) ? '-' : ' ';
    if (!std::isfinite(value)) {
        return std::string(1, sign) + "?.??????????????E+????";
    }
    const long double magnitude = std::fabs(value);
    if (magnitude == 0.0L) {
        return std::string(1, sign) + "0.00000000000000E+0000";
    }

    // d.ddddddddddddddddde[+-]x...: 18 significant digits, exact rounding of the 80-bit value.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    char digits[18];
    digits[0] = buffer[0];
    for (int k = 1; k < 18; ++k) {
        digits[k] = buffer[k + 1]; // skip the point
    }
    int exponent = 0; // buffer[19] is 'e', then the sign and at least two digits
    for (const char* p = buffer + 21; p < result.ptr; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    if (buffer[20] == '-') {
        exponent = -exponent;
    }

    // Keep 15 digits, rounding half up at the 16th.
    if (roundUp && digits[15] >= '5') {
        int k = 14;
        while (k >= 0 && digits[k] == '9') {
            digits[k] = '0';
            --k;
        }
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1'; // all fifteen were nines: 1.00000000000000, next exponent
            ++exponent;
        }
    }

    std::string text;
    text.reserve(23);
    text += sign;
    text += digits[0];
    text += '.';
    text.append(digits + 1, 14);
    text += 'E';
    text += exponent >= 0 ? '+' : '-';
    const int absExponent = std::abs(exponent);
    text += static_cast<char>('0' + absExponent / 1000 % 10);
    text += static_cast<char>('0' + absExponent / 100 % 10);
    text += static_cast<char>('0' + absExponent / 10 % 10);
    text += static_cast<char>('0' + absExponent % 10);
    return text;
}

} // namespace

std::string FloatToSciText(long double value) {
    return SciText(value, true);
}

std::optional<std::string> ReadableSciText(long double value) {
    if (!std::isfinite(value) ||
        std::fabs(value) > static_cast<long double>(std::numeric_limits<double>::max()))
        return std::nullopt;
    std::string text = SciText(value, true);
    // Only a value within a hair of the largest double rounds up past it; cut digits stay below.
    if (!ParseReal(text).ok())
        text = SciText(value, false);
    return text;
}

} // namespace zentrova

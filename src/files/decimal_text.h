#pragma once
// Decimal number texts held exactly, with an exponent far beyond a double's: the zoom factor of a
// location text and the magnification it stands for.

#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

// The largest decimal exponent, either way, that the exact texts below hold; well beyond any
// depth a view can be drawn at, and small enough that no exponent or length overflows.
inline constexpr long long kMaxDecimalExponent = 10000000;

// value = (negative ? -1 : 1) * 0.d1 d2 d3 ... * 10^(exponent + 1), that is d1.d2d3... times
// 10^exponent; `digits` has no leading or trailing zeros, and is empty for zero.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
    bool operator==(const DecimalNumber&) const = default;
    bool IsZero() const { return digits.empty(); }
};

// Why a text is not a decimal number: nothing wrong, a character that does not fit (errorPos,
// 1-based), or a well-formed number whose exponent lies beyond kMaxDecimalExponent.
struct DecimalParse {
    std::optional<DecimalNumber> number;
    int errorPos = 0;
    bool exponentTooLarge = false;
};

// Reads the grammar of the number reader (model/number_text.h): spaces, sign, digits, ".",
// digits, exponent; the whole text is consumed. Every digit is kept; the decimal exponent may
// reach kMaxDecimalExponent either way.
DecimalParse ParseDecimal(std::string_view text);

// The exact product of `number` and 4, and its exact quarter.
DecimalNumber TimesFour(const DecimalNumber& number);
DecimalNumber Quarter(const DecimalNumber& number);

// The shortest exact text: plain digits ("0.25", "1600", "-3") for exponents from -5 to 15,
// otherwise "d.ddE+n" or "dE-n" with an unpadded exponent ("2.5E+4999"). Zero is "0".
std::string FormatDecimal(const DecimalNumber& number);

// The magnification of a view of zoom Z (picture height 4/Z) is Z/4, and back; both exact.
// No value when the text is not a decimal number or its exponent lies beyond the bound.
std::optional<std::string> MagnitudoFromZoom(std::string_view zoom);
std::optional<std::string> ZoomFromMagnitudo(std::string_view magnitudo);

} // namespace zentrova

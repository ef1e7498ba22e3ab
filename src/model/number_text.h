#pragma once
// Reading the Parameters window's number texts: reals with an error position, and integers.

#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

// Result of reading a real number: errorPos is 0 on success, else the 1-based position of the
// first character that does not fit (value 0 then).
struct RealParse {
    double value = 0.0;
    int errorPos = 0;
    bool ok() const { return errorPos == 0; }
};

// Leading spaces, optional sign, digits, optional "." and digits, optional exponent; the whole
// text must be consumed. The value is the correctly rounded double.
//
// Grammar: " "* ["+"|"-"] digit* ["." digit*] [("E"|"e") ["+"|"-"] digit+], where at least one
// character after the sign must belong to the number. Only the space character is skipped; any
// other byte (tabs, bytes above 127) is a character that does not fit. Locale-independent.
// Error positions (1-based, spaces counted): "" -> 1, "   " -> 4, "abc" -> 1, "12x4" -> 3,
// "  12x" -> 5, "-" -> 2, "1 " -> 2.
// Choices made for the unusual inputs:
// - "." alone (and "-.", "+.") reads 0; "e5", ".e5" read 0 too: the mantissa may be empty
//   since "e" and its digits belong to the number. A sign on an empty number gives -0.0.
// - The exponent needs at least one digit: "1e" -> error 3, "1e+" -> error 4, "e" -> error 2
//   (the position after the exponent's sign, usually just past the text).
// - An exponent of magnitude 4999 or more is an error at the exponent digit that makes it
//   reach 4999: "1e4999" -> 6, "1e-05000" -> 8; " 1e4998" is syntactically fine.
// - A value beyond the range of a double (1e400, a 400-digit integer, 1.8e308) is an error at
//   the position of the first character of the number after spaces and sign ("-1e400" -> 2).
// - Underflow (1e-400, 2e-324) reads as the correctly rounded value, 0 or subnormal, with its
//   sign, and is accepted.
// Digit strings of any length are read exactly (std::from_chars, correct rounding).
RealParse ParseReal(std::string_view text);

// Optional leading spaces, optional sign, decimal digits, nothing else; no value if not an int32.
// At least one digit is needed; leading zeros are fine; no trailing spaces, no "." or exponent.
std::optional<int> ParseInteger(std::string_view text);

// "'<text>' is not a valid integer value" (the general error report appends the full stop).
std::string NotValidIntegerMessage(std::string_view text);

} // namespace zentrova

#pragma once
// Reading the Parameters window's number texts.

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
RealParse ParseReal(std::string_view text);

// Optional leading spaces, optional sign, decimal digits, nothing else; no value if not an int32.
std::optional<int> ParseInteger(std::string_view text);

// "'<text>' is not a valid integer value" (the general error report appends the full stop).
std::string NotValidIntegerMessage(std::string_view text);

} // namespace zentrova

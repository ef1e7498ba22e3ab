/*
 * Reads number texts. ParseReal scans the grammar by hand, keeping the index of the first
 * character that does not fit. It then rebuilds the digits into a clean string so std::from_chars
 * does the correct rounding, and leadingExponent tells overflow from underflow when that fails.
 * ParseInteger accumulates the magnitude in 64 bits and checks the int32 range. Both skip spaces
 * and sign through SkipSpacesAndSign.
 */
#include "model/number_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace zentrova {
namespace {

// Checked as each digit is added, so the exponent never overflows long and is written back with at
// most four digits.
constexpr long kExponentLimit = 4999; // an exponent of this magnitude or more is an error

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

RealParse errorAt(std::size_t index) { // index is 0-based
    RealParse r;
    r.errorPos = static_cast<int>(index + 1);
    return r;
}

// Decimal exponent of the first nonzero digit of intDigits.fracDigits, times 10^exponent;
// nullopt when every digit is zero.
std::optional<long long> leadingExponent(std::string_view intDigits, std::string_view fracDigits,
                                         long exponent) {
    // intDigits "0120" with exponent 2: the first nonzero digit is at k 1, giving 4 - 1 - 1 + 2 =
    // 4, and 0120e2 is 1.2e4.
    for (std::size_t k = 0; k < intDigits.size(); ++k) {
        if (intDigits[k] != '0') {
            return static_cast<long long>(intDigits.size() - 1 - k) + exponent;
        }
    }
    // Fraction "005" gives -3, since 0.005 is 5e-3.
    for (std::size_t k = 0; k < fracDigits.size(); ++k) {
        if (fracDigits[k] != '0') {
            return -static_cast<long long>(k + 1) + exponent;
        }
    }
    return std::nullopt;
}

// Moves i past leading spaces and an optional sign; true when the sign is "-".
bool SkipSpacesAndSign(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

} // namespace

RealParse ParseReal(std::string_view s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    const bool negative = SkipSpacesAndSign(s, i);
    // Both the test for an empty number and the overflow error use this position.
    const std::size_t numberStart = i;

    const std::size_t intBegin = i;
    while (i < n && isDigit(s[i])) {
        ++i;
    }
    const std::string_view intDigits = s.substr(intBegin, i - intBegin);

    std::string_view fracDigits;
    if (i < n && s[i] == '.') {
        ++i;
        const std::size_t fracBegin = i;
        while (i < n && isDigit(s[i])) {
            ++i;
        }
        fracDigits = s.substr(fracBegin, i - fracBegin);
    }

    long exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        const std::size_t expBegin = i;
        while (i < n && isDigit(s[i])) {
            exponent = exponent * 10 + (s[i] - '0');
            if (exponent >= kExponentLimit) {
                return errorAt(i);
            }
            ++i;
        }
        if (i == expBegin) {
            return errorAt(i);
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }

    // "-" leaves i equal to numberStart, giving error 2. Any unread character stops the scan at
    // its own index.
    if (i == numberStart || i < n) {
        return errorAt(i);
    }

    RealParse result;
    // Texts such as "." or "e5" have no digits and give a signed zero without calling from_chars.
    if (intDigits.empty() && fracDigits.empty()) {
        result.value = negative ? -0.0 : 0.0;
        return result;
    }

    // A clean copy that std::from_chars reads: digits, ".", digits, "e", exponent.
    std::string clean;
    clean.reserve(intDigits.size() + fracDigits.size() + 16);
    // An empty integer part becomes "0", so ".5e3" is rebuilt as "0.5e3", and "7" becomes "7e0".
    if (intDigits.empty()) {
        clean += '0';
    } else {
        clean += intDigits;
    }
    if (!fracDigits.empty()) {
        clean += '.';
        clean += fracDigits;
    }
    clean += 'e';
    clean += std::to_string(exponent);

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value,
                                           std::chars_format::general);
    // from_chars reports both overflow and underflow this way. A leading exponent of 0 or more,
    // like 400 for 1e400, means overflow; a negative one, like -400 for 1e-400, means underflow.
    if (ec == std::errc::result_out_of_range) {
        const auto lead = leadingExponent(intDigits, fracDigits, exponent);
        if (lead && *lead >= 0) {
            return errorAt(numberStart); // beyond the largest double
        }
        value = 0.0; // below the smallest subnormal: rounds to zero
    } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
        return errorAt(numberStart); // cannot happen for a clean copy; fail safely
    }
    result.value = negative ? -value : value;
    return result;
}

std::optional<int> ParseInteger(std::string_view s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    const bool negative = SkipSpacesAndSign(s, i);
    // Empty text, only spaces, or a bare sign leave no digits.
    if (i == n) {
        return std::nullopt;
    }
    // 2^31 is allowed while reading so that "-2147483648" fits; a positive 2^31 is refused below.
    constexpr std::int64_t kLimit = std::int64_t{1} << 31; // magnitude of INT32_MIN
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDigit(s[i])) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > kLimit) {
            return std::nullopt;
        }
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    if (magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<int>(magnitude);
}

std::string NotValidIntegerMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    return message;
}

} // namespace zentrova

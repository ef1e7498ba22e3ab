/*
 * Holds decimal texts exactly as a sign, a digit string and a decimal exponent: it parses them,
 * scales them by four either way with schoolbook digit arithmetic, and formats them back,
 * converting between zoom and magnification without rounding. Every result passes through
 * Normalised, so digits carry no leading or trailing zeros and zero is empty digits with no sign,
 * which lets == compare values.
 */
#include "files/decimal_text.h"

#include <cstddef>

namespace zentrova {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// errorPos is 1-based from the scan index and number stays empty: in "1x" the scan stops at index
// 1, giving 2.
DecimalParse ErrorAt(std::size_t index) {
    DecimalParse result;
    result.errorPos = static_cast<int>(index + 1);
    return result;
}

// Strips leading and trailing zeros of a digit string whose first digit stands for
// 10^exponent, moving the exponent with the leading ones.
DecimalNumber Normalised(bool negative, std::string digits, long long exponent) {
    // Example: "00120" with its first digit at 10^1 strips to "12" with exponent -1, that is 0.12.
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    std::size_t end = digits.size();
    while (end > lead && digits[end - 1] == '0')
        --end;
    DecimalNumber number;
    if (lead == end)
        return number; // zero: no digits, no sign
    number.negative = negative;
    number.digits = digits.substr(lead, end - lead);
    number.exponent = exponent - static_cast<long long>(lead);
    return number;
}

// digits * factor as a digit string one digit longer (factor below 10).
std::string TimesSmall(const std::string& digits, int factor) {
    std::string product(digits.size() + 1, '0');
    int carry = 0;
    // Right to left with carry; the first digit is the last carry, possibly '0', which Normalised
    // later strips: "25" times 4 gives "100".
    for (std::size_t k = digits.size(); k-- > 0;) {
        const int d = (digits[k] - '0') * factor + carry;
        product[k + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    product[0] = static_cast<char>('0' + carry);
    return product;
}

} // namespace

DecimalParse ParseDecimal(std::string_view s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    // Only leading spaces are skipped; a trailing space is left unread and fails the whole-text
    // test below.
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const std::size_t numberStart = i;

    const std::size_t intBegin = i;
    while (i < n && IsDigit(s[i]))
        ++i;
    const std::string_view intDigits = s.substr(intBegin, i - intBegin);
    std::string_view fracDigits;
    if (i < n && s[i] == '.') {
        const std::size_t fracBegin = ++i;
        while (i < n && IsDigit(s[i]))
            ++i;
        fracDigits = s.substr(fracBegin, i - fracBegin);
    }

    // The exponent saturates well past the bound, so that no digit count overflows it.
    constexpr long long kSaturated = 1000000000000LL;
    long long exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            expNegative = s[i++] == '-';
        const std::size_t expBegin = i;
        // Digits past saturation are still consumed but no longer added, so the exponent stays
        // below about 10^13 and adding the digit count below cannot overflow.
        while (i < n && IsDigit(s[i])) {
            if (exponent < kSaturated)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == expBegin)
            return ErrorAt(i);
        if (expNegative)
            exponent = -exponent;
    }
    // Nothing after the sign, or any character left unread, is an error at that position.
    if (i == numberStart || i < n)
        return ErrorAt(i);

    std::string digits;
    digits.reserve(intDigits.size() + fracDigits.size());
    digits += intDigits;
    digits += fracDigits;
    // The first digit of intDigits.fracDigits stands for 10^(intDigits.size() - 1).
    const long long first = static_cast<long long>(intDigits.size()) - 1 + exponent;
    DecimalParse result;
    DecimalNumber number = Normalised(negative, std::move(digits), first);
    // The bound applies to the normalised exponent and zero is exempt, so "0e99999999" parses as
    // zero.
    if (!number.IsZero() &&
        (number.exponent > kMaxDecimalExponent || number.exponent < -kMaxDecimalExponent)) {
        result.exponentTooLarge = true;
        return result;
    }
    result.number = std::move(number);
    return result;
}

DecimalNumber TimesFour(const DecimalNumber& number) {
    if (number.IsZero())
        return number;
    // Times 4 adds one leading digit, one decade up: 2.5 (digits "25", exponent 0) becomes "100"
    // at exponent 1, normalised to "1", that is ten.
    return Normalised(number.negative, TimesSmall(number.digits, 4), number.exponent + 1);
}

DecimalNumber Quarter(const DecimalNumber& number) {
    if (number.IsZero())
        return number;
    // x / 4 = x * 25 / 100: two more leading digits, two decades down.
    return Normalised(number.negative, TimesSmall(TimesSmall(number.digits, 5), 5),
                      number.exponent);
}

std::string FormatDecimal(const DecimalNumber& number) {
    if (number.IsZero())
        return "0";
    std::string text = number.negative ? "-" : "";
    const std::string& d = number.digits;
    const long long e = number.exponent;
    // Plain form: e = -1 and "25" give "0.25"; e = 3 and "16" pad to "1600"; e = 0 and "125" put
    // the point after e + 1 digits, "1.25".
    if (e >= -5 && e <= 15) {
        if (e < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-e - 1), '0');
            text += d;
        } else if (static_cast<long long>(d.size()) <= e + 1) {
            text += d;
            text.append(static_cast<std::size_t>(e + 1) - d.size(), '0');
        } else {
            const auto point = static_cast<std::size_t>(e + 1);
            text += d.substr(0, point);
            text += '.';
            text += d.substr(point);
        }
        return text;
    }
    // Otherwise one digit before the point: "1" at e = -7 gives "1E-7".
    text += d[0];
    if (d.size() > 1) {
        text += '.';
        text.append(d, 1);
    }
    text += e < 0 ? "E-" : "E+";
    text += std::to_string(e < 0 ? -e : e);
    return text;
}

std::optional<std::string> MagnitudoFromZoom(std::string_view zoom) {
    const DecimalParse parsed = ParseDecimal(zoom);
    // A syntax error and an exponent past the bound both leave number empty, so either gives no
    // value.
    if (!parsed.number)
        return std::nullopt;
    return FormatDecimal(Quarter(*parsed.number));
}

std::optional<std::string> ZoomFromMagnitudo(std::string_view magnitudo) {
    const DecimalParse parsed = ParseDecimal(magnitudo);
    if (!parsed.number)
        return std::nullopt;
    return FormatDecimal(TimesFour(*parsed.number));
}

} // namespace zentrova

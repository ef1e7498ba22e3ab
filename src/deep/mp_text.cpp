/*
 * Converts between number texts and MPFR values. ReadMpReal checks a text with ParseReal, then
 * rewrites it and reads it through ReadMpRealAnyRange. ReadMpRealAnyExponent also accepts texts
 * that ParseReal refuses but IsWellFormedNumber accepts, and refuses only those that MPFR reads as
 * infinity or NaN. DecimalExponent and MpToSciText both take the exponent from mpfr_get_str, which
 * reports 0.ddd × 10^e, so each subtracts one.
 */
#include "deep/mp_text.h"

#include "model/number_text.h"

#include <cstdlib>
#include <string>

namespace zentrova::deep {

std::optional<MpReal> ReadMpReal(std::string_view text, mpfr_prec_t bits, int* errorPos) {
    // The grammar, its error positions and its range checks are those of the standard reader.
    const RealParse checked = ParseReal(text);
    if (!checked.ok()) {
        if (errorPos != nullptr)
            *errorPos = checked.errorPos;
        return std::nullopt;
    }
    if (errorPos != nullptr)
        *errorPos = 0;
    return ReadMpRealAnyRange(text, bits);
}

std::optional<MpReal> ReadMpRealAnyRange(std::string_view text, mpfr_prec_t bits) {
    // The text is well formed: spaces, sign, digits, ".", digits, exponent. Rewrite it in the form
    // MPFR reads ("-" digits "." digits "e" exponent), with a 0 where the mantissa is empty.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string clean = negative ? "-" : "";
    std::string mantissa;
    while (i < text.size() && text[i] != 'e' && text[i] != 'E')
        mantissa += text[i++];
    if (mantissa.find_first_of("0123456789") == std::string::npos)
        mantissa.assign(1, '0');
    // A mantissa that starts or ends at the point is completed: ".5e3" becomes "0.5e3" and "-7."
    // becomes "-7.0".
    if (mantissa.front() == '.')
        clean += '0';
    if (mantissa.back() == '.')
        mantissa += '0';
    clean += mantissa;
    if (i < text.size()) {
        clean += 'e';
        // i stands on the 'e' or 'E', so substr(i + 1) keeps only the exponent's sign and digits:
        // "1E-5" becomes "1e-5".
        clean.append(text.substr(i + 1));
    }

    MpReal value(bits);
    char* end = nullptr;
    mpfr_strtofr(value.get(), clean.c_str(), &end, 10, MPFR_RNDN);
    return value;
}

bool IsWellFormedNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t digits = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        // An exponent marker must be followed by at least one digit, so "1e" and "1e+" fail.
        if (i == digits)
            return false;
    }
    // Trailing text such as "1x" leaves i short of the end, and i > start requires something after
    // the sign.
    return i == text.size() && i > start;
}

std::optional<MpReal> ReadMpRealAnyExponent(std::string_view text, mpfr_prec_t bits,
                                            int* errorPos) {
    const RealParse checked = ParseReal(text);
    // Texts that ParseReal accepts, and texts that are not well formed, get ParseReal's verdict
    // and error position through ReadMpReal. Only well-formed texts that ParseReal refuses for
    // their range are read here.
    if (checked.ok() || !IsWellFormedNumber(text))
        return ReadMpReal(text, bits, errorPos);
    std::optional<MpReal> value = ReadMpRealAnyRange(text, bits);
    // Infinity or NaN means the exponent lies beyond MPFR's range, so the error position is the
    // one ParseReal gave.
    if (!value || mpfr_inf_p(value->get()) || mpfr_nan_p(value->get())) {
        if (errorPos != nullptr)
            *errorPos = checked.errorPos;
        return std::nullopt;
    }
    if (errorPos != nullptr)
        *errorPos = 0;
    return value;
}

long DecimalExponent(const MpReal& value) {
    // MPFR's first decimal digit, exactly rounded toward zero, fixes the exponent.
    mpfr_exp_t exponent = 0;
    // Two digits, rounded toward zero, keep a value such as 999.7 from rounding up to 1000. Its
    // digits are "99" with e = 3, which gives 2.
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 2, value.get(), MPFR_RNDZ);
    mpfr_free_str(digits);
    return static_cast<long>(exponent) - 1;
}

std::string MpToSciText(const MpReal& value, int digits) {
    std::string text(1, mpfr_signbit(value.get()) ? '-' : ' ');
    std::string mantissa;
    long exponent = 0;
    if (mpfr_zero_p(value.get())) {
        // MPFR gives zero no exponent, so with digits = 4 the text is " 0.000E+0000".
        mantissa.assign(static_cast<std::size_t>(digits), '0');
    } else {
        mpfr_exp_t e = 0;
        char* raw =
            mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(digits), value.get(), MPFR_RNDN);
        // mpfr_get_str puts '-' before the digits of a negative value; the sign has already been
        // taken from the sign bit.
        mantissa = raw[0] == '-' ? raw + 1 : raw;
        mpfr_free_str(raw);
        exponent = static_cast<long>(e) - 1; // MPFR writes 0.ddd x 10^e
    }
    text += mantissa[0];
    text += '.';
    text.append(mantissa, 1, std::string::npos);
    text += 'E';
    text += exponent >= 0 ? '+' : '-';
    const std::string absExponent = std::to_string(std::labs(exponent));
    // The exponent is padded to four digits: -5 gives "E-0005", while 12345 is written in full as
    // "E+12345".
    if (absExponent.size() < 4)
        text.append(4 - absExponent.size(), '0');
    text += absExponent;
    return text;
}

} // namespace zentrova::deep

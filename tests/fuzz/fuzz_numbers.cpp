// The number readers against the C library's conversions. Where a text lies inside both
// grammars (spaces, a sign, digits, a point, an exponent) the reader and strtod / strtol must
// agree on whether it is a number and on its exact value; outside it the reader refuses
// anything the C library would take and it would not (tabs, "inf", hexadecimal, ...).

#include "model/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using zentrova::ParseInteger;
using zentrova::ParseReal;

void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool OnlyOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The magnitude of the written exponent (capped), 0 when the text has none.
long ExponentMagnitude(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos)
        return 0;
    long magnitude = 0;
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            magnitude = std::min(magnitude * 10 + (text[i] - '0'), 1000000L);
    }
    return magnitude;
}

// True when the mantissa (before any exponent) holds a digit: strtod needs one, the reader not.
bool MantissaHasDigit(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    return mantissa.find_first_of("0123456789") != std::string_view::npos;
}

void CheckReal(std::string_view text, const std::string& terminated) {
    const auto parsed = ParseReal(text);
    if (!parsed.ok()) {
        if (parsed.errorPos < 1 || static_cast<std::size_t>(parsed.errorPos) > text.size() + 1)
            Fail("error position outside the text", text);
        if (parsed.value != 0.0)
            Fail("a refused text with a value", text);
    } else if (!OnlyOf(text, " +-.0123456789eE")) {
        Fail("a number with a character outside the grammar", text);
    }

    // The C library's reading, where it reads the whole text.
    if (!OnlyOf(text, " +-.0123456789eE") || text.empty())
        return;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(terminated.c_str(), &end);
    const bool whole = end == terminated.c_str() + terminated.size();
    if (parsed.ok() && MantissaHasDigit(text)) {
        if (!whole)
            Fail("the reader takes a number that strtod stops inside", text);
        if (!std::isfinite(value))
            Fail("the reader takes a number beyond the range of a double", text);
        if (!SameDouble(value, parsed.value))
            Fail("the reader and strtod give different values", text);
    }
    if (parsed.ok() && !MantissaHasDigit(text) && parsed.value != 0.0)
        Fail("a number without digits that is not zero", text);
    if (!parsed.ok() && whole && std::isfinite(value) && ExponentMagnitude(text) < 4999)
        Fail("the reader refuses a number that strtod reads whole", text);
}

void CheckInteger(std::string_view text, const std::string& terminated) {
    const auto parsed = ParseInteger(text);
    if (parsed) {
        if (!OnlyOf(text, " +-0123456789"))
            Fail("an integer with a character outside the grammar", text);
        // Every integer is a real number of the same value: the start reads both.
        const auto real = ParseReal(text);
        if (!real.ok() || real.value != *parsed)
            Fail("an integer that the real reader does not read as the same number", text);
    }
    if (!OnlyOf(text, " +-0123456789") || text.empty())
        return;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(terminated.c_str(), &end, 10);
    const bool whole = end == terminated.c_str() + terminated.size();
    const bool fits = errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
    if (parsed && (!whole || !fits || value != *parsed))
        Fail("the integer reader and strtol disagree", text);
    if (!parsed && whole && fits)
        Fail("the integer reader refuses an integer that strtol reads whole", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The C functions stop at a zero byte, which no grammar above holds: they read only texts
    // without one.
    const std::string terminated(text);
    CheckReal(text, terminated);
    CheckInteger(text, terminated);
    return 0;
}

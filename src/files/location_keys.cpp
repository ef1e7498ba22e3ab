/*
 * Holds the table of location keys, each with its text name, Location member, kind and whether it
 * is required, and checks a value against its key. FindLocationKey matches a name without regard
 * to ASCII case. CheckLocationValue refuses line breaks and zero bytes, then treats an empty value
 * as Bad for a required key and Ignored for any other. It then checks by kind: reals through
 * ParseReal, the zoom through ParseDecimal and its exponent bounds, whole numbers by sign and
 * digits, choices against fixed name lists, and raw texts by length only. TrimLocationText and
 * Capitalised are small text helpers.
 */
#include "files/location_keys.h"

#include "colors/color_table.h"
#include "files/decimal_text.h"
#include "model/number_text.h"

#include <algorithm>
#include <array>

namespace zentrova {
namespace {

// Only Re, Im and Zoom are required. LocationKeys hands out this table in this order.
constexpr std::array<LocationKey, 23> kKeys = {{
    {"Re", &Location::re, KeyKind::Centre, true},
    {"Im", &Location::im, KeyKind::Centre, true},
    {"Zoom", &Location::zoom, KeyKind::Zoom, true},
    {"Iterations", &Location::iterations, KeyKind::Integer, false},
    {"Width", &Location::width, KeyKind::Integer, false},
    {"Height", &Location::height, KeyKind::Integer, false},
    {"AspectRatio", &Location::aspectRatio, KeyKind::Real, false},
    {"Bailout", &Location::bailout, KeyKind::Real, false},
    {"Colors", &Location::colors, KeyKind::Choice, false},
    {"Optimization", &Location::optimization, KeyKind::Choice, false},
    {"Priority", &Location::priority, KeyKind::Choice, false},
    {"SmoothColours", &Location::smoothColours, KeyKind::Raw, false},
    {"Gradient", &Location::gradient, KeyKind::Raw, false},
    {"Density", &Location::density, KeyKind::Raw, false},
    {"DensityMode", &Location::densityMode, KeyKind::Raw, false},
    {"Offset", &Location::offset, KeyKind::Raw, false},
    {"InteriorColour", &Location::interiorColour, KeyKind::Raw, false},
    {"AutoIterations", &Location::autoIterations, KeyKind::Raw, false},
    {"DistanceShading", &Location::distanceShading, KeyKind::Raw, false},
    {"Relief", &Location::relief, KeyKind::Raw, false},
    {"Julia", &Location::julia, KeyKind::Raw, false},
    {"JuliaRe", &Location::juliaRe, KeyKind::Raw, false},
    {"JuliaIm", &Location::juliaIm, KeyKind::Raw, false},
}};

// OneOf compares exactly, case included, so "normal" is not a known Optimization.
constexpr std::array<std::string_view, 3> kOptimizations = {"None", "Normal", "Turbo"};
constexpr std::array<std::string_view, 5> kPriorities = {"Very Hight", "Hight", "Medium", "Low",
                                                         "Background"};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// ASCII case folding only, and lengths must match: "zoom" finds Zoom.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view value) {
    return std::find(names.begin(), names.end(), value) != names.end();
}

// Messages start in lower case, for example "the Zoom value is empty". Capitalised can raise the
// first letter.
ValueCheck Bad(const LocationKey& key, std::string_view what) {
    ValueCheck check;
    check.verdict = ValueCheck::Verdict::Bad;
    check.problem = "the " + std::string(key.name) + " value " + std::string(what);
    return check;
}

ValueCheck NotANumber(const LocationKey& key, int position) {
    return Bad(key, "is not a valid number (character " + std::to_string(position) + ")");
}

ValueCheck TooLong(const LocationKey& key, std::size_t limit) {
    return Bad(key, "is longer than " + std::to_string(limit) + " characters");
}

// Checks run in this order: length, range, parse, sign. An exponent too large to parse gives the
// range message even though no number came out. Zero is exempt from the exponent bounds, so "0" is
// reported as not positive, and "-1" passes the range test but fails the sign test.
ValueCheck CheckZoom(const LocationKey& key, std::string_view value) {
    if (value.size() > kMaxZoomTextLength)
        return TooLong(key, kMaxZoomTextLength);
    const DecimalParse parsed = ParseDecimal(value);
    const bool beyond = parsed.exponentTooLarge || (parsed.number && !parsed.number->IsZero() &&
                                                    (parsed.number->exponent > kMaxZoomExponent ||
                                                     parsed.number->exponent < -kMaxZoomExponent));
    if (beyond)
        return Bad(key, "lies outside 1E-" + std::to_string(kMaxZoomExponent) + " to 1E+" +
                            std::to_string(kMaxZoomExponent));
    if (!parsed.number)
        return NotANumber(key, parsed.errorPos);
    if (parsed.number->IsZero() || parsed.number->negative)
        return Bad(key, "is not a positive number");
    return {};
}

ValueCheck CheckInteger(const LocationKey& key, std::string_view value) {
    // At most one leading sign, then 1 to 18 digits, which keeps the value below 10^18 in size.
    // "+" alone has no digits and is Bad, while "-0" is accepted.
    std::size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        ++i;
    const std::size_t digits = value.size() - i;
    const bool allDigits = std::all_of(value.begin() + static_cast<std::ptrdiff_t>(i), value.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
    if (digits == 0 || digits > 18 || !allDigits)
        return Bad(key, "is not a whole number");
    return {};
}

// Colors and Optimization are picked out by member, and any other Choice key is checked against
// the priority names. An unknown name is Ignored, not Bad.
ValueCheck CheckChoice(const LocationKey& key, std::string_view value) {
    bool known = false;
    if (key.member == &Location::colors)
        known = OneOf(kColorSchemes, value);
    else if (key.member == &Location::optimization)
        known = OneOf(kOptimizations, value);
    else
        known = OneOf(kPriorities, value);
    ValueCheck check;
    if (!known)
        check.verdict = ValueCheck::Verdict::Ignored; // another program's key of the same name
    return check;
}

} // namespace

std::span<const LocationKey> LocationKeys() {
    return kKeys;
}

const LocationKey* FindLocationKey(std::string_view name) {
    for (const LocationKey& key : kKeys) {
        if (SameName(key.name, name))
            return &key;
    }
    return nullptr;
}

ValueCheck CheckLocationValue(const LocationKey& key, std::string_view value) {
    // The explicit length 3 keeps '\0' in the set; without it the view would end at the zero byte.
    if (value.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos)
        return Bad(key, "holds a line break or a zero byte");
    if (value.empty())
        return key.required ? Bad(key, "is empty") : ValueCheck{ValueCheck::Verdict::Ignored, {}};
    switch (key.kind) {
    case KeyKind::Centre:
    case KeyKind::Real: {
        // Centre keys get kMaxCentreTextLength, while AspectRatio and Bailout get the record's
        // text limit.
        const std::size_t limit =
            key.kind == KeyKind::Centre ? kMaxCentreTextLength : kMaxRecordTextLength;
        if (value.size() > limit)
            return TooLong(key, limit);
        const RealParse parsed = ParseReal(value);
        if (!parsed.ok())
            return NotANumber(key, parsed.errorPos);
        return {};
    }
    case KeyKind::Zoom:
        return CheckZoom(key, value);
    case KeyKind::Integer:
        return CheckInteger(key, value);
    case KeyKind::Choice:
        return CheckChoice(key, value);
    case KeyKind::Raw: {
        // JuliaRe and JuliaIm are held to the centre's length limit; every other raw text is held
        // to kMaxRawTextLength.
        const std::size_t limit =
            key.member == &Location::juliaRe || key.member == &Location::juliaIm
                ? kMaxCentreTextLength
                : kMaxRawTextLength;
        if (value.size() > limit)
            return TooLong(key, limit);
        return {};
    }
    }
    // Reached only for a kind outside the enumerators handled above.
    return {};
}

// Trims the same three characters as the gradient reader. An all-space text gives an empty view.
// The result points into the caller's text, so that text must outlive it.
std::string_view TrimLocationText(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r";
    const std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos)
        return {};
    const std::size_t end = text.find_last_not_of(kSpace);
    return text.substr(begin, end - begin + 1);
}

// Raises only the first character, and only when it is an ASCII lower-case letter.
std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace zentrova

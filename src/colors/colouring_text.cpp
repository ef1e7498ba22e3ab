/*
 * Converts colouring and shading settings between text and values. Each Parse function trims its
 * input and returns either the value or an English sentence for the user, and the Format functions
 * write text in the form the matching parsers read. ApplyColouringKey and ApplyShadingKey route
 * one key's text through the right parser into a Colouring or Shading, while ColouringKeyTexts and
 * ShadingKeyTexts go the other way. Colours are RRGGBB in text and 0x00BBGGRR in memory, so both
 * directions swap the red and blue bytes.
 */
#include "colors/colouring_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zentrova {

namespace {

// Strips only space, tab, CR and LF from both ends; other whitespace characters stay and make
// later parsing fail.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds only ASCII A-Z, byte by byte; texts of different lengths never match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// A finite decimal filling the whole (trimmed) text, or nothing.
bool ReadDecimal(std::string_view text, double& value) {
    text = Trim(text);
    // Over-long texts are rejected before parsing.
    if (text.empty() || text.size() > 64)
        return false;
    const char* end = text.data() + text.size();
    // from_chars with the general format takes fixed or exponent notation but no leading '+'. The
    // check ptr == end rejects trailing text such as "0.5x", and isfinite rejects "inf" and "nan",
    // which from_chars accepts.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

std::string WriteDecimal(double value) {
    char buffer[32];
    // to_chars with no format writes the shortest text that reads back to the same double, so
    // ReadDecimal recovers the value exactly; "0" is written only if the buffer is too small.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Accepts an optional leading '#' followed by exactly six hex digits in either case.
bool ReadColour(std::string_view text, std::uint32_t& colour) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6)
        return false;
    std::uint32_t rgb = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        // Builds the value as written, so "ff8000" gives rgb 0xff8000, which the swap below turns
        // into 0x0080ff.
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    // RRGGBB in the text, 0x00BBGGRR in the program.
    colour = (rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16;
    return true;
}

} // namespace

// Splits on ';' and reads each non-empty item as position=colour, splitting at the first '='.
// Empty items are skipped, so a trailing ';' is accepted, and item counts only the non-empty items
// for the messages. The first bad item ends parsing with its sentence, and the stops are sorted
// only once all of them are read.
std::variant<Gradient, std::string> ParseGradientText(std::string_view text) {
    Gradient gradient;
    std::size_t item = 0;
    while (!text.empty()) {
        const std::size_t cut = text.find(';');
        const std::string_view stop = Trim(text.substr(0, cut));
        // With no ';' left, the rest is consumed and the loop ends.
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        if (stop.empty())
            continue;
        ++item;
        // Checked before adding, so exactly kMaxColourStops stops are accepted and the next
        // non-empty item fails.
        if (gradient.stops.size() == kMaxColourStops)
            return "The gradient has more than " + std::to_string(kMaxColourStops) +
                   " colour stops.";
        const std::size_t equals = stop.find('=');
        ColourStop parsed;
        if (equals == std::string_view::npos ||
            !ReadDecimal(stop.substr(0, equals), parsed.position) ||
            !ReadColour(stop.substr(equals + 1), parsed.colour))
            return "Colour stop " + std::to_string(item) +
                   " of the gradient is not position=RRGGBB (e.g. 0.5=ffa300).";
        // Both ends, 0 and 1, are allowed.
        if (parsed.position < 0.0 || parsed.position > 1.0)
            return "Colour stop " + std::to_string(item) +
                   " of the gradient has a position outside 0 to 1.";
        gradient.stops.push_back(parsed);
    }
    if (gradient.stops.empty())
        return std::string("The gradient has no colour stops.");
    return SortedGradient(std::move(gradient));
}

std::string FormatGradientText(const Gradient& gradient) {
    std::string text;
    for (const ColourStop& stop : gradient.stops) {
        if (!text.empty())
            text += ';';
        text += WriteDecimal(stop.position) + '=' + FormatColourText(stop.colour);
    }
    return text;
}

std::variant<double, std::string> ParseDensityText(std::string_view text) {
    double density = 0.0;
    // The bounds are inclusive, and unreadable text gives the same sentence as a value out of
    // range.
    if (!ReadDecimal(text, density) || density < kMinDensity || density > kMaxDensity)
        return std::string(
            "The density must be a number of iterations per turn from 0.01 to 1000000000.");
    return density;
}

std::string FormatDensityText(double density) {
    return WriteDecimal(density);
}

std::variant<DensityMode, std::string> ParseDensityModeText(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "Linear"))
        return DensityMode::Linear;
    if (EqualsIgnoringCase(text, "Logarithmic"))
        return DensityMode::Logarithmic;
    return std::string("The density mode must be Linear or Logarithmic.");
}

std::string FormatDensityModeText(DensityMode mode) {
    return mode == DensityMode::Logarithmic ? "Logarithmic" : "Linear";
}

std::variant<double, std::string> ParseOffsetText(std::string_view text) {
    double offset = 0.0;
    if (!ReadDecimal(text, offset))
        return std::string("The offset must be a number (a fraction of a turn).");
    // Keeps only the fraction of a turn, so -0.25 becomes 0.75 and 2.5 becomes 0.5; a tiny
    // negative value can round to 1.0, which is returned as 0.
    offset -= std::floor(offset);
    return offset < 1.0 ? offset : 0.0;
}

std::string FormatOffsetText(double offset) {
    return WriteDecimal(offset);
}

std::variant<double, std::string> ParseShadingStrengthText(std::string_view text) {
    double strength = 0.0;
    if (!ReadDecimal(text, strength) || strength < kMinShadingStrength ||
        strength > kMaxShadingStrength)
        return std::string("The shading strength must be a number of pixels from 0.1 to 20.");
    return strength;
}

std::variant<double, std::string> ParseLightAngleText(std::string_view text) {
    double angle = 0.0;
    if (!ReadDecimal(text, angle) || !std::isfinite(angle))
        return std::string("The light's angle must be a number of degrees.");
    // Wraps into 0..360, so -90 becomes 270 and 720 becomes 0.
    angle -= 360.0 * std::floor(angle / 360.0);
    return angle < 360.0 ? angle : 0.0;
}

std::variant<std::uint32_t, std::string> ParseColourText(std::string_view text) {
    std::uint32_t colour = 0;
    if (!ReadColour(text, colour))
        return std::string("The colour must be six hex digits RRGGBB (e.g. 1d2b53).");
    return colour;
}

// Reads the bytes from low to high, so 0x0080ff is written "ff8000". The top byte is ignored and
// the letters are always lowercase, which ReadColour accepts.
std::string FormatColourText(std::uint32_t colour) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int shift : {0, 8, 16}) { // red, green, blue
        const unsigned component = (colour >> shift) & 0xFFu;
        text += kDigits[component >> 4];
        text += kDigits[component & 0xFu];
    }
    return text;
}

// Matches the eight words in either case after trimming; anything else is an error.
std::variant<bool, std::string> ParseSwitchText(std::string_view text) {
    text = Trim(text);
    for (std::string_view on : {"On", "Yes", "True", "1"})
        if (EqualsIgnoringCase(text, on))
            return true;
    for (std::string_view off : {"Off", "No", "False", "0"})
        if (EqualsIgnoringCase(text, off))
            return false;
    return std::string("The switch must be On or Off.");
}

std::string FormatSwitchText(bool on) {
    return on ? "On" : "Off";
}

namespace {

// Stores the parsed value in the field; "" or the parser's sentence.
template <class T, class Parse> std::string Store(std::string_view value, Parse parse, T& field) {
    // On a parse error the field is left as it was; only a parsed value is assigned.
    auto parsed = parse(value);
    if (auto* error = std::get_if<std::string>(&parsed))
        return std::move(*error);
    field = std::get<T>(std::move(parsed));
    return {};
}

} // namespace

bool IsColouringKey(std::string_view key) {
    return key == kGradientKey || key == kDensityKey || key == kDensityModeKey ||
           key == kOffsetKey || key == kInteriorColourKey;
}

// Unknown keys return "" and change nothing, which is the same result as success; IsColouringKey
// names the same five keys.
std::string ApplyColouringKey(std::string_view key, std::string_view value, Colouring& colouring) {
    if (key == kGradientKey)
        return Store(value, ParseGradientText, colouring.gradient);
    if (key == kDensityKey)
        return Store(value, ParseDensityText, colouring.density);
    if (key == kDensityModeKey)
        return Store(value, ParseDensityModeText, colouring.mode);
    if (key == kOffsetKey)
        return Store(value, ParseOffsetText, colouring.offset);
    if (key == kInteriorColourKey)
        return Store(value, ParseColourText, colouring.interior);
    return {};
}

// Handles the distance-shading and relief keys; other keys return "" and change nothing. An off
// word only clears the flag and keeps the stored strength or angle, while any other text must read
// as the number, which also switches that shading on.
std::string ApplyShadingKey(std::string_view key, std::string_view value, Shading& shading) {
    const bool boundary = key == kDistanceShadingKey;
    if (!boundary && key != kReliefKey)
        return {};
    const auto off = ParseSwitchText(value);
    if (const bool* on = std::get_if<bool>(&off); on && !*on) {
        (boundary ? shading.boundary : shading.relief) = false;
        return {};
    }
    const auto number = boundary ? ParseShadingStrengthText(value) : ParseLightAngleText(value);
    if (const auto* reason = std::get_if<std::string>(&number))
        return *reason;
    if (boundary) {
        shading.boundary = true;
        shading.strength = std::get<double>(number);
    } else {
        shading.relief = true;
        shading.lightAngle = std::get<double>(number);
    }
    return {};
}

// Only enabled shadings produce a pair, each written as its bare number.
std::vector<std::pair<std::string_view, std::string>> ShadingKeyTexts(const Shading& shading) {
    std::vector<std::pair<std::string_view, std::string>> texts;
    if (shading.boundary)
        texts.emplace_back(kDistanceShadingKey, WriteDecimal(shading.strength));
    if (shading.relief)
        texts.emplace_back(kReliefKey, WriteDecimal(shading.lightAngle));
    return texts;
}

std::vector<std::pair<std::string_view, std::string>>
ColouringKeyTexts(const Colouring& colouring) {
    // Always returns all five keys, in a fixed order.
    return {{kGradientKey, FormatGradientText(colouring.gradient)},
            {kDensityKey, FormatDensityText(colouring.density)},
            {kDensityModeKey, FormatDensityModeText(colouring.mode)},
            {kOffsetKey, FormatOffsetText(colouring.offset)},
            {kInteriorColourKey, FormatColourText(colouring.interior)}};
}

} // namespace zentrova

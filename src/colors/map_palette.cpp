/*
 * Reads a .map palette file as text. The file is first checked against the size limit and an
 * optional UTF-8 byte order mark is dropped. It is then split into lines at '\n', blank lines are
 * skipped, and every other line must begin with three numbers, which ReadRgb packs into one
 * colour. The k-th colour becomes a stop at k / 256, and the file must hold exactly 256 colours.
 */
#include "colors/map_palette.h"

#include <string_view>

namespace zentrova {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads "R G B" at the start of a line into 0x00BBGGRR; false if the line does not start so.
bool ReadRgb(std::string_view line, std::uint32_t& colour) {
    std::size_t i = 0;
    colour = 0;
    // The first number goes into the lowest byte, so "255 128 0" gives 0x000080FF.
    for (int component = 0; component < 3; ++component) {
        const std::size_t before = i;
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (component > 0 && i == before)
            return false; // numbers must be apart
        int value = 0;
        std::size_t digits = 0;
        while (i < line.size() && IsDigit(line[i])) {
            value = value * 10 + (line[i] - '0');
            // The check runs after each digit, so a long run of digits fails before value can
            // overflow; leading zeros keep value small, so "0255" is read as 255.
            if (value > 255)
                return false;
            ++i;
            ++digits;
        }
        if (digits == 0)
            return false;
        colour |= static_cast<std::uint32_t>(value) << (8 * component);
    }
    return true; // whatever follows the third number is ignored
}

std::string Expected() {
    return "a .map palette has 256 lines of three numbers R G B from 0 to 255.";
}

} // namespace

std::variant<Gradient, std::string> ParseMapPalette(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxMapPaletteBytes)
        return "The palette file is larger than " + std::to_string(kMaxMapPaletteBytes / 1024) +
               " KB; " + Expected();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Gradient gradient;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t cut = text.find('\n');
        const std::string_view line = text.substr(0, cut);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        // The line is counted before the blank test, so messages give its place in the file with
        // blank lines included. A '\r' before the '\n' counts as a space, so CRLF files read the
        // same.
        ++lineNumber;
        std::size_t first = 0;
        while (first < line.size() && IsSpace(line[first]))
            ++first;
        if (first == line.size())
            continue;
        std::uint32_t colour = 0;
        if (!ReadRgb(line, colour))
            return "Line " + std::to_string(lineNumber) + " of the palette is not a colour; " +
                   Expected();
        if (gradient.stops.size() == kMapPaletteColours)
            return "The palette has more than 256 colours; " + Expected();
        const double position =
            static_cast<double>(gradient.stops.size()) / static_cast<double>(kMapPaletteColours);
        gradient.stops.push_back({position, colour});
    }
    if (gradient.stops.size() < kMapPaletteColours)
        return "The palette has only " + std::to_string(gradient.stops.size()) + " colours; " +
               Expected();
    return gradient;
}

} // namespace zentrova

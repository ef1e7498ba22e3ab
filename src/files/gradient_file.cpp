/*
 * Writes, parses and loads palettes for a Colouring. FormatGradientFile writes the header line and
 * then one "key: value" line for each entry of ColouringKeyTexts. ParseGradientFile walks the text
 * line by line and applies each key through ApplyColouringKey to a copy of the base colouring.
 * LoadPaletteFile reads the whole file under a size bound chosen by its extension. It then hands
 * the bytes to ParseGradientFile, or to ParseMapPalette, whose gradient replaces only the base's
 * gradient. WriteGradientFile passes the formatted text to WriteFileComplete.
 */
#include "files/gradient_file.h"

#include "colors/colouring_text.h"
#include "colors/map_palette.h"
#include "files/file_read.h"
#include "files/safe_write.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zentrova {

namespace {

// Strips the trailing '\r' too, so a CRLF line such as "Zentrova gradient\r" still equals the
// header. '\n' never reaches here because the caller cuts on it.
std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only the last four characters are lowered, and only A to Z, so "SKY.MAP" and "sky.Map" both
// count. A name shorter than four characters is never a .map palette.
bool EndsWithMap(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return tail == ".map";
}

} // namespace

std::string FormatGradientFile(const Colouring& colouring) {
    std::string text(kGradientFileHeader);
    text += '\n';
    for (const auto& [key, value] : ColouringKeyTexts(colouring))
        text += std::string(key) + ": " + value + '\n';
    return text;
}

std::variant<Colouring, std::string> ParseGradientFile(std::string_view text,
                                                       const Colouring& base) {
    // Starts from base, so any key the file leaves out keeps base's value.
    Colouring colouring = base;
    bool header = false;
    bool hasGradient = false;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // With no '\n' left, the rest is the last line and text becomes empty, ending the loop.
        // "A\r\nB" gives "A" and then "B", and a final newline adds no extra line.
        const std::size_t cut = text.find('\n');
        const std::string_view line = Trim(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
        // Blank lines are counted too, so a reported number is the line as a text editor shows it.
        ++lineNumber;
        if (line.empty())
            continue;
        // The first non-blank line must be the header. Blank lines before it are skipped.
        if (!header) {
            if (line != kGradientFileHeader)
                return std::string("This is not a gradient file: its first line is not \"") +
                       std::string(kGradientFileHeader) + "\".";
            header = true;
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line without a colon is passed over silently, like an unknown key.
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string error = ApplyColouringKey(key, line.substr(colon + 1), colouring);
        // Set only after a Gradient line has been applied without error. Any error returns at
        // once, so a bad Gradient line never reaches the check below.
        hasGradient = hasGradient || (key == kGradientKey && error.empty());
        if (!error.empty())
            return "Line " + std::to_string(lineNumber) + " of the gradient file: " + error;
    }
    // Text holding only blank lines never sets header.
    if (!header)
        return std::string("The gradient file is empty.");
    if (!hasGradient)
        return std::string("The gradient file has no Gradient line.");
    return colouring;
}

std::string WriteGradientFile(const std::string& path, const Colouring& colouring) {
    const std::string text = FormatGradientFile(colouring);
    return WriteFileComplete(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::variant<Colouring, std::string> LoadPaletteFile(const std::string& path,
                                                     const Colouring& base) {
    const bool map = EndsWithMap(path);
    // whole is true, so a file longer than the bound is refused as TooLarge instead of being cut
    // short.
    auto read = ReadRegularFile(path, map ? kMaxMapPaletteBytes : kMaxGradientFileBytes, true);
    if (const auto* failure = std::get_if<ReadFailure>(&read))
        return "The palette cannot be read: " + failure->reason + ".";
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    if (!map)
        return ParseGradientFile(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), base);
    // A .map parse error is returned unchanged as the sentence.
    auto palette = ParseMapPalette(bytes);
    if (auto* error = std::get_if<std::string>(&palette))
        return std::move(*error);
    Colouring colouring = base;
    colouring.gradient = std::get<Gradient>(std::move(palette));
    return colouring;
}

} // namespace zentrova

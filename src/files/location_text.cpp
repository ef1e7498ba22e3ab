/*
 * Turns location text into a Location and back. ParseLocationText walks the text line by line,
 * looks each key up with FindLocationKey, checks its value with CheckLocationValue and stores it
 * through the key's member pointer. LocationProblem runs the same checks over a Location, so
 * WriteLocationFile writes only what FormatLocationText produces and the parser reads back
 * unchanged. ReadLocationFile and WriteLocationFile wrap parsing and formatting in the bounded
 * reader and the complete writer.
 */
#include "files/location_text.h"

#include "files/file_read.h"
#include "files/location_keys.h"
#include "files/safe_write.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zentrova {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Sentence(std::string text) {
    return Capitalised(std::move(text)) + ".";
}

} // namespace

std::variant<Location, std::string> ParseLocationText(std::string_view text,
                                                      std::string_view what) {
    // The bound applies to the whole text before the byte order mark is removed, so a text exactly
    // at the bound plus a mark is refused.
    if (text.size() > kMaxLocationTextBytes)
        return Sentence("the " + std::string(what) + " is larger than " +
                        std::to_string(kMaxLocationTextBytes) + " bytes");
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    Location location;
    // One entry per key, in LocationKeys() order: the line where the key was first taken, or 0
    // while it is unseen. Line numbers start at 1, so 0 never clashes with a real line.
    std::vector<long> firstLine(LocationKeys().size(), 0);
    long lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without '\n' takes the rest of the text, and a text ending in '\n' gives no
        // extra empty line. The '\r' of a CRLF end stays in the line until the trimming below
        // drops it.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const auto prefix = [lineNumber] { return "Line " + std::to_string(lineNumber); };
        if (line.find('\0') != std::string_view::npos)
            return prefix() + " holds binary data: this is not a location text.";
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const LocationKey* key = FindLocationKey(TrimLocationText(line.substr(0, colon)));
        if (key == nullptr)
            continue;
        const std::string_view value = TrimLocationText(line.substr(colon + 1));
        const ValueCheck check = CheckLocationValue(*key, value);
        if (check.verdict == ValueCheck::Verdict::Bad)
            return prefix() + ": " + check.problem + ".";
        // An ignored value does not count as an appearance, so the same key may still be given on
        // a later line.
        if (check.verdict == ValueCheck::Verdict::Ignored)
            continue;
        // The index is the key's position in LocationKeys(), which relies on FindLocationKey
        // returning a pointer into that same span.
        long& first = firstLine[static_cast<std::size_t>(key - LocationKeys().data())];
        if (first != 0)
            return prefix() + ": " + std::string(key->name) +
                   " appears a second time (first on line " + std::to_string(first) + ").";
        first = lineNumber;
        location.*(key->member) = std::string(value);
    }
    // Required keys are checked in LocationKeys() order, so only the first missing one is named.
    for (const LocationKey& key : LocationKeys()) {
        if (key.required && (location.*(key.member)).empty())
            return "The " + std::string(what) + " has no " + std::string(key.name) + ".";
    }
    return location;
}

std::string LocationProblem(const Location& location) {
    for (const LocationKey& key : LocationKeys()) {
        const std::string& value = location.*(key.member);
        if (value.empty() && !key.required)
            continue;
        if (value.empty())
            return "The location has no " + std::string(key.name) + ".";
        // The value is trimmed here as FormatLocationText trims it before writing.
        const ValueCheck check = CheckLocationValue(key, TrimLocationText(value));
        if (check.verdict == ValueCheck::Verdict::Bad)
            return Sentence(check.problem);
        // An ignored value with text in it would be written but dropped on reading, so the
        // location would not read back. A value of only spaces is simply not written.
        if (check.verdict == ValueCheck::Verdict::Ignored && !TrimLocationText(value).empty())
            return "The " + std::string(key.name) + " value is not a name the program knows.";
    }
    return "";
}

std::string FormatLocationText(const Location& location, std::string_view newline) {
    std::string text;
    for (const LocationKey& key : LocationKeys()) {
        const std::string_view value = TrimLocationText(location.*(key.member));
        // Empty values are left out, and ParseLocationText reads a missing key back as empty.
        if (value.empty())
            continue;
        text += key.name;
        text += ": ";
        text += value;
        text += newline;
    }
    return text;
}

std::variant<Location, std::string> ReadLocationFile(const std::string& path) {
    auto read = ReadRegularFile(path, kMaxLocationTextBytes, true);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        switch (failure->kind) {
        case ReadFailure::Kind::NotRegular:
            return "not a location file: " + failure->reason;
        case ReadFailure::Kind::TooLarge:
            return "the file is larger than " + std::to_string(kMaxLocationTextBytes) +
                   " bytes, more than a location text holds";
        default:
            return "cannot read the file: " + failure->reason;
        }
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return ParseLocationText(text);
}

std::string WriteLocationFile(const std::string& path, const Location& location) {
    // Checked first, so nothing is written for a location that would not read back.
    const std::string problem = LocationProblem(location);
    if (!problem.empty())
        return problem;
    const std::string text = FormatLocationText(location, "\r\n");
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteFileComplete(path, std::span<const std::uint8_t>(data, text.size()));
}

} // namespace zentrova

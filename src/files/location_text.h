#pragma once
// Location text (.kfr): "Key: value" lines that carry a view between sessions and programs.

#include "files/location.h"

#include <string>
#include <string_view>
#include <variant>

namespace zentrova {

// Reads a location text: lines end in LF or CRLF, a UTF-8 byte order mark is skipped, and each
// line "Key: value" sets the key (names compared without case, spaces around key and value
// trimmed). Lines without a colon, unknown keys, empty optional values and choice values that
// name nothing of ours are ignored. Refused, with a message ending in ".":
// - a text over kMaxLocationTextBytes: "The location text is larger than 1048576 bytes.";
// - a line with a zero byte: "Line 4 holds binary data: this is not a location text.";
// - a known key given twice: "Line 7: Zoom appears a second time (first on line 3).";
// - a bad value: "Line 3: the Zoom value is not a valid number (character 2)." (see
//   CheckLocationValue for the other reasons);
// - a missing Re, Im or Zoom, in that order: "The location text has no Zoom.".
// `what` names the text in the last and first messages ("location text", "pasted text").
std::variant<Location, std::string> ParseLocationText(std::string_view text,
                                                      std::string_view what = "location text");

// "" when a location text written from `location` reads back as the same location (the values
// as they are, trimmed); otherwise why not, as "The Re value is not a valid number (character
// 3).", "The location has no Zoom." or "The Colors value is not a name the program knows.".
std::string LocationProblem(const Location& location);

// One "Key: value" line for every present key, in the order of LocationKeys(), each value
// trimmed, each line ended by `newline`.
std::string FormatLocationText(const Location& location, std::string_view newline = "\n");

// Reads a location file through the bounded reader; the location or a message: "cannot read
// the file: <system's words>", "not a location file: <reason>", "the file is larger than
// 1048576 bytes, more than a location text holds", or ParseLocationText's message.
std::variant<Location, std::string> ReadLocationFile(const std::string& path);

// Writes the location with CRLF line ends, complete or not at all. Returns "" on success,
// LocationProblem's message for a location that would not read back, or the system's reason.
std::string WriteLocationFile(const std::string& path, const Location& location);

} // namespace zentrova

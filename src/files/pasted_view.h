#pragma once
// A view pasted from the clipboard, in the forms people post it.

#include "files/location.h"

#include <string>
#include <string_view>
#include <variant>

namespace zentrova {

// Reads clipboard text as a view, in the first form that fits:
// 1. a location text: two or more lines "Key: value" with a key of ours (ParseLocationText,
//    its messages naming the "pasted text": "Line 3: the Zoom value is ... .");
// 2. keys on one line: "Re: -0.75 Im: 0.1 Zoom: 1E+5" ("=" may stand for ":", commas and
//    semicolons may separate the pairs; Iterations, Width, Height, AspectRatio and Bailout
//    are taken too);
// 3. bare numbers "re, im, zoom" or "re im zoom", optionally followed by the iteration limit,
//    separated by commas and/or spaces, tabs or line breaks.
// No-break spaces count as spaces and the minus sign U+2212 as "-", as web pages write them.
// Every value is checked as a location file's is. Messages:
//   "The pasted text is empty."
//   "The pasted text is larger than 1048576 bytes."
//   "The pasted text has no Zoom." (likewise Re, Im; the first missing one is named)
//   "The pasted Im value is not a valid number (character 3)." (any CheckLocationValue reason)
//   "The pasted text gives Re a second time."
//   "The pasted text has more than four numbers: re, im, zoom and iterations were expected."
std::variant<Location, std::string> ParsePastedView(std::string_view text);

} // namespace zentrova

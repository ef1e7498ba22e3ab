#pragma once
// Gradient files of our own, and loading a palette from either kind of file.
//
// A gradient file is text, LF or CRLF lines: the first line "Zentrova gradient", then lines
// "Key: value" with the keys Gradient (required), Density, DensityMode, Offset and
// InteriorColour, their values as colouring_text.h reads them. A missing key keeps the value
// of the colouring the file is read over; unknown keys are ignored; a repeated key: the last wins.

#include "colors/gradient.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace zentrova {

inline constexpr std::string_view kGradientFileHeader = "Zentrova gradient";
inline constexpr std::string_view kGradientFileExtension = ".zgr";
inline constexpr std::size_t kMaxGradientFileBytes = 256 * 1024;

// The text of a gradient file for the colouring (every key written).
std::string FormatGradientFile(const Colouring& colouring);

// The colouring a gradient file's text gives over `base`, or a sentence saying what is wrong
// (with the line number for a bad value).
std::variant<Colouring, std::string> ParseGradientFile(std::string_view text,
                                                       const Colouring& base);

// Writes the colouring's gradient file complete or not at all; "" or the reason it failed.
std::string WriteGradientFile(const std::string& path, const Colouring& colouring);

// Reads a palette for `base`: a name ending in ".map" (any letter case) is a .map palette, which
// replaces only the gradient; any other file is a gradient file. The colouring, or a sentence.
std::variant<Colouring, std::string> LoadPaletteFile(const std::string& path,
                                                     const Colouring& base);

} // namespace zentrova

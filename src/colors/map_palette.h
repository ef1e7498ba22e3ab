#pragma once
// .map palettes: 256 lines "R G B" (0..255 each, anything after the third number ignored).

#include "colors/gradient.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace zentrova {

inline constexpr std::size_t kMapPaletteColours = 256;
// A .map file longer than this is refused before it is parsed.
inline constexpr std::size_t kMaxMapPaletteBytes = 64 * 1024;

// The palette as a gradient of 256 equally spaced stops (colour k at k / 256), or a sentence
// saying what is wrong. Lines holding only spaces are skipped; a line that does not start with
// three numbers 0..255, fewer or more than 256 colours, and longer files are refused.
std::variant<Gradient, std::string> ParseMapPalette(std::span<const std::uint8_t> bytes);

} // namespace zentrova

#pragma once
// Building the colour table of a drawing from a scheme name and the iteration limit.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zentrova {

// The fifteen scheme names, in the order they are compared and listed.
inline constexpr std::array<std::string_view, 15> kColorSchemes = {"Standard",
                                                                   "Binary",
                                                                   "Smoothness",
                                                                   "Deep Sea",
                                                                   "Leaps",
                                                                   "Grey and Pink",
                                                                   "Logarithmic Leaps",
                                                                   "Sunset",
                                                                   "Black'n'White",
                                                                   "Rainbow",
                                                                   "All Colors",
                                                                   "Plasma",
                                                                   "Laser",
                                                                   "Watercolour",
                                                                   "Amber"};

// Shown by the shell when the name matches no scheme.
inline constexpr std::string_view kUnknownSchemeMessage =
    "Color type not identificated. I'll use Standard colors.";

struct ColorTable {
    std::vector<std::uint32_t> entries; // maxIter + 1 colours 0x00BBGGRR, index = escape count
    bool schemeKnown = true;            // false: the name matched nothing and Standard was built
};

// Entries 0..maxIter for the named scheme (exact byte comparison); maxIter is 20..16000, or up
// to 100,000,000 for Deep Zoom, built by the same rules. Entry maxIter is black, for "Laser"
// 0x0040FFFF. The schemes are described in docs/colors.md.
ColorTable BuildColorTable(std::string_view scheme, std::int32_t maxIter);

} // namespace zentrova

#pragma once
// PNG pictures beside the program's bitmaps: which paths name one, and a check that a PNG file
// is whole before a loader trusts it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zentrova {

// True when the path ends in ".png" (any case): a picture written or read as PNG. Every other
// path is a Windows bitmap, as it has always been.
bool IsPngPath(std::string_view path);

// "" when the bytes are a PNG file whose every chunk is present with a good checksum, from the
// header (IHDR first, at most kMaxBitmapSide pixels a side) to IEND; otherwise the reason.
std::string CheckPngBytes(std::span<const std::uint8_t> bytes);

} // namespace zentrova

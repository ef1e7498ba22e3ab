#pragma once
// Checks that the bytes of a BMP file hold every pixel row their header promises before a
// loader trusts them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zentrova {

// The largest side of a picture the program shows, and the most bytes a bitmap of such a
// picture can take (32 bits a pixel, with room for the largest headers and a colour table).
constexpr int kMaxBitmapSide = 2000;
constexpr std::size_t kMaxBitmapBytes = std::size_t(kMaxBitmapSide) * kMaxBitmapSide * 4 + 65536;

// "" when the bytes are an uncompressed Windows bitmap of at most kMaxBitmapSide pixels a side
// whose pixel rows are all present; otherwise the reason. All sizes are computed in checked
// 64-bit arithmetic, so no header can wrap them.
std::string CheckBmpBytes(std::span<const std::uint8_t> bytes);

} // namespace zentrova

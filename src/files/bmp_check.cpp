/*
 * Validates a bitmap's headers against its byte span, returning the first failing reason, or ""
 * once the signature, header size, dimensions, depth, compression and pixel offset pass and every
 * pixel row lies within the bytes.
 */
#include "files/bmp_check.h"

#include <cstdint>

namespace zentrova {

namespace {

// Reads little-endian whatever the host's byte order; the caller keeps p through p + 3 inside the
// span.
std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitfields = 3;
constexpr std::size_t kFileHeader = 14;

bool KnownDepth(std::uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

std::string CheckBmpBytes(std::span<const std::uint8_t> bytes) {
    // 26 bytes reach the height field; bitCount and compression, at bytes 28 to 33, are read only
    // after the next test proves at least 54 bytes.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        return "not a Windows bitmap";
    const std::uint32_t offBits = Le32(&bytes[10]);
    const std::uint32_t infoSize = Le32(&bytes[14]);
    if (infoSize < 40 || infoSize > 124 || bytes.size() < kFileHeader + infoSize)
        return "an unsupported bitmap header";
    // Widths and heights as signed 32-bit values, widened before any arithmetic.
    const std::int64_t width = static_cast<std::int32_t>(Le32(&bytes[18]));
    const std::int64_t height = static_cast<std::int32_t>(Le32(&bytes[22]));
    const std::uint16_t bitCount = Le16(&bytes[28]);
    const std::uint32_t compression = Le32(&bytes[30]);
    if (width <= 0 || height == 0)
        return "a bitmap without pixels";
    // A negative height is accepted and its magnitude used as the row count; the widening keeps
    // that negation defined.
    const std::int64_t rows = height < 0 ? -height : height;
    if (width > kMaxBitmapSide || rows > kMaxBitmapSide)
        return "a bitmap larger than " + std::to_string(kMaxBitmapSide) + " x " +
               std::to_string(kMaxBitmapSide) + " pixels";
    if (!KnownDepth(bitCount))
        return "an unsupported colour depth of " + std::to_string(bitCount) + " bits";
    if (compression != kRgb && compression != kBitfields)
        return "a compressed bitmap";
    if (offBits < kFileHeader + infoSize)
        return "an unsupported bitmap header";
    // Both factors are at most 2000 x 32 and 2000: no 64-bit product can wrap.
    const std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t needed = std::uint64_t(offBits) + stride * std::uint64_t(rows);
    if (bytes.size() < needed)
        return "the bitmap is truncated";
    return "";
}

} // namespace zentrova

/*
 * Recognises PNG paths by their ending, and checks PNG bytes chunk by chunk before they are
 * decoded. CheckPngBytes walks from the signature through each chunk's length, type, data and
 * checksum, verifying every CRC. It requires IHDR first, with a size within kMaxBitmapSide, and
 * stops at IEND, which must come after at least one IDAT.
 */
#include "files/png_check.h"

#include "files/bmp_check.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zentrova {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Reads four bytes as a big-endian unsigned number, the byte order PNG uses for lengths, sizes and
// checksums.
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

// The CRC-32 of ISO 3309 that every PNG chunk carries over its type and data.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    // Built once, on the first call, with one entry for each byte value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace

bool IsPngPath(std::string_view path) {
    // Example: "a.PNG" is accepted, "png" is too short, and ".png" alone is accepted.
    if (path.size() < 4)
        return false;
    const std::string_view end = path.substr(path.size() - 4);
    return end[0] == '.' && std::tolower(static_cast<unsigned char>(end[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(end[2])) == 'n' &&
           std::tolower(static_cast<unsigned char>(end[3])) == 'g';
}

std::string CheckPngBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return "not a PNG file";
    std::size_t at = kSignature.size();
    bool first = true;
    bool pixels = false;
    while (true) {
        // Besides its data, a chunk takes 12 bytes (length, type and checksum). Fewer than 12 left
        // means IEND never came.
        if (bytes.size() - at < 12)
            return "the file ends before its last chunk";
        const std::uint64_t length = Be32(&bytes[at]);
        // The length is compared with what remains after the 12 fixed bytes, not added to at, so a
        // length near 2^32 cannot wrap around.
        if (length > bytes.size() - at - 12)
            return "the file ends inside a chunk";
        // The checksum covers the 4 type bytes and the data but not the length. It sits right
        // after them, at at + 8 + length.
        const std::span<const std::uint8_t> typeAndData = bytes.subspan(at + 4, 4 + length);
        const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
        if (Crc32(typeAndData) != Be32(&bytes[at + 8 + length]))
            return "the checksum of chunk " + type + " is wrong";
        if (first) {
            if (type != "IHDR" || length != 13)
                return "the header chunk does not come first";
            // Width and height are the first two four-byte fields of IHDR's data, which follows
            // the 4 type bytes.
            const std::uint32_t width = Be32(&typeAndData[4]);
            const std::uint32_t height = Be32(&typeAndData[8]);
            if (width == 0 || height == 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
                return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; at most " + std::to_string(kMaxBitmapSide) +
                       " a side can be shown";
            first = false;
        }
        pixels |= type == "IDAT";
        // Example: at 8, with IHDR's length 13, the next chunk starts at 8 + 12 + 13 = 33. Each
        // step advances at least 12 bytes, so the loop ends.
        at += 12 + length;
        // Bytes after IEND are not examined.
        if (type == "IEND")
            return pixels ? "" : "the file holds no pixels";
    }
}

} // namespace zentrova

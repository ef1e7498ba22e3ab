// The checks a picture file passes before a loader trusts it. For every file a check accepts,
// a plain reader that trusts the header reads what it promises: every pixel row of a bitmap,
// every chunk of a PNG up to its end. The sanitizer catches any read past the bytes. And a file
// cut one byte short of what it promises is refused.

#include "files/bmp_check.h"
#include "files/png_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace zentrova;

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

volatile std::uint32_t g_sink; // keeps the trusting readers' reads

// Reads every pixel row the header names and returns where the last one ends.
std::size_t ReadBitmapRows(std::span<const std::uint8_t> bytes) {
    const std::uint32_t offBits = Le32(&bytes[10]);
    const std::int32_t width = static_cast<std::int32_t>(Le32(&bytes[18]));
    const std::int32_t height = static_cast<std::int32_t>(Le32(&bytes[22]));
    const std::uint16_t bits = static_cast<std::uint16_t>(bytes[28] | bytes[29] << 8);
    if (width < 1 || width > kMaxBitmapSide || height == 0 || height < -kMaxBitmapSide ||
        height > kMaxBitmapSide)
        Fail("a bitmap accepted with a size beyond what the program shows");
    const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::uint32_t sum = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint8_t* line = bytes.data() + offBits + row * stride;
        sum += line[0] + line[stride - 1];
    }
    g_sink = sum;
    return offBits + rows * stride;
}

// Walks the chunks from the header to IEND and returns where IEND ends.
std::size_t ReadPngChunks(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    bool first = true;
    while (true) {
        const std::size_t length = Be32(&bytes[at]);
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        if (first) {
            const std::uint32_t width = Be32(&bytes[at + 8]);
            const std::uint32_t height = Be32(&bytes[at + 12]);
            if (type != "IHDR" || width < 1 || height < 1 || width > kMaxBitmapSide ||
                height > kMaxBitmapSide)
                Fail("a PNG accepted without a header of a size the program shows");
            first = false;
        }
        g_sink = Be32(&bytes[at + 8 + length]); // the checksum, after the data
        at += 12 + length;
        if (type == "IEND")
            return at;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (CheckBmpBytes(bytes).empty()) {
        const std::size_t end = ReadBitmapRows(bytes);
        if (CheckBmpBytes(bytes.first(end - 1)).empty())
            Fail("a bitmap one byte short of its last row accepted");
    }
    if (CheckPngBytes(bytes).empty()) {
        const std::size_t end = ReadPngChunks(bytes);
        if (CheckPngBytes(bytes.first(end - 1)).empty())
            Fail("a PNG one byte short of its end chunk accepted");
    }
    return 0;
}

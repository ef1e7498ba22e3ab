/*
 * Tests CheckPngBytes and IsPngPath against PNG files built here byte by byte. SlowCrc computes
 * CRC-32. Chunk wraps a type and its data into a length-prefixed, checksummed chunk. Header builds
 * an IHDR chunk, and Png puts the eight-byte signature in front of a list of chunks. The first
 * test compares Chunk with a fixed end chunk before the table test depends on the builders, and
 * the table test expects an empty reason for a good file and otherwise a reason that starts with
 * the given text.
 */
#include "files/png_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zentrova;
using Bytes = std::vector<std::uint8_t>;

// CRC-32 bit by bit, as the PNG specification's sample code computes it.
std::uint32_t SlowCrc(const Bytes& bytes) {
    // Starts from all ones and inverts at the end, as CRC-32 requires. The mask 0u - (c & 1u) is
    // all ones when the low bit is set and zero otherwise, so the polynomial is folded in only on
    // a set bit.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Appends v most significant byte first, the big-endian order PNG uses for lengths and checksums.
void Put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

// The PNG checksum covers the type and the data but not the length, so it is computed over typed
// alone.
Bytes Chunk(const std::string& type, const Bytes& data) {
    Bytes out;
    Put32(out, std::uint32_t(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    Put32(out, SlowCrc(typed));
    return out;
}

Bytes Header(std::uint32_t width, std::uint32_t height) {
    Bytes data;
    Put32(data, width);
    Put32(data, height);
    data.insert(data.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    return Chunk("IHDR", data);
}

Bytes Png(std::initializer_list<Bytes> chunks) {
    // The PNG signature; the bitmap and empty cases show that anything without it is refused as
    // not a PNG file.
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const Bytes& c : chunks)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

TEST(PngCheck, TheEndChunkHasItsWellKnownChecksum) {
    EXPECT_EQ(Chunk("IEND", {}), (Bytes{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngCheck, AcceptsOnlyWholePngFilesOfPicturesTheProgramShows) {
    const Bytes idat = Chunk("IDAT", {1, 2, 3, 4, 5});
    const Bytes iend = Chunk("IEND", {});
    const Bytes good = Png({Header(3, 2), Chunk("pHYs", Bytes(9, 0)), idat, idat, iend});
    Bytes badSum = good;
    // Offset 8 skips the signature and 25 skips the IHDR chunk (8 bytes of length and type, 13 of
    // data, 4 of checksum). Then 21 skips the pHYs chunk with its 9 data bytes, and 10 lands on
    // the third data byte of the first IDAT after its 8 bytes of length and type.
    badSum[8 + 25 + 21 + 10] ^= 1; // a data byte of the first IDAT
    // Among the cases, the cut at 50 bytes falls inside pHYs, which spans bytes 33 to 53. The cut
    // of 5 bytes drops the end chunk's checksum and the last letter of its type. 2000 x 2000 is
    // accepted while a width of 2001 is refused.
    const struct {
        const char* what;
        Bytes bytes;
        std::string reason; // the start of it; "" for a good file
    } cases[] = {
        {"good", good, ""},
        {"largest", Png({Header(2000, 2000), idat, iend}), ""},
        {"cut in the end chunk", Bytes(good.begin(), good.end() - 5), "the file ends"},
        {"cut inside a chunk", Bytes(good.begin(), good.begin() + 50), "the file ends inside"},
        {"no end chunk", Png({Header(3, 2), idat}), "the file ends before its last chunk"},
        {"bad checksum", badSum, "the checksum of chunk IDAT is wrong"},
        {"header not first", Png({idat, Header(3, 2), iend}), "the header chunk"},
        {"too wide", Png({Header(2001, 10), idat, iend}), "the picture is 2001 x 10 pixels"},
        {"empty picture", Png({Header(0, 10), idat, iend}), "the picture is 0 x 10 pixels"},
        {"no pixels", Png({Header(3, 2), iend}), "the file holds no pixels"},
        {"a bitmap", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}, "not a PNG file"},
        {"empty", Bytes{}, "not a PNG file"},
    };
    for (const auto& c : cases) {
        const std::string reason = CheckPngBytes(c.bytes);
        // Only the start of a failure reason is compared, so the rest may carry details; a good
        // file must give exactly the empty string.
        if (c.reason.empty())
            EXPECT_EQ(reason, "") << c.what;
        else
            EXPECT_EQ(reason.substr(0, c.reason.size()), c.reason) << c.what << ": " << reason;
    }
}

// A path names a PNG only when it ends in .png in any letter case; the bare name .png counts,
// while .apng, .pn or a name without the dot does not.
TEST(PngCheck, OnlyAPngExtensionNamesAPng) {
    const std::pair<const char*, bool> cases[] = {
        {"view.png", true},  {"/a/VIEW.PNG", true},   {".png", true},     {"view.Png", true},
        {"view.bmp", false}, {"view.png.bmp", false}, {"png", false},     {"view.pn", false},
        {"", false},         {"view.apng", false},    {"viewpng", false},
    };
    for (const auto& [path, png] : cases)
        EXPECT_EQ(IsPngPath(path), png) << path;
}

} // namespace

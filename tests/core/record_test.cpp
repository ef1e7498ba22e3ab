/*
 * Tests FractalRecord, a fixed-size block of bytes read by FromBytes and written by ToBytes, and
 * RenderStateText. Each text is stored as a length byte followed by up to 255 characters. The
 * tests pin the file offsets of fields, the round trip of arbitrary bytes, how Assign cuts long
 * texts and leaves old bytes behind, and that OverwritePrefix touches only the bytes it is given.
 */
#include "model/fractal_record.h"
#include "model/render_state.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using zentrova::FractalRecord;

// Fills every byte of the fixed-size block from a seeded generator, so each seed gives the same
// block on every run.
FractalRecord::Bytes RandomBytes(unsigned seed) {
    std::mt19937 gen(seed);
    FractalRecord::Bytes bytes;
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(gen());
    return bytes;
}

TEST(Record, AnyBlockDecodesAndWritesBackByteForByte) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const auto bytes = RandomBytes(seed);
        // Random bytes need not form sensible fields; the round trip must still give back every
        // byte.
        const FractalRecord record = FractalRecord::FromBytes(bytes);
        EXPECT_EQ(record.ToBytes(), bytes);
    }
}

TEST(Record, FieldsSitAtTheirFileOffsets) {
    FractalRecord record{};
    record.Magnitudo.Assign("0.4");
    record.State = 5;
    record.Reserved2[0] = 0xAB;
    record.ImageFile.Assign("None");
    const auto bytes = record.ToBytes();
    // Byte 512 holds the length of Magnitudo's text, here 3 for "0.4", and its characters follow
    // from 513.
    EXPECT_EQ(bytes[512], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[513]), 3), "0.4");
    EXPECT_EQ(bytes[3072], 5);
    EXPECT_EQ(bytes[3585], 0xAB);
    // ImageFile's length byte sits at 4097, here 4 for "None", and its text starts at 4098.
    EXPECT_EQ(bytes[4097], 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4098]), 4), "None");
}

TEST(Record, AssignKeepsAtMost255CharactersAndLeavesStaleBytes) {
    FractalRecord record{};
    record.RealPart.Assign(std::string(300, 'x'));
    EXPECT_EQ(record.RealPart.length, 255);
    EXPECT_EQ(record.RealPart.Str(), std::string(255, 'x'));
    // RealPart spans bytes 0 to 255, its length byte and 255 characters, so the cut text ends just
    // before byte 256.
    EXPECT_EQ(record.ToBytes()[256], 0); // the next field is untouched

    record.RealPart.Assign("-0.75");
    EXPECT_EQ(record.RealPart.Str(), "-0.75");
    // The bytes after the new end keep what the longer text left there.
    const auto bytes = record.ToBytes();
    // "-0.75" fills bytes 1 to 5, so bytes 6 up to 255 still hold the x's of the 300-character
    // text that was cut to 255.
    EXPECT_EQ(bytes[6], 'x');
    EXPECT_EQ(bytes[255], 'x');

    record.RealPart.Assign(std::string(255, 'y'));
    EXPECT_EQ(record.RealPart.length, 255);
}

TEST(Record, ShortPrefixReplacesOnlyItsBytes) {
    FractalRecord record{};
    record.RealPart.Assign("-0.75");
    record.ImaginaryPart.Assign("0");
    const auto file = RandomBytes(7);
    // Only the first 100 bytes are replaced; ImaginaryPart lies after them and keeps its "0".
    record.OverwritePrefix(std::span<const std::uint8_t>(file.data(), 100));
    const auto bytes = record.ToBytes();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(bytes[i], file[i]);
    EXPECT_EQ(record.ImaginaryPart.Str(), "0");
}

TEST(RenderState, TextsForTheSixCodesAndNoneAbove) {
    const char* texts[] = {"On Course", "Paused", "Stopped", "Done", "None", "Saved"};
    for (std::uint8_t code = 0; code < 6; ++code)
        EXPECT_EQ(zentrova::RenderStateText(code), texts[code]);
    // Codes above 5 give an empty optional rather than some text.
    EXPECT_FALSE(zentrova::RenderStateText(6).has_value());
    EXPECT_FALSE(zentrova::RenderStateText(255).has_value());
}

} // namespace

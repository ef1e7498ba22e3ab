#pragma once
// The 4353-byte parameter record: the main window's state and the whole content of a parameter
// file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zentrova {

// A length byte followed by 255 character bytes; bytes after the text keep what was there.
struct ShortString {
    static constexpr std::size_t kCapacity = 255;

    std::uint8_t length = 0;
    std::array<char, kCapacity> chars{};

    // Keeps the first 255 bytes of text; the bytes after the new end are left as they were.
    void Assign(std::string_view text);
    std::string Str() const { return std::string(chars.data(), length); }
    bool operator==(std::string_view text) const {
        return std::string_view(chars.data(), length) == text;
    }
};
static_assert(sizeof(ShortString) == 256);

struct FractalRecord {
    static constexpr std::size_t kSize = 4353;

    ShortString RealPart;
    ShortString ImaginaryPart;
    ShortString Magnitudo;
    ShortString Iteractions;
    ShortString Optimization;
    ShortString Colors;
    ShortString Width;
    ShortString Height;
    ShortString AspectRatio;
    ShortString Bailout;
    ShortString Priority;
    ShortString Crono;
    std::uint8_t State = 0;
    std::array<std::uint8_t, 256> Reserved1{};
    ShortString DefaultName;
    std::array<std::uint8_t, 256> Reserved2{};
    ShortString Creator;
    ShortString ImageFile;

    using Bytes = std::array<std::uint8_t, kSize>;

    // The record as the block a parameter file holds, and back; any 4353 bytes decode.
    Bytes ToBytes() const;
    static FractalRecord FromBytes(std::span<const std::uint8_t, kSize> bytes);
    // Replaces the first bytes.size() bytes (at most 4353) of the record, leaving the rest.
    void OverwritePrefix(std::span<const std::uint8_t> bytes);
};

static_assert(sizeof(FractalRecord) == FractalRecord::kSize, "the record has no padding");
static_assert(offsetof(FractalRecord, RealPart) == 0);
static_assert(offsetof(FractalRecord, ImaginaryPart) == 256);
static_assert(offsetof(FractalRecord, Magnitudo) == 512);
static_assert(offsetof(FractalRecord, Iteractions) == 768);
static_assert(offsetof(FractalRecord, Optimization) == 1024);
static_assert(offsetof(FractalRecord, Colors) == 1280);
static_assert(offsetof(FractalRecord, Width) == 1536);
static_assert(offsetof(FractalRecord, Height) == 1792);
static_assert(offsetof(FractalRecord, AspectRatio) == 2048);
static_assert(offsetof(FractalRecord, Bailout) == 2304);
static_assert(offsetof(FractalRecord, Priority) == 2560);
static_assert(offsetof(FractalRecord, Crono) == 2816);
static_assert(offsetof(FractalRecord, State) == 3072);
static_assert(offsetof(FractalRecord, Reserved1) == 3073);
static_assert(offsetof(FractalRecord, DefaultName) == 3329);
static_assert(offsetof(FractalRecord, Reserved2) == 3585);
static_assert(offsetof(FractalRecord, Creator) == 3841);
static_assert(offsetof(FractalRecord, ImageFile) == 4097);

} // namespace zentrova

/*
 * Moves the record to and from its file block by raw byte copies. These copies are exact because
 * the asserts here and the header's layout asserts leave no padding and nothing beyond plain
 * bytes.
 */
#include "model/fractal_record.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace zentrova {

static_assert(std::is_standard_layout_v<FractalRecord> &&
              std::is_trivially_copyable_v<FractalRecord>);

void ShortString::Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity);
    std::memcpy(chars.data(), text.data(), n);
    length = static_cast<std::uint8_t>(n);
}

FractalRecord::Bytes FractalRecord::ToBytes() const {
    Bytes bytes;
    std::memcpy(bytes.data(), this, kSize);
    return bytes;
}

FractalRecord FractalRecord::FromBytes(std::span<const std::uint8_t, kSize> bytes) {
    FractalRecord record;
    std::memcpy(&record, bytes.data(), kSize);
    return record;
}

// A 300-byte span, say, replaces RealPart and the first 44 bytes of ImaginaryPart.
void FractalRecord::OverwritePrefix(std::span<const std::uint8_t> bytes) {
    std::memcpy(this, bytes.data(), std::min(bytes.size(), kSize));
}

} // namespace zentrova

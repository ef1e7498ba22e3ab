#include "files/bmp_check.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zentrova {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitfields = 3;

} // namespace

std::string CheckBmpFile(const std::string& path) {
    std::error_code ec;
    const auto length = std::filesystem::file_size(path, ec);
    if (ec)
        return ec.message();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::strerror(errno);
    std::array<std::uint8_t, 54> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() < 26 || head[0] != 'B' || head[1] != 'M')
        return "not a Windows bitmap";
    const std::uint32_t offBits = Le32(&head[10]);
    const std::uint32_t infoSize = Le32(&head[14]);
    if (infoSize < 40 || in.gcount() < 54)
        return "an unsupported bitmap header";
    const std::int32_t width = static_cast<std::int32_t>(Le32(&head[18]));
    const std::int32_t height = static_cast<std::int32_t>(Le32(&head[22]));
    const std::uint16_t bitCount = Le16(&head[28]);
    const std::uint32_t compression = Le32(&head[30]);
    if (width <= 0 || height == 0 || bitCount == 0)
        return "a bitmap without pixels";
    if (compression != kRgb && compression != kBitfields)
        return "a compressed bitmap";
    const std::uint64_t stride = (std::uint64_t(width) * bitCount + 31) / 32 * 4;
    const std::uint64_t needed =
        std::uint64_t(offBits) + stride * std::uint64_t(std::abs(std::int64_t(height)));
    if (length < needed)
        return "the bitmap is truncated";
    return "";
}

} // namespace zentrova

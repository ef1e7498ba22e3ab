#include "files/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zentrova {

namespace {

std::string Reason() {
    return std::strerror(errno);
}

} // namespace

std::variant<FractalRecord, std::string> ReadRecordFile(const std::string& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot open the file: " + Reason();
    FractalRecord::Bytes bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto got = in.gcount();
    if (in.bad())
        return "cannot read the file: " + Reason();
    if (got < static_cast<std::streamsize>(bytes.size()))
        return "the file holds " + std::to_string(got) + " bytes, a parameter file holds " +
               std::to_string(FractalRecord::kSize);
    return FractalRecord::FromBytes(bytes);
}

std::string WriteRecordFile(const std::string& path, const FractalRecord& record) {
    const std::filesystem::path target(path);
    if (std::filesystem::is_directory(target))
        return "it is a folder";
    std::filesystem::path temp = target;
    temp += ".zentrova-tmp";
    errno = 0;
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out)
        return Reason();
    const auto bytes = record.ToBytes();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const std::string writeReason = written ? "" : Reason();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        const std::string reason = written ? Reason() : writeReason;
        std::remove(temp.c_str());
        return reason;
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::remove(temp.c_str());
        return ec.message();
    }
    return "";
}

} // namespace zentrova

/*
 * Reads and writes parameter files as one fixed-size FractalRecord, through the bounded reader and
 * the complete writer.
 */
#include "files/record_file.h"

#include "files/file_read.h"
#include "files/safe_write.h"

namespace zentrova {

std::variant<FractalRecord, std::string> ReadRecordFile(const std::string& path) {
    auto read = ReadRegularFile(path, FractalRecord::kSize, false);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        if (failure->kind == ReadFailure::Kind::NotRegular)
            return "not a parameter file: " + failure->reason;
        return "cannot read the file: " + failure->reason;
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    // A shorter file is refused, with both sizes given in the message.
    if (bytes.size() < FractalRecord::kSize)
        return "the file holds " + std::to_string(bytes.size()) +
               " bytes, a parameter file holds " + std::to_string(FractalRecord::kSize);
    FractalRecord::Bytes record{};
    // The record is built from exactly the first kSize bytes.
    std::copy(bytes.begin(), bytes.begin() + FractalRecord::kSize, record.begin());
    return FractalRecord::FromBytes(record);
}

std::string WriteRecordFile(const std::string& path, const FractalRecord& record) {
    const auto bytes = record.ToBytes();
    // The writer's reason, or "" on success, is returned unchanged.
    return WriteFileComplete(path, bytes);
}

} // namespace zentrova

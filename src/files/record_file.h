#pragma once
// Parameter files: exactly one record of 4353 bytes, without header.

#include "model/fractal_record.h"

#include <string>
#include <variant>

namespace zentrova {

// The record read from the first 4353 bytes of a file, or the reason it could not be read
// (a missing or unreadable file, or one shorter than a record).
std::variant<FractalRecord, std::string> ReadRecordFile(const std::string& path);

// Writes the record as one block; an existing file is replaced only once the new one is
// complete (written beside it, then renamed into place). Returns the reason on failure, else "".
std::string WriteRecordFile(const std::string& path, const FractalRecord& record);

} // namespace zentrova

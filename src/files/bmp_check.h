#pragma once
// Checks that a BMP file holds every byte its header promises before a loader trusts it.

#include <string>

namespace zentrova {

// "" when the file is a Windows bitmap whose pixel rows are all present; otherwise the reason.
std::string CheckBmpFile(const std::string& path);

} // namespace zentrova

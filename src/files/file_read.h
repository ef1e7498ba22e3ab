#pragma once
// Reading a file named by a user or by a parameter file: regular files only, bounded, and
// never with a read that can block.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zentrova {

struct ReadFailure {
    enum class Kind {
        Missing,    // nothing by that name (or a folder on the way is missing)
        NotRegular, // a folder, pipe, device or socket
        TooLarge,   // more bytes than the caller accepts
        Unreadable, // it exists but cannot be opened or read
    };
    Kind kind = Kind::Unreadable;
    std::string reason; // the system's words, or what is wrong with the file
};

// The first `limit` bytes of a regular file, or all of it when `whole` and it is no longer
// than `limit` (longer is TooLarge). Pipes, devices, folders and sockets are refused before
// anything is read from them; the file is opened without waiting for a writer.
std::variant<std::vector<std::uint8_t>, ReadFailure> ReadRegularFile(const std::string& path,
                                                                     std::size_t limit, bool whole);

// Both names stand for one existing file (the same device and inode, links followed): a
// program must not write its output over its own input. False when either is missing.
bool SameFile(const std::string& a, const std::string& b);

} // namespace zentrova

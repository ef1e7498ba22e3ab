#pragma once
// Writing a file completely or not at all: every file the program writes goes through here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>

namespace zentrova {

// The system calls a complete write needs; tests replace them to fail on demand. Each returns
// what its POSIX namesake returns and leaves the reason in errno.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

// Writes `bytes` to a new file beside `path` (same folder), checks every write, syncs and
// closes it, and only then renames it over `path`. On any failure the temporary file is
// removed, an existing file at `path` is left as it was, and the result is the system's reason
// ("No space left on device"); "" on success. A folder or other non-regular file at `path` is
// refused. The new file gets the permissions of the file it replaces, or 0666 less the umask.
std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes,
                              FileOps& ops);
std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace zentrova

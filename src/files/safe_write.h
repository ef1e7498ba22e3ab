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

// A file being written beside its target, which replaces the target only when committed; for
// writers that produce their bytes in steps (or through a library that writes to a path or a
// descriptor). Dropped without a commit, the partial file is removed and the target stays.
class CompleteFile {
public:
    // Creates the temporary file beside `path`; check Error() before writing.
    CompleteFile(const std::string& path, FileOps& ops);
    explicit CompleteFile(const std::string& path);
    ~CompleteFile();
    CompleteFile(const CompleteFile&) = delete;
    CompleteFile& operator=(const CompleteFile&) = delete;

    // The first failure's reason, "" while all went well.
    const std::string& Error() const { return m_error; }
    // The temporary file: its path and its open descriptor (-1 after a failure or a commit).
    const std::string& TemporaryPath() const { return m_temp; }
    int Descriptor() const { return m_fd; }
    // Appends the bytes at the descriptor's position, all of them or the failure's reason.
    std::string Write(std::span<const std::uint8_t> bytes);
    // Syncs and closes the temporary file and renames it over the target; "" or the reason.
    // After a failure (here or earlier) the temporary file is gone and the target unchanged.
    std::string Commit();
    // Gives up: removes the temporary file; the target stays as it was.
    void Abort();

private:
    std::string Fail(int error, bool open);
    // Marks the writing as over: a signal no longer removes the temporary file.
    void Forget();

    FileOps& m_ops;
    FileOps m_ownOps;
    std::string m_path;
    std::string m_temp;
    int m_fd = -1;
    int m_slot = -1;
    bool m_replacing = false;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    std::string m_error;
    bool m_done = false;
};

// Writes `bytes` to a new file beside `path` (same folder), checks every write, syncs and
// closes it, and only then renames it over `path`. On any failure the temporary file is
// removed, an existing file at `path` is left as it was, and the result is the system's reason
// ("No space left on device"); "" on success. A folder or other non-regular file at `path` is
// refused, and so is a file this user may not write (the system's reason, as the shell's ">"
// gives it; root may write over a read-only file, as with ">"). A symbolic link is followed:
// the file it ends at is replaced and the link stays. A file with other hard links is replaced
// under this name alone: its other names keep the old content. The new file gets the owner and
// permissions of the file it replaces (the owner where the system allows), or 0666 less the
// umask. The temporary's name says whose it is (TemporaryFileName); one left by a process that
// is gone is removed by the next write to the same target, and SIGINT, SIGTERM and SIGHUP
// remove the temporaries being written before the process ends.
std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes,
                              FileOps& ops);
std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace zentrova

#include "files/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrova {

int FileOps::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileOps::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileOps::Sync(int fd) {
    return ::fsync(fd);
}
int FileOps::Close(int fd) {
    return ::close(fd);
}
int FileOps::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileOps::Unlink(const char* path) {
    return ::unlink(path);
}

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// The permissions a new file would get from the process's umask.
mode_t DefaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A name for the temporary file in the target's folder, unlikely to be taken.
std::string TemporaryName(const std::filesystem::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx~",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    std::filesystem::path temp = target.parent_path();
    temp /= "." + target.filename().string() + suffix;
    return temp.string();
}

} // namespace

std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes,
                              FileOps& ops) {
    const std::filesystem::path target(path);
    if (target.filename().empty())
        return Reason(EISDIR);
    mode_t mode = DefaultMode();
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return Reason(EISDIR);
        if (!S_ISREG(existing.st_mode))
            return "it is not a regular file";
        mode = existing.st_mode & 07777;
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TemporaryName(target);
        fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return Reason(errno);
    }
    if (fd < 0)
        return Reason(EEXIST);

    // Any failure from here on removes the temporary file and keeps the old one.
    auto fail = [&](int error, bool open) {
        if (open)
            ops.Close(fd);
        ops.Unlink(temp.c_str());
        return Reason(error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno, true);
        }
        if (n == 0)
            return fail(EIO, true);
        done += static_cast<std::size_t>(n);
    }
    // A delayed write error (a full disk on a network or buffered file system) shows here.
    if (ops.Sync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno, true);
    if (ops.Close(fd) != 0)
        return fail(errno, false);
    // The permissions asked for at creation are cut by the umask; give the replaced file's back.
    ::chmod(temp.c_str(), mode);
    if (ops.Rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno, false);
    return "";
}

std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileOps ops;
    return WriteFileComplete(path, bytes, ops);
}

} // namespace zentrova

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
    std::string name = ".";
    name.append(target.filename().string());
    name.append(suffix);
    std::filesystem::path temp = target.parent_path();
    temp /= name;
    return temp.string();
}

} // namespace

CompleteFile::CompleteFile(const std::string& path) : CompleteFile(path, m_ownOps) {}

CompleteFile::CompleteFile(const std::string& path, FileOps& ops) : m_ops(ops), m_path(path) {
    const std::filesystem::path target(path);
    if (target.filename().empty()) {
        m_error = Reason(EISDIR);
        return;
    }
    m_mode = DefaultMode();
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            m_error = Reason(EISDIR);
            return;
        }
        if (!S_ISREG(existing.st_mode)) {
            m_error = "it is not a regular file";
            return;
        }
        m_mode = existing.st_mode & 07777;
    }
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temp = TemporaryName(target);
        m_fd = m_ops.Open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_mode);
        if (m_fd < 0 && errno != EEXIST) {
            m_error = Reason(errno);
            m_temp.clear();
            return;
        }
    }
    if (m_fd < 0) {
        m_error = Reason(EEXIST);
        m_temp.clear();
    }
}

CompleteFile::~CompleteFile() {
    if (!m_done)
        Abort();
}

std::string CompleteFile::Fail(int error, bool open) {
    if (open && m_fd >= 0)
        m_ops.Close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        m_ops.Unlink(m_temp.c_str());
    m_done = true;
    m_error = Reason(error);
    return m_error;
}

void CompleteFile::Abort() {
    if (m_done)
        return;
    if (m_fd >= 0)
        m_ops.Close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        m_ops.Unlink(m_temp.c_str());
    m_done = true;
    if (m_error.empty())
        m_error = "the writing was abandoned";
}

std::string CompleteFile::Write(std::span<const std::uint8_t> bytes) {
    if (!m_error.empty())
        return m_error;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = m_ops.Write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno, true);
        }
        if (n == 0)
            return Fail(EIO, true);
        done += static_cast<std::size_t>(n);
    }
    return "";
}

std::string CompleteFile::Commit() {
    if (!m_error.empty()) {
        Abort();
        return m_error;
    }
    // A delayed write error (a full disk on a network or buffered file system) shows here.
    if (m_ops.Sync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(errno, true);
    const int fd = m_fd;
    m_fd = -1;
    if (m_ops.Close(fd) != 0)
        return Fail(errno, false);
    // The permissions asked for at creation are cut by the umask; give the replaced file's back.
    ::chmod(m_temp.c_str(), m_mode);
    if (m_ops.Rename(m_temp.c_str(), m_path.c_str()) != 0)
        return Fail(errno, false);
    m_done = true;
    return "";
}

std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes,
                              FileOps& ops) {
    CompleteFile file(path, ops);
    if (const std::string reason = file.Write(bytes); !reason.empty())
        return reason;
    return file.Commit();
}

std::string WriteFileComplete(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileOps ops;
    return WriteFileComplete(path, bytes, ops);
}

} // namespace zentrova

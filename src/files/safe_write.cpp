#include "files/safe_write.h"

#include "files/temp_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// The file a name stands for: symbolic links followed to the file they end at, which need not
// exist yet (as the shell's ">" would create it). "" with `error` set for a loop of links.
std::string FollowLinks(std::string path, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return "";
        }
        link.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (link.front() == '/' || slash == std::string::npos)
            path = link;
        else
            path = path.substr(0, slash + 1) + link;
    }
    error = ELOOP;
    return "";
}

// A random number for a temporary's name; each thread draws from its own generator.
unsigned long long RandomNumber() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    return random();
}

} // namespace

CompleteFile::CompleteFile(const std::string& path) : CompleteFile(path, m_ownOps) {}

CompleteFile::CompleteFile(const std::string& path, FileOps& ops) : m_ops(ops) {
    int error = 0;
    m_path = FollowLinks(path, error);
    if (m_path.empty()) {
        m_error = Reason(error ? error : ENOENT);
        return;
    }
    const std::size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : m_path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        m_error = Reason(EISDIR);
        return;
    }
    struct stat existing {};
    if (::stat(m_path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            m_error = Reason(EISDIR);
            return;
        }
        if (!S_ISREG(existing.st_mode)) {
            m_error = "it is not a regular file";
            return;
        }
        // The file is replaced only where it could be written in place: the system's own
        // check of its mode, owner and access lists, as ">" makes it (the file is not changed).
        const int probe = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe < 0) {
            m_error = Reason(errno);
            return;
        }
        ::close(probe);
        m_replacing = true;
        m_mode = existing.st_mode & 07777;
        m_owner = existing.st_uid;
        m_group = existing.st_gid;
    }
    const std::string searched = folder.empty() ? "." : folder;
    long nameMax = ::pathconf(searched.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = 255;
    RemoveStaleTemporaries(searched, name, nameMax);
    // Owner-only while it is written; the replaced file's permissions are given at the commit,
    // and a new file gets 0666 less the umask from the system.
    const mode_t mode = m_replacing ? 0600 : 0666;
    // The name is registered before the file is made, so that a signal arriving as it appears
    // removes it too (removing a name not yet made does nothing).
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temp = folder + TemporaryFileName(name, ::getpid(), RandomNumber(), nameMax);
        m_slot = RegisterTemporary(m_temp);
        m_fd = m_ops.Open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0)
            break;
        const int openError = errno;
        // Someone else's file of that name is not ours to remove.
        UnregisterTemporary(m_slot);
        m_slot = -1;
        if (openError != EEXIST) {
            m_error = Reason(openError);
            m_temp.clear();
            return;
        }
    }
    if (m_fd < 0) {
        m_error = Reason(EEXIST);
        m_temp.clear();
        return;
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
    Forget();
    m_error = Reason(error);
    return m_error;
}

void CompleteFile::Forget() {
    UnregisterTemporary(m_slot);
    m_slot = -1;
    m_done = true;
}

void CompleteFile::Abort() {
    if (m_done)
        return;
    if (m_fd >= 0)
        m_ops.Close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        m_ops.Unlink(m_temp.c_str());
    Forget();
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
    if (m_replacing) {
        // The replaced file's owner where the system lets this user give it (a change of owner
        // clears set-id bits, so the permissions come after), then its permissions.
        if (::fchown(m_fd, m_owner, m_group) != 0 && ::fchown(m_fd, uid_t(-1), m_group) != 0) {
            // Kept by this user: as the file's writer, they may own its replacement.
        }
        ::fchmod(m_fd, m_mode);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (m_ops.Close(fd) != 0)
        return Fail(errno, false);
    if (m_ops.Rename(m_temp.c_str(), m_path.c_str()) != 0)
        return Fail(errno, false);
    Forget();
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

#include "files/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrova {

namespace {

ReadFailure Failure(int error) {
    const bool missing = error == ENOENT || error == ENOTDIR;
    return {missing ? ReadFailure::Kind::Missing : ReadFailure::Kind::Unreadable,
            std::strerror(error)};
}

// Closes the descriptor when the read ends, whichever way.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::variant<std::vector<std::uint8_t>, ReadFailure>
ReadRegularFile(const std::string& path, std::size_t limit, bool whole) {
    // Non-blocking, so that opening a pipe does not wait for a writer; a regular file's reads
    // are not affected by the flag.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return Failure(errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return Failure(errno);
    if (!S_ISREG(info.st_mode))
        return ReadFailure{ReadFailure::Kind::NotRegular,
                           S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file"};
    if (whole && static_cast<std::uint64_t>(info.st_size) > limit)
        return ReadFailure{ReadFailure::Kind::TooLarge, "it holds " + std::to_string(info.st_size) +
                                                            " bytes, more than the " +
                                                            std::to_string(limit) + " accepted"};

    // One byte more than accepted shows a file that grew after fstat.
    const std::size_t want = whole ? limit + 1 : limit;
    std::vector<std::uint8_t> bytes(std::min<std::uint64_t>(want, info.st_size + 1));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failure(errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got == bytes.size() && bytes.size() < want)
            bytes.resize(std::min(want, bytes.size() * 2)); // the file grew: keep reading
    }
    if (whole && got > limit)
        return ReadFailure{ReadFailure::Kind::TooLarge,
                           "it holds more than the " + std::to_string(limit) + " bytes accepted"};
    bytes.resize(got);
    return bytes;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace zentrova

/*
 * Names the temporary files a write leaves beside its target, recognises them again, removes stale
 * ones, and removes registered ones when a terminating signal arrives. TemporaryFileName and
 * TemporaryOwner both build TemporaryPrefix with the same nameMax, so a name made by one is parsed
 * by the other. RegisterTemporary installs the handlers once and fills the shared g_slots table,
 * which RemoveTemporariesAndGoOn reads; UnregisterTemporary empties a slot again.
 */
#include "files/temp_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrova {

namespace {

constexpr const char* kSuffix = ".zentrova~";
// Bytes of a temporary's name besides the target's: two dots, the hash, the widest pid and
// random number with their dashes, and the suffix.
constexpr long kReserved = 2 + 8 + 1 + 10 + 1 + 8 + 10;

// FNV-1a over the name's bytes.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// "." + the cut name + "." + hash + "-": what every temporary of `name` begins with.
std::string TemporaryPrefix(const std::string& name, long nameMax) {
    // With nameMax 255 and kReserved 40, the name keeps at most 215 bytes; a nameMax of 40 or less
    // still keeps one byte.
    const long room = nameMax > kReserved ? nameMax - kReserved : 1;
    char hash[16];
    // The hash covers the whole name, not the cut part; ".%08x-" always gives ten characters.
    std::snprintf(hash, sizeof hash, ".%08x-", static_cast<unsigned>(NameHash(name)));
    std::string prefix(1, '.');
    prefix.append(name, 0, static_cast<std::size_t>(room));
    prefix.append(hash);
    return prefix;
}

// Slots of the temporaries being written, read by the signal handler: 0 free, 1 being filled
// in, 2 holding a path to remove.
constexpr int kSlots = 32;
constexpr std::size_t kPathBytes = 4096;
struct Slot {
    std::atomic<int> state{0};
    char path[kPathBytes];
};
// A slot moves from 0 to 1 by compare-exchange, so two threads never claim the same one. It
// reaches 2 only after the path is copied, so the handler never reads a half-written path.
Slot g_slots[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[3];

extern "C" void RemoveTemporariesAndGoOn(int signal, siginfo_t* info, void* context) {
    // unlink and a forwarded handler may change errno, which the interrupted code may be about to
    // read.
    const int savedErrno = errno;
    for (Slot& slot : g_slots)
        if (slot.state.load() == 2)
            ::unlink(slot.path);
    for (int i = 0; i < 3; ++i) {
        if (kSignals[i] != signal)
            continue;
        const struct sigaction& previous = g_previous[i];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
        } else {
            // Ends the process as the signal would have: delivered again once this returns.
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        }
    }
    errno = savedErrno;
}

void InstallHandlers() {
    for (int i = 0; i < 3; ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        // Stored before our handler is installed, so the handler finds it once it can run.
        g_previous[i] = current;
        struct sigaction ours {};
        ours.sa_sigaction = RemoveTemporariesAndGoOn;
        ours.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&ours.sa_mask);
        ::sigaction(kSignals[i], &ours, nullptr);
    }
}

} // namespace

std::string TemporaryFileName(const std::string& name, pid_t pid, unsigned long long random,
                              long nameMax) {
    char tail[48];
    // Only the low 32 bits of random are written, as exactly eight hex digits.
    std::snprintf(tail, sizeof tail, "%ld-%08llx%s", static_cast<long>(pid), random & 0xFFFFFFFFull,
                  kSuffix);
    return TemporaryPrefix(name, nameMax) + tail;
}

pid_t TemporaryOwner(const std::string& entry, const std::string& name, long nameMax) {
    const std::string prefix = TemporaryPrefix(name, nameMax);
    const std::size_t suffixSize = std::strlen(kSuffix);
    if (entry.size() < prefix.size() + suffixSize + 3 || entry.compare(0, prefix.size(), prefix) ||
        entry.compare(entry.size() - suffixSize, suffixSize, kSuffix))
        return -1;
    const std::string middle =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffixSize);
    const std::size_t dash = middle.find('-');
    // With middle "1234-000001ff", dash is 4 and 13 - 4 is 9: the dash plus eight characters. An
    // empty pid or one over ten digits is refused.
    if (dash == 0 || dash == std::string::npos || dash > 10 || middle.size() - dash != 9)
        return -1;
    long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (middle[i] < '0' || middle[i] > '9')
            return -1;
        pid = pid * 10 + (middle[i] - '0');
    }
    // Zero and negative pids are refused, since kill would aim them at process groups.
    return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : -1;
}

int RemoveStaleTemporaries(const std::string& folder, const std::string& name, long nameMax) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        // "." and ".." fail the prefix test. A kill that fails with anything but ESRCH, such as
        // EPERM, counts as a running writer.
        const pid_t owner = TemporaryOwner(entry->d_name, name, nameMax);
        // A writer that still runs (this process included) keeps its file.
        if (owner < 0 || owner == self || ::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat info {};
        // Not following links, and requiring a regular file owned by the effective user, limits
        // removal to this user's own files.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

int RegisterTemporary(const std::string& path) {
    static std::once_flag once;
    // The handlers are installed before any slot can hold a path, even when this registration then
    // fails.
    std::call_once(once, InstallHandlers);
    if (path.size() >= kPathBytes)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = 0;
        if (!g_slots[i].state.compare_exchange_strong(expected, 1))
            continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(2);
        return i;
    }
    return -1;
}

void UnregisterTemporary(int slot) {
    // An out-of-range slot, such as the -1 of a failed registration, is ignored.
    if (slot >= 0 && slot < kSlots)
        g_slots[slot].state.store(0);
}

} // namespace zentrova

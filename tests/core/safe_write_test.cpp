// Complete writes against the world around them: signals, killed writers, protected files,
// links, long and non-UTF-8 names, and writers on several threads.

#include "files/file_read.h"
#include "files/safe_write.h"
#include "files/temp_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace zentrova;
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

class SafeWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-safe-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    static void Put(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes Get(const std::string& path) {
        const auto read = ReadRegularFile(path, 1 << 20, true);
        return std::holds_alternative<Bytes>(read) ? std::get<Bytes>(read) : Bytes{'?'};
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

const Bytes kOld{'o', 'l', 'd'};
const Bytes kNew(4000, 'n');

// A child process that starts writing `path` through a CompleteFile and waits to be killed;
// its pid once the temporary exists.
pid_t StartStoppedWriter(const std::string& path) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        CompleteFile file(path);
        const bool written = file.Error().empty() && file.Write(kNew).empty();
        const char answer = written ? 'w' : 'f';
        if (::write(ready[1], &answer, 1) != 1 || !written)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    const bool ok = ::read(ready[0], &answer, 1) == 1 && answer == 'w';
    ::close(ready[0]);
    if (!ok && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// The wait status of `body` run in a child process (its result is the exit code).
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = -1;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST_F(SafeWriteTest, ASignalThatEndsTheWriterRemovesItsTemporary) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string target = Path("film.mp4");
        Put(target, kOld);
        const pid_t writer = StartStoppedWriter(target);
        ASSERT_GT(writer, 0);
        EXPECT_EQ(Entries().size(), 2u) << "the temporary exists while the writer runs";
        ASSERT_EQ(::kill(writer, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // The process still ends as the signal asks.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(Entries(), std::vector<std::string>{"film.mp4"}) << signal;
        EXPECT_EQ(Get(target), kOld) << signal;
    }
}

// A signal that arrives the moment the temporary appears, before its writer has gone on, still
// removes it: the writer knows the name before the file is made.
TEST_F(SafeWriteTest, ASignalAsTheTemporaryAppearsRemovesIt) {
    struct SignalOnOpen : FileOps {
        int Open(const char* path, int flags, mode_t mode) override {
            const int fd = FileOps::Open(path, flags, mode);
            ::raise(SIGTERM);
            return fd;
        }
    };
    const std::string target = Path("film.mp4");
    Put(target, kOld);
    const int status = InChild([&] {
        SignalOnOpen ops;
        CompleteFile file(target, ops);
        return 0;
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(Entries(), std::vector<std::string>{"film.mp4"});
    EXPECT_EQ(Get(target), kOld);
}

TEST_F(SafeWriteTest, TheNextWriteRemovesTheTemporaryOfAKilledWriter) {
    const std::string target = Path("view.bmp");
    Put(target, kOld);
    const pid_t writer = StartStoppedWriter(target);
    ASSERT_GT(writer, 0);
    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
    ASSERT_EQ(Entries().size(), 2u) << "SIGKILL cannot be caught: the temporary stays";
    // A temporary of a process that still runs (init) and one of another target stay.
    const std::string alive = TemporaryFileName("view.bmp", 1, 7, 255);
    const std::string other = TemporaryFileName("other.bmp", writer, 7, 255);
    Put(Path(alive), kOld);
    Put(Path(other), kOld);

    ASSERT_EQ(WriteFileComplete(target, kNew), "");
    EXPECT_EQ(Get(target), kNew);
    std::vector<std::string> expected{alive, other, "view.bmp"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST(TemporaryNames, SayWhoseTheyAreAndFitTheFolder) {
    const std::string longest(255, 'a');
    std::string sibling = longest;
    sibling.back() = 'b';
    const std::string name = TemporaryFileName(longest, 4321, 0xabcdef12, 255);
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.front(), '.');
    EXPECT_NE(name.find("-4321-"), std::string::npos) << name;
    EXPECT_EQ(TemporaryOwner(name, longest, 255), 4321);
    // Names that begin alike up to the cut are still told apart.
    EXPECT_EQ(TemporaryOwner(name, sibling, 255), -1);
    EXPECT_EQ(TemporaryOwner(TemporaryFileName("a.mnd", 99, 1, 255), "a.mnd", 255), 99);
    for (const std::string other : {"a.mnd", ".a.mnd", "x.zentrova~", ""})
        EXPECT_EQ(TemporaryOwner(other, "a.mnd", 255), -1) << other;
}

TEST_F(SafeWriteTest, NamesUpToTheFoldersLimitAreWritten) {
    for (const std::size_t length : {240u, 241u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'x') + ".bmp";
        EXPECT_EQ(WriteFileComplete(Path(name), kNew), "") << length;
        EXPECT_EQ(Get(Path(name)), kNew) << length;
    }
    EXPECT_EQ(Entries().size(), 4u);
}

TEST_F(SafeWriteTest, ANameIsBytesNotText) {
    const std::string name = "caf\xE9.mnd"; // Latin-1, not valid UTF-8
    ASSERT_EQ(WriteFileComplete(Path(name), kNew), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
    EXPECT_EQ(Get(Path(name)), kNew);
}

TEST_F(SafeWriteTest, ASymbolicLinkIsWrittenThrough) {
    fs::create_directories(m_dir / "real");
    Put(Path("real/view.mnd"), kOld);
    fs::create_symlink("real/view.mnd", m_dir / "link.mnd");
    fs::create_symlink("link.mnd", m_dir / "link2.mnd"); // a link to a link
    fs::create_symlink("real/new.mnd", m_dir / "dangling.mnd");
    for (const char* link : {"link.mnd", "link2.mnd", "dangling.mnd"})
        ASSERT_EQ(WriteFileComplete(Path(link), kNew), "") << link;
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.mnd"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "link2.mnd"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.mnd"));
    EXPECT_EQ(Get(Path("real/view.mnd")), kNew);
    EXPECT_EQ(Get(Path("real/new.mnd")), kNew);
    // A loop of links is refused with the system's words.
    fs::create_symlink("loop2", m_dir / "loop1");
    fs::create_symlink("loop1", m_dir / "loop2");
    EXPECT_EQ(WriteFileComplete(Path("loop1"), kNew), "Too many levels of symbolic links");
}

TEST_F(SafeWriteTest, AHardLinkedFileIsReplacedUnderTheWrittenNameAlone) {
    Put(Path("a.mnd"), kOld);
    fs::create_hard_link(m_dir / "a.mnd", m_dir / "b.mnd");
    ASSERT_EQ(WriteFileComplete(Path("a.mnd"), kNew), "");
    EXPECT_EQ(Get(Path("a.mnd")), kNew);
    EXPECT_EQ(Get(Path("b.mnd")), kOld);
}

// A read-only file, and a file of another user, are refused to a user who may not write them,
// as the shell's ">" refuses them; as root the check runs in a child that becomes "nobody".
TEST_F(SafeWriteTest, AFileTheUserMayNotWriteIsRefusedWithTheSystemsWords) {
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    fs::permissions(m_dir, fs::perms::all); // anyone may create files here
    Put(Path("read-only.mnd"), kOld);
    fs::permissions(Path("read-only.mnd"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Put(Path("theirs.mnd"), kOld);
    ASSERT_EQ(::chmod(Path("theirs.mnd").c_str(), 0644), 0);
    if (root) {
        ASSERT_EQ(::chown(Path("theirs.mnd").c_str(), 0, 0), 0);
    }
    for (const char* name : {"read-only.mnd", "theirs.mnd"}) {
        if (!root && std::string(name) == "theirs.mnd")
            continue; // this user owns every file it can make
        const std::string path = Path(name);
        const int status = InChild([&] {
            if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
                return 3;
            return WriteFileComplete(path, kNew) == "Permission denied" ? 0 : 1;
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name;
        EXPECT_EQ(Get(path), kOld) << name;
    }
    EXPECT_EQ(Entries().size(), 2u) << "no temporary left";
    if (root) {
        // Root writes over a read-only file, as ">" does, and keeps its permissions and owner.
        ASSERT_EQ(::chown(Path("read-only.mnd").c_str(), nobody, nobody), 0);
        ASSERT_EQ(WriteFileComplete(Path("read-only.mnd"), kNew), "");
        struct stat info {};
        ASSERT_EQ(::stat(Path("read-only.mnd").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        EXPECT_EQ(info.st_uid, nobody);
        EXPECT_EQ(info.st_gid, nobody);
    }
}

TEST_F(SafeWriteTest, ANewFileTakesTheUmaskAndTheUmaskStays) {
    const mode_t before = ::umask(027);
    ASSERT_EQ(WriteFileComplete(Path("new.bmp"), kNew), "");
    const mode_t after = ::umask(before);
    EXPECT_EQ(after, 027u);
    struct stat info {};
    ASSERT_EQ(::stat(Path("new.bmp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Writers on several threads at once each get their own temporary (ThreadSanitizer watches
// the names being drawn).
TEST_F(SafeWriteTest, WritersOnSeveralThreadsDoNotMeet) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t, &failures] {
            for (int i = 0; i < 25; ++i) {
                std::string name = std::to_string(t);
                name.append(".bmp");
                const std::string path = Path(name);
                if (!WriteFileComplete(path, kNew).empty())
                    ++failures[std::size_t(t)];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
    EXPECT_EQ(Entries().size(), 4u);
}

} // namespace

/*
 * Exercises the file layer: record files, the bitmap check, bounded reads of regular files,
 * all-or-nothing writes through a temporary file, film names and file identity. FilesTest gives
 * each test an empty directory of its own and deletes it afterwards. FailingOps plugs into
 * WriteFileComplete in place of the real file operations and sets an errno at one chosen step.
 * Most write tests then check two things: the old target is still byte-for-byte intact, and the
 * directory holds only the target.
 */
#include "files/bmp_check.h"
#include "files/file_names.h"
#include "files/file_read.h"
#include "files/record_file.h"
#include "files/safe_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace zentrova;
namespace fs = std::filesystem;

// Tests that count directory entries rely on this directory starting empty and holding nothing but
// their own files.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs of the binary, and different tests,
        // from sharing a directory.
        m_dir = fs::temp_directory_path() /
                ("zentrova-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // Write permission is restored first because remove_all cannot delete entries of a
        // directory a test left read-only.
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete on the next line.
    void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    fs::path m_dir;
};

// Filling RealPart with a long string before the short one means the byte comparison also covers
// whatever bytes the second Assign leaves behind, as does the set Reserved1 byte.
TEST_F(FilesTest, RecordRoundTripIsByteForByte) {
    FractalRecord record{};
    record.RealPart.Assign(std::string(200, 'z'));
    record.RealPart.Assign("-0.75");
    record.State = 5;
    record.Reserved1[10] = 7;
    const std::string path = Path("view.mnd");
    ASSERT_EQ(WriteRecordFile(path, record), "");
    EXPECT_EQ(fs::file_size(path), FractalRecord::kSize);
    const auto read = ReadRecordFile(path);
    ASSERT_TRUE(std::holds_alternative<FractalRecord>(read));
    EXPECT_EQ(std::get<FractalRecord>(read).ToBytes(), record.ToBytes());
    // A single entry means the temporary used for the write was renamed or removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()),
              1); // no temp left
}

// The 100 bytes of 0xEE after the record must be ignored, since only the leading record is
// decoded.
TEST_F(FilesTest, LongerFileUsesItsFirstRecord) {
    FractalRecord record{};
    record.Colors.Assign("Laser");
    auto bytes = record.ToBytes();
    std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    file.resize(file.size() + 100, 0xEE);
    WriteBytes(Path("long.mnd"), file);
    const auto read = ReadRecordFile(Path("long.mnd"));
    ASSERT_TRUE(std::holds_alternative<FractalRecord>(read));
    EXPECT_EQ(std::get<FractalRecord>(read).Colors.Str(), "Laser");
}

// A file too short to hold a record, a missing path and a directory must each give a non-empty
// message, not a record.
TEST_F(FilesTest, MissingOrShortFilesAreReported) {
    WriteBytes(Path("short.mnd"), std::vector<std::uint8_t>(100, 'a'));
    for (const std::string& path : {Path("short.mnd"), Path("missing.mnd"), m_dir.string()}) {
        const auto read = ReadRecordFile(path);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << path;
        EXPECT_FALSE(std::get<std::string>(read).empty());
    }
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileWhole) {
    FractalRecord old{};
    old.RealPart.Assign("old");
    const std::string path = Path("keep.mnd");
    ASSERT_EQ(WriteRecordFile(path, old), "");
    // Root ignores directory permission bits, so the read-only case runs only for other users.
    if (::geteuid() != 0) {
        // Read and search without write: no entry, such as a temporary file, can be created or
        // renamed in the directory.
        fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
        FractalRecord fresh{};
        EXPECT_NE(WriteRecordFile(path, fresh), "");
        fs::permissions(m_dir, fs::perms::owner_all);
    }
    // A parent folder that does not exist, then a target that is itself a directory.
    EXPECT_NE(WriteRecordFile(Path("no-such-folder/x.mnd"), old), "");
    EXPECT_NE(WriteRecordFile(m_dir.string(), old), "");
    // After every failed write the first record still reads back unchanged.
    EXPECT_EQ(std::get<FractalRecord>(ReadRecordFile(path)).RealPart.Str(), "old");
}

// A 24-bit uncompressed bitmap of width x height with `cut` bytes missing at the end.
std::vector<std::uint8_t> Bitmap24(int width, int height, int cut) {
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, and (15 + 3) / 4 * 4 =
    // 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header plus the 40-byte info header; for 5 x 3 the total
    // is 54 + 16 * 3 = 102.
    const int size = 54 + stride * height;
    std::vector<std::uint8_t> b(size, 0x80);
    // Fields are stored little-endian, lowest byte first.
    auto put32 = [&b](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    // One plane and 24 bits per pixel as 16-bit fields; compression 0 is uncompressed.
    b[26] = 1;
    b[27] = 0;
    b[28] = 24;
    b[29] = 0;
    put32(30, 0);
    put32(34, stride * height);
    // The cut comes after the size field is written, so the header claims more bytes than the file
    // holds.
    b.resize(size - cut);
    return b;
}

// A header with the given fields and `size` bytes in all (the pixels are not filled in).
std::vector<std::uint8_t> BitmapHeader(std::uint32_t width, std::uint32_t height,
                                       std::uint16_t bits, std::size_t size) {
    // A valid 1 x 1 header is reused; only the size, dimensions and depth change, and the pixel
    // area is whatever size leaves.
    auto b = Bitmap24(1, 1, 0);
    b.resize(size, 0x80);
    auto put32 = [&b](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(18, width);
    put32(22, height);
    b[28] = static_cast<std::uint8_t>(bits);
    b[29] = static_cast<std::uint8_t>(bits >> 8);
    return b;
}

TEST(BitmapCheck, AcceptsOnlyCompleteBitmapsOfPicturesTheProgramShows) {
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Top-down height -2 with width 4 at 24 bits needs 2 rows of 12 bytes; width 2001 needs 6003
    // bytes padded to 6004, one past the 2000-pixel limit the largest case shows.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool good;
    } cases[] = {
        {"whole", Bitmap24(5, 3, 0), true},
        {"longer than needed",
         [] {
             auto b = Bitmap24(5, 3, 0);
             // Nine surplus bytes after the pixel data are still accepted.
             b.resize(b.size() + 9);
             return b;
         }(),
         true},
        {"top-down rows", BitmapHeader(4, std::uint32_t(-2), 24, 54 + 2 * 12), true},
        {"largest picture", BitmapHeader(2000, 2000, 32, 54 + 2000 * 2000 * 4), true},
        {"one byte short", Bitmap24(5, 3, 1), false},
        {"png named bmp", png, false},
        {"empty", {}, false},
        // Sizes whose product wraps in 32 bits (or in a careless 64-bit one) to a small number.
        {"wrapping header", BitmapHeader(1u << 30, 0x80000000u, 64, 54), false},
        {"huge width", BitmapHeader(0x7FFFFFFF, 1, 32, 54), false},
        {"wider than shown", BitmapHeader(2001, 1, 24, 54 + 6004), false},
        {"taller than shown", BitmapHeader(1, std::uint32_t(-2001), 24, 54 + 4 * 2001), false},
        {"no pixels", BitmapHeader(0, 5, 24, 54), false},
        {"odd depth", BitmapHeader(4, 4, 7, 54 + 64), false},
    };
    // The returned message is printed when a case goes the wrong way; an accepted bitmap gives an
    // empty one.
    for (const Case& c : cases)
        EXPECT_EQ(CheckBmpBytes(c.bytes).empty(), c.good)
            << c.what << ": " << CheckBmpBytes(c.bytes);
}

TEST_F(FilesTest, ReadsOnlyRegularFilesAndNeverBlocks) {
    WriteBytes(Path("five"), {1, 2, 3, 4, 5});
    // The FIFO has no writer, so opening it for reading in blocking mode would wait forever.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    using Kind = ReadFailure::Kind;
    // With no failure the read must succeed with size bytes: limit 3 on a five-byte file without
    // whole gives 3, while limit 4 with whole is TooLarge.
    struct Case {
        std::string path;
        std::size_t limit;
        bool whole;
        std::optional<Kind> failure; // none: the bytes are read
        std::size_t size;
    } cases[] = {
        {Path("five"), 5, true, std::nullopt, 5},
        {Path("five"), 3, false, std::nullopt, 3},
        {Path("five"), 4, true, Kind::TooLarge, 0},
        {Path("missing"), 5, true, Kind::Missing, 0},
        {Path("missing/below"), 5, true, Kind::Missing, 0},
        // A pipe with no writer would block a plain open or read until someone writes.
        {Path("pipe"), 5, true, Kind::NotRegular, 0},
        {m_dir.string(), 5, true, Kind::NotRegular, 0},
        // A device that never ends costs nothing.
        {"/dev/zero", 5, true, Kind::NotRegular, 0},
    };
    for (const Case& c : cases) {
        const auto read = ReadRegularFile(c.path, c.limit, c.whole);
        if (c.failure) {
            ASSERT_TRUE(std::holds_alternative<ReadFailure>(read)) << c.path;
            EXPECT_EQ(std::get<ReadFailure>(read).kind, *c.failure) << c.path;
            // Every failure must carry a readable reason as well as its kind.
            EXPECT_FALSE(std::get<ReadFailure>(read).reason.empty());
        } else {
            ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(read)) << c.path;
            EXPECT_EQ(std::get<std::vector<std::uint8_t>>(read).size(), c.size) << c.path;
        }
    }
    // A record file that is a pipe is refused at once too.
    EXPECT_TRUE(std::holds_alternative<std::string>(ReadRecordFile(Path("pipe"))));
}

// File operations that fail with `error` at the named step, after doing nothing.
class FailingOps : public FileOps {
public:
    // ShortWrites is not one failing call but a sequence of partial writes ending in an error.
    enum class Step { Open, Write, ShortWrites, Sync, Close, Rename };
    FailingOps(Step step, int error) : m_step(step), m_error(error) {}
    // Failing before the real open means no file is ever created at this step.
    int Open(const char* path, int flags, mode_t mode) override {
        return Fail(Step::Open) ? -1 : FileOps::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (m_step == Step::ShortWrites) // one byte at a time, then a full disk after three
            return ++m_writes > 3 ? (errno = m_error, -1) : FileOps::Write(fd, data, 1);
        return Fail(Step::Write) ? -1 : FileOps::Write(fd, data, size);
    }
    int Sync(int fd) override { return Fail(Step::Sync) ? -1 : FileOps::Sync(fd); }
    int Close(int fd) override {
        // The descriptor is really closed before the failure is reported, so no descriptor stays
        // open while the caller still sees an error.
        const int result = FileOps::Close(fd);
        return Fail(Step::Close) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fail(Step::Rename) ? -1 : FileOps::Rename(from, to);
    }

private:
    // Only the configured step sets errno and fails; every other call passes through to the real
    // FileOps.
    bool Fail(Step step) {
        if (step != m_step)
            return false;
        errno = m_error;
        return true;
    }
    Step m_step;
    int m_error;
    // Counts Write calls, used only in ShortWrites mode.
    int m_writes = 0;
};

TEST_F(FilesTest, AFailedWriteAtAnyStepKeepsTheOldFileAndGivesTheReason) {
    using Step = FailingOps::Step;
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    const std::vector<std::uint8_t> fresh(10000, 'n');
    for (const Step step :
         {Step::Open, Step::Write, Step::ShortWrites, Step::Sync, Step::Close, Step::Rename}) {
        const std::string path = Path("keep.bmp");
        // The old bytes are rewritten each round so every step starts from the same target.
        WriteBytes(path, old);
        FailingOps ops(step, ENOSPC);
        // The reason is the system text for ENOSPC, so each step must keep the errno set by the
        // failing call.
        EXPECT_EQ(WriteFileComplete(path, fresh, ops), "No space left on device") << int(step);
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> kept{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(kept, old) << int(step);
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
            << "a temporary file was left behind at step " << int(step);
    }
    // Without faults the same write replaces the file whole and keeps its permissions.
    fs::permissions(Path("keep.bmp"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(WriteFileComplete(Path("keep.bmp"), fresh), "");
    EXPECT_EQ(fs::file_size(Path("keep.bmp")), fresh.size());
    // The replacement keeps the owner-read-write mode set just before rather than taking a default
    // mode.
    EXPECT_EQ(fs::status(Path("keep.bmp")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // Writing to a FIFO is refused, and the FIFO must stay a FIFO rather than be swapped for a
    // regular file.
    EXPECT_NE(WriteFileComplete(Path("pipe"), fresh), "");
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
}

// Written in steps: the target changes only at the commit; a writer dropped midway (a
// cancelled export) leaves the old file and no temporary one.
TEST_F(FilesTest, AFileWrittenInStepsReplacesTheTargetOnlyWhenCommitted) {
    const std::string path = Path("film.mp4");
    WriteBytes(path, {'o', 'l', 'd'});
    const std::vector<std::uint8_t> part(5000, 'p');
    // The first writer is destroyed at the end of its iteration without committing; only the
    // second commits.
    for (const bool commit : {false, true}) {
        CompleteFile file(path);
        ASSERT_EQ(file.Error(), "");
        EXPECT_EQ(file.Write(part), "");
        EXPECT_EQ(file.Write(part), "");
        // Before the commit the target keeps its three old bytes while the data sits in the
        // temporary file.
        EXPECT_EQ(fs::file_size(path), 3u);
        EXPECT_TRUE(fs::exists(file.TemporaryPath()));
        if (commit) {
            EXPECT_EQ(file.Commit(), "");
        }
    }
    // After the commit the target holds both parts, 2 * 5000 = 10000 bytes.
    EXPECT_EQ(fs::file_size(path), 2 * part.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// A real full disk: a small tmpfs, where the test may mount one.
TEST_F(FilesTest, FullDiskKeepsTheOldFile) {
    const std::string mountPoint = Path("tmpfs");
    fs::create_directories(mountPoint);
    // Mounting needs privilege, so without it the test is skipped rather than failed.
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct Unmount {
        std::string path;
        // MNT_DETACH unmounts even while busy; the destructor runs at the end of the test body,
        // before TearDown removes the directory.
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const std::string good = mountPoint + "/good.bmp";
    const std::vector<std::uint8_t> old(20000, 'o');
    ASSERT_EQ(WriteFileComplete(good, old), "");
    // Fill what is left, then try to replace the good file with one that cannot fit.
    std::ofstream(mountPoint + "/filler", std::ios::binary)
        .write(std::vector<char>(64 * 1024, 'f').data(), 64 * 1024);
    const std::vector<std::uint8_t> fresh(30000, 'n');
    // The filler used up the remaining space, so the 30000 new bytes cannot fit.
    EXPECT_EQ(WriteFileComplete(good, fresh), "No space left on device");
    EXPECT_EQ(fs::file_size(good), old.size());
    FractalRecord record{};
    EXPECT_EQ(WriteRecordFile(mountPoint + "/view.mnd", record), "No space left on device");
    EXPECT_FALSE(fs::exists(mountPoint + "/view.mnd"));
    // Only good.bmp and the filler remain: neither failed write left a temporary or a new file.
    EXPECT_EQ(std::distance(fs::directory_iterator(mountPoint), fs::directory_iterator()), 2);
}

// A film is proposed under the view's name with .mp4 and written only under a name ending in
// .mp4: a typed name of another kind gets .mp4 added, never a film over a parameter file.
TEST(FileNames, FilmsAreNamedMp4) {
    // Only the extension of the last name part is replaced: the dot in a.b is a directory's, and a
    // leading dot as in .hidden is part of the name.
    const struct {
        const char* view;
        const char* proposed;
    } proposals[] = {
        {"/home/u/keep.mnd", "/home/u/keep.mp4"},
        {"Orvik01", "Orvik01.mp4"},
        {"a.b/view", "a.b/view.mp4"},
        {"dir/.hidden", "dir/.hidden.mp4"},
        {"caf\xE9.mnd", "caf\xE9.mp4"},
    };
    for (const auto& p : proposals)
        EXPECT_EQ(FilmNameFor(p.view), p.proposed) << p.view;
    // An existing .mp4 in any case is kept, while a name that is only .mp4, or a different last
    // extension, gets .mp4 appended.
    const struct {
        const char* typed;
        const char* written;
    } typed[] = {
        {"keep.mnd", "keep.mnd.mp4"}, {"dive", "dive.mp4"}, {"dive.mp4", "dive.mp4"},
        {"DIVE.MP4", "DIVE.MP4"},     {".mp4", ".mp4.mp4"}, {"dive.mp4.bmp", "dive.mp4.bmp.mp4"},
    };
    for (const auto& t : typed)
        EXPECT_EQ(WithFilmExtension(t.typed), t.written) << t.typed;
    // The extension matches regardless of case, but needs its dot and at least one character
    // before it.
    EXPECT_TRUE(EndsInExtension("a.Png", ".png"));
    EXPECT_FALSE(EndsInExtension(".png", ".png"));
    EXPECT_FALSE(EndsInExtension("apng", ".png"));
}

// Two names of one file, through a link of either kind, are the same file; a copy is not.
TEST_F(FilesTest, SameFileComparesTheFileNotTheName) {
    WriteBytes(Path("view.mnd"), {'v'});
    WriteBytes(Path("copy.mnd"), {'v'});
    fs::create_symlink(Path("view.mnd"), Path("soft.bmp"));
    fs::create_hard_link(Path("view.mnd"), Path("hard.mp4"));
    EXPECT_TRUE(SameFile(Path("view.mnd"), Path("soft.bmp")));
    EXPECT_TRUE(SameFile(Path("view.mnd"), Path("hard.mp4")));
    // A path through a "." component names the same file as the plain path.
    EXPECT_TRUE(SameFile(Path("view.mnd"), (m_dir / "." / "view.mnd").string()));
    // Equal contents are not enough; a missing file is never the same as an existing one.
    EXPECT_FALSE(SameFile(Path("view.mnd"), Path("copy.mnd")));
    EXPECT_FALSE(SameFile(Path("view.mnd"), Path("missing.bmp")));
}

} // namespace

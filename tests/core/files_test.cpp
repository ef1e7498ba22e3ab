#include "files/bmp_check.h"
#include "files/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace zentrova;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        fs::permissions(m_dir, fs::perms::owner_all);
        fs::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    fs::path m_dir;
};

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
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()),
              1); // no temp left
}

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
    if (::geteuid() != 0) {
        fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
        FractalRecord fresh{};
        EXPECT_NE(WriteRecordFile(path, fresh), "");
        fs::permissions(m_dir, fs::perms::owner_all);
    }
    EXPECT_NE(WriteRecordFile(Path("no-such-folder/x.mnd"), old), "");
    EXPECT_NE(WriteRecordFile(m_dir.string(), old), "");
    EXPECT_EQ(std::get<FractalRecord>(ReadRecordFile(path)).RealPart.Str(), "old");
}

// A 24-bit uncompressed bitmap of width x height with `cut` bytes missing at the end.
std::vector<std::uint8_t> Bitmap24(int width, int height, int cut) {
    const int stride = (width * 3 + 3) / 4 * 4;
    const int size = 54 + stride * height;
    std::vector<std::uint8_t> b(size, 0x80);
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
    b[26] = 1;
    b[27] = 0;
    b[28] = 24;
    b[29] = 0;
    put32(30, 0);
    put32(34, stride * height);
    b.resize(size - cut);
    return b;
}

TEST_F(FilesTest, BitmapCheck) {
    WriteBytes(Path("whole.bmp"), Bitmap24(5, 3, 0));
    WriteBytes(Path("cut.bmp"), Bitmap24(5, 3, 1));
    WriteBytes(Path("png.bmp"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    EXPECT_EQ(CheckBmpFile(Path("whole.bmp")), "");
    EXPECT_NE(CheckBmpFile(Path("cut.bmp")), "");
    EXPECT_NE(CheckBmpFile(Path("png.bmp")), "");
    EXPECT_NE(CheckBmpFile(Path("missing.bmp")), "");
}

} // namespace

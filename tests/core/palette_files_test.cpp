// .map palettes and gradient files: good files become gradients, bad ones give a clear message.

#include "colors/builtin_gradients.h"
#include "colors/map_palette.h"
#include "files/gradient_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

using namespace zentrova;
namespace fs = std::filesystem;

// Copies each char into one byte, the form ParseMapPalette takes; a char above 127 becomes its
// unsigned byte value, so "\xEF" gives 239.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// n lines "R G B" with colour k = (k, 255 - k, k / 2), each followed by `tail`.
std::string MapText(int n, const std::string& tail = "\n") {
    std::string text;
    for (int k = 0; k < n; ++k)
        text += std::to_string(k % 256) + " " + std::to_string(255 - k % 256) + " " +
                std::to_string(k % 256 / 2) + tail;
    return text;
}

// An empty string on success keeps the message tests simple: a file that was wrongly accepted
// shows up as an empty message that differs from the expected one.
std::string ErrorOf(const std::variant<Gradient, std::string>& parsed) {
    return std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "";
}

// Each variant must give the same 256 stops, so BOM, CRLF, blank lines, trailing text and a
// missing final newline are all shown to leave the colours unchanged.
TEST(MapPaletteTest, GoodPalettesBecome256EquallySpacedStops) {
    const std::string variants[] = {
        MapText(256),
        MapText(256, "\r\n"),                          // CRLF lines
        MapText(256, "   some name  \t here\n"),       // extra text after the colour
        "\xEF\xBB\xBF" + MapText(256),                 // a byte-order mark
        "\n  \t\n" + MapText(256, "\n\n") + "\n \r\n", // blank lines anywhere
        MapText(255) + "255 0 127",                    // no newline at the end
        MapText(256, ";x\n"),
    };
    for (const std::string& text : variants) {
        const auto parsed = ParseMapPalette(Bytes(text));
        ASSERT_TRUE(std::holds_alternative<Gradient>(parsed)) << ErrorOf(parsed);
        const Gradient& g = std::get<Gradient>(parsed);
        ASSERT_EQ(g.stops.size(), 256u);
        for (int k : {0, 1, 128, 255}) {
            const auto v = static_cast<std::uint32_t>(k);
            // Stop k sits at k / 256, which is exact in a double because 256 is a power of two, so
            // exact equality is fine; stop 128 is at 0.5.
            EXPECT_EQ(g.stops[v].position, k / 256.0);
            // Red goes in the low byte, green in the next and blue in the third; for k = 1 that is
            // 1 | 254 << 8 | 0 << 16 = 0x0000FE01.
            EXPECT_EQ(g.stops[v].colour, v | (255 - v) << 8 | (v / 2) << 16) << k;
        }
    }
}

TEST(MapPaletteTest, ShortLongAndJunkFilesAreRefusedWithAMessage) {
    // Every .map message ends with this same rule, so each case below only states the part that
    // differs.
    const std::string rule = "a .map palette has 256 lines of three numbers R G B from 0 to 255.";
    std::string withNul = MapText(256);
    withNul[40] = '\0';
    const std::string binary = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + std::string(300, '\xff');
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "The palette has only 0 colours; " + rule},
        {MapText(255), "The palette has only 255 colours; " + rule},
        {MapText(257), "The palette has more than 256 colours; " + rule},
        {MapText(1000), "The palette has more than 256 colours; " + rule},
        {MapText(10) + "256 0 0\n" + MapText(245),
         "Line 11 of the palette is not a colour; " + rule},
        {MapText(3) + "-1 0 0\n", "Line 4 of the palette is not a colour; " + rule},
        {"12 34\n" + MapText(255), "Line 1 of the palette is not a colour; " + rule},
        {"12,34,56\n" + MapText(255), "Line 1 of the palette is not a colour; " + rule},
        {"red green blue\n", "Line 1 of the palette is not a colour; " + rule},
        {"1 2 99999999999999999999999\n", "Line 1 of the palette is not a colour; " + rule},
        {withNul, "Line 6 of the palette is not a colour; " + rule},
        {binary, "Line 1 of the palette is not a colour; " + rule},
        {std::string(kMaxMapPaletteBytes + 1, ' '),
         "The palette file is larger than 64 KB; " + rule},
    };
    // Only the first 40 characters are printed on failure, which keeps the 1000-line and oversized
    // texts out of the output.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(ParseMapPalette(Bytes(c.text))), c.message) << c.text.substr(0, 40);
}

class PaletteFileTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so two test processes or two tests
    // never share a folder; TearDown removes it with every file written.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-palette-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before it is loaded; binary mode writes "\r\n" unchanged.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ErrorOf(const std::variant<Colouring, std::string>& loaded) {
        return std::holds_alternative<std::string>(loaded) ? std::get<std::string>(loaded) : "";
    }

    fs::path m_dir;
};

TEST_F(PaletteFileTest, GradientFileRoundTrips) {
    Colouring colouring;
    colouring.gradient = *BuiltinGradient("Orchid");
    // A stop at 1/3 needs all its digits written for the loaded Colouring to compare equal;
    // sorting first makes the expected gradient match the order it is read back in.
    colouring.gradient.stops.push_back({1.0 / 3.0, 0x00010203}); // a position with many digits
    colouring.gradient = SortedGradient(colouring.gradient);
    colouring.density = 17.125;
    colouring.mode = DensityMode::Logarithmic;
    colouring.offset = 0.1;
    colouring.interior = 0x00406080;
    const std::string path = Path("mine.zgr");
    // An empty string is how WriteGradientFile reports success.
    ASSERT_EQ(WriteGradientFile(path, colouring), "");
    const auto loaded = LoadPaletteFile(path, DefaultColouring());
    ASSERT_TRUE(std::holds_alternative<Colouring>(loaded)) << ErrorOf(loaded);
    EXPECT_EQ(std::get<Colouring>(loaded), colouring);
    // Saving what was loaded gives the same bytes.
    EXPECT_EQ(FormatGradientFile(std::get<Colouring>(loaded)), FormatGradientFile(colouring));
    // The first 18 bytes are the header line; LoadPaletteFile checks it, as the fire.txt case
    // below shows.
    EXPECT_EQ(FormatGradientFile(colouring).substr(0, 18), "Zentrova gradient\n");
}

TEST_F(PaletteFileTest, MapPaletteReplacesOnlyTheGradient) {
    Colouring base = DefaultColouring();
    base.density = 9.0;
    base.offset = 0.5;
    // Both spellings load as a .map palette, so the extension is matched without regard to case.
    for (const char* name : {"fire.map", "FIRE.MAP"}) {
        Write(Path(name), MapText(256));
        const auto loaded = LoadPaletteFile(Path(name), base);
        ASSERT_TRUE(std::holds_alternative<Colouring>(loaded)) << ErrorOf(loaded);
        // Only the gradient changes; density 9 and offset 0.5 from base must come through.
        Colouring want = base;
        want.gradient = std::get<Gradient>(ParseMapPalette(Bytes(MapText(256))));
        EXPECT_EQ(std::get<Colouring>(loaded), want) << name;
    }
    Write(Path("short.map"), MapText(12));
    EXPECT_EQ(ErrorOf(LoadPaletteFile(Path("short.map"), base)),
              "The palette has only 12 colours; a .map palette has 256 lines of three numbers R G "
              "B from 0 to 255.");
    // A .map palette's text under another name is read as a gradient file, and refused as one.
    Write(Path("fire.txt"), MapText(256));
    EXPECT_EQ(ErrorOf(LoadPaletteFile(Path("fire.txt"), base)),
              "This is not a gradient file: its first line is not \"Zentrova gradient\".");
}

TEST_F(PaletteFileTest, BadGradientFilesAndUnreadableFilesGiveAMessage) {
    const Colouring base = DefaultColouring();
    struct Case {
        std::string text;
        std::string message;
    };
    // Each value error gives the line it is on; text made only of blank lines counts as empty.
    const Case cases[] = {
        {"", "The gradient file is empty."},
        {"\n \r\n", "The gradient file is empty."},
        {"Zentrova gradient\nDensity: 5\n", "The gradient file has no Gradient line."},
        {"Zentrova gradient\r\nGradient: 0=000000\r\nDensity: fast\r\n",
         "Line 3 of the gradient file: The density must be a number of iterations per turn from "
         "0.01 to 1000000000."},
        {"Zentrova gradient\nGradient: 0=00000\n",
         "Line 2 of the gradient file: Colour stop 1 of the gradient is not position=RRGGBB (e.g. "
         "0.5=ffa300)."},
        {"Zentrova gradient\nGradient: 0=000000\nDensityMode: Cubic\n",
         "Line 3 of the gradient file: The density mode must be Linear or Logarithmic."},
        {"Zentrova gradient\nGradient: 0=000000\nInteriorColour: black\n",
         "Line 3 of the gradient file: The colour must be six hex digits RRGGBB (e.g. 1d2b53)."},
        {std::string("\0\1\2\3", 4), "This is not a gradient file: its first line is not "
                                     "\"Zentrova gradient\"."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(ParseGradientFile(c.text, base)), c.message) << c.text;

    // Missing keys keep the base's values, unknown keys are ignored, the last of a repeat wins.
    const auto partial = ParseGradientFile(
        "  Zentrova gradient \nColour: 12\nGradient: 0=ffffff\nGradient: 0=102030\n", base);
    ASSERT_TRUE(std::holds_alternative<Colouring>(partial)) << ErrorOf(partial);
    Colouring want = base;
    want.gradient = Gradient{{{0.0, 0x00302010}}};
    EXPECT_EQ(std::get<Colouring>(partial), want);

    // When the file cannot be read, the system's error text follows the fixed prefix.
    EXPECT_EQ(ErrorOf(LoadPaletteFile(Path("missing.map"), base)),
              "The palette cannot be read: No such file or directory.");
    EXPECT_EQ(ErrorOf(LoadPaletteFile(m_dir.string(), base)),
              "The palette cannot be read: it is a folder.");
    // A file this large on disk is refused while it is being read, with a message unlike
    // ParseMapPalette's "larger than 64 KB", so the size is checked before any parsing.
    Write(Path("huge.map"), std::string(kMaxMapPaletteBytes + 1, '0'));
    EXPECT_NE(ErrorOf(LoadPaletteFile(Path("huge.map"), base)).find("more than the 65536"),
              std::string::npos);
    // A non-empty result means the write failed, here because the folder does not exist.
    EXPECT_NE(WriteGradientFile(Path("no/such/folder/x.zgr"), base), "");
}

} // namespace

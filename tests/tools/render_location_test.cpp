// zentrova-render on location files (.kfr): the picture of the view the file names, drawn as
// the program draws it, centres longer than a parameter file holds, films, and broken files.

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zentrova;

namespace {

namespace fs = std::filesystem;

// The tool's exit status and everything it printed. exitCode stays -1 when the process did not
// exit normally, for example when a signal ended it, so such a run never matches an expected 0 or
// 1.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Each test works in its own scratch directory under the system temp directory, named by process
// id and test name, so runs of different tests or test processes never share files.
class RenderLocation : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-render-kfr-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first means files left by an earlier run with the same process id and test name
        // cannot satisfy or spoil the existence checks below.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // Writes the text byte for byte, so LF and CRLF line ends reach the tool exactly as given. It
    // returns the path in single quotes, ready to splice into the shell command that Render
    // builds.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        std::string quoted = Path(name);
        quoted.insert(quoted.begin(), '\'');
        quoted.push_back('\'');
        return quoted;
    }
    // Runs the tool through the shell with stdout and stderr redirected to files in the scratch
    // directory, then reads them back. Every call overwrites those two files, so each ToolRun
    // holds only its own run's output.
    ToolRun Render(const std::string& args) const {
        const std::string out = Path("stdout.txt"), err = Path("stderr.txt");
        const std::string command = std::string("'") + ZENTROVA_RENDER_PATH + "' " + args + " >'" +
                                    out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Loads the named file as a BMP and lists its pixels row by row from the top. EXPECT_TRUE is
    // used because a function that returns a value cannot ASSERT; if loading fails, the empty
    // vector fails the comparison too.
    std::vector<QRgb> Bitmap(const std::string& name) const {
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(Path(name)), "BMP"));
        std::vector<QRgb> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels.push_back(image.pixel(x, y));
        return pixels;
    }

    fs::path m_dir;
};

// What the program draws from these texts, as 0xFFRRGGBB.
std::vector<QRgb> Expected(const StartFields& fields, bool deep) {
    // value() assumes the checks accepted the texts; each call here passes texts the tool itself
    // draws with exit code 0.
    const StartCheck check = CheckStartFields(fields, {deep});
    const StartValues& v = check.values.value();
    // The same setup the program makes from the checked fields, with a colour table built for the
    // checked scheme and iteration limit.
    DrawingSetup setup =
        MakeDrawingSetup(check.fields, v, BuildColorTable(check.fields.colors, v.maxIter).entries);
    // The deep view is prepared only when the checked values call for it with Deep Zoom on;
    // otherwise setup.deep keeps what MakeDrawingSetup gave it.
    if (DrawsDeep(v, {deep}))
        setup.deep = deep::DeepView::Prepare(DeepParamsOf(check.fields, v)).view;
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    KernelEngine engine;
    RunPasses(engine, setup, picture, host, 0.0, nullptr);
    std::vector<QRgb> pixels;
    // Picture pixels keep red in the low byte. This swaps red and blue and sets alpha to match
    // QImage's QRgb, so 0x00112233 becomes 0xFF332211.
    for (const std::uint32_t c : picture.Pixels())
        pixels.push_back(0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    return pixels;
}

// The Parameters window's texts at start-up, with a view's own.
StartFields Fields(std::string re, std::string im, std::string magnitude, std::string iterations,
                   std::string width, std::string height) {
    // Positional, in StartFields' order: optimization, iterations, colour scheme, re, im,
    // magnitude, width, height, then bailout, priority and aspect ratio, which keep their start-up
    // texts.
    return {"Normal",
            std::move(iterations),
            "Standard",
            std::move(re),
            std::move(im),
            std::move(magnitude),
            std::move(width),
            std::move(height),
            "4",
            "Hight",
            "1"};
}

} // namespace

// The upper-case .KFR name is still read as a location file. Zoom 240 must give the magnitude text
// "60", and the unknown ColorMethod key must leave stderr empty.
TEST_F(RenderLocation, DrawsTheViewTheFileNames) {
    // Another program's file: LF line ends, keys we do not know, Zoom = 4 * Magnitude.
    const std::string in = Write("view.KFR", "Re: -0.7436\nIm: 0.1318\nZoom: 240\n"
                                             "Iterations: 300\nWidth: 61\nHeight: 47\n"
                                             "ColorMethod: 3\n");
    // Path returns the bare path, so the output name is quoted here by hand.
    const ToolRun run = Render(in + " '" + Path("out.bmp") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Bitmap("out.bmp"),
              Expected(Fields("-0.7436", "0.1318", "60", "300", "61", "47"), false));

    // Without a size the picture has the Parameters window's size at start-up.
    const std::string sizeless = Write("sizeless.kfr", "Re: -0.75\r\nIm: 0\r\nZoom: 1.6\r\n");
    // CRLF line ends this time, with no Iterations, Width or Height. Zoom 1.6 gives magnitude 0.4,
    // and the expected fields use 100 iterations and 256 by 256.
    ASSERT_EQ(Render(sizeless + " '" + Path("sizeless.bmp") + "'").exitCode, 0);
    EXPECT_EQ(Bitmap("sizeless.bmp"),
              Expected(Fields("-0.75", "0", "0.4", "100", "256", "256"), false));
}

// The centre's real part is padded to 420 characters with a fixed digit pattern: each new digit is
// (length * 7 + 3) mod 10. At length 7 the first digit added is 2, and the next, at length 8, is
// 9.
TEST_F(RenderLocation, DeepDrawsACentreLongerThanAParameterFileHolds) {
    std::string re = "-0.7436";
    while (re.size() < 420)
        re += static_cast<char>('0' + (re.size() * 7 + 3) % 10);
    const std::string in = Write("long.kfr", "Re: " + re +
                                                 "\r\nIm: 0.1318259042053119704931\r\n"
                                                 "Zoom: 4E+30\r\nIterations: 400\r\nWidth: 32\r\n"
                                                 "Height: 24\r\n");
    // Zoom 4E+30 is compared as magnitude text "1E+30", and the expected picture is drawn from the
    // same 420-character text with Deep Zoom on.
    const ToolRun run = Render("--deep " + in + " '" + Path("deep.bmp") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<QRgb> expected =
        Expected(Fields(re, "0.1318259042053119704931", "1E+30", "400", "32", "24"), true);
    EXPECT_EQ(Bitmap("deep.bmp"), expected);
}

// The file has no size, so --size 64x48 sets the frame size; the film is one second at 4 frames a
// second.
TEST_F(RenderLocation, FilmsADiveToTheFilesView) {
    const std::string in = Write("dive.kfr", "Re: -0.7436\nIm: 0.1318\nZoom: 4E+14\n"
                                             "Iterations: 200\n");
    const ToolRun run =
        Render("--zoom-video '" + Path("dive.mp4") + "' --seconds 1 --fps 4 --size 64x48 " + in);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // An MP4 file starts with a box whose 4-byte size is followed by the type "ftyp", so bytes 4
    // to 7 show that an MP4 container was written.
    EXPECT_EQ(Read(Path("dive.mp4")).substr(4, 4), "ftyp");
}

// Each broken file must stop the tool with exit code 1, a message that starts with the tool's name
// and the path, and no output file.
TEST_F(RenderLocation, BrokenFilesSayWhatIsWrong) {
    // err is a piece to find anywhere in stderr, not its whole text; for the zero zoom only the
    // start of the sentence is pinned.
    const struct {
        const char* name;
        const char* text;
        std::string err;
    } cases[] = {
        {"nozoom.kfr", "Re: 0\nIm: 0\n", "The location text has no Zoom.\n"},
        {"zero.kfr", "Re: 0\nIm: 0\nZoom: 0\n", "Line 3: the Zoom value"},
        {"junk.kfr", "Re: 1..2\nIm: 0\nZoom: 1\n", "Line 1: the Re value is not a valid number"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(Write(c.name, c.text) + " '" + Path("out.bmp") + "'");
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // The path appears without the shell quotes Write added, as the tool received it.
        const std::string prefix = "zentrova-render: " + Path(c.name) + ": ";
        EXPECT_EQ(run.err.substr(0, prefix.size()), prefix) << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // All cases share out.bmp, so a file left by one case would also fail the later ones.
        EXPECT_FALSE(fs::exists(Path("out.bmp"))) << c.name;
    }
}

/*
 * Runs the zentrova-render tool as a child process, through the shell or by fork and exec, and
 * checks its exit codes, messages and output files. Texts and MakeRecord build a FractalRecord
 * from Parameters texts, WriteMnd writes it to view.mnd in a per-test scratch directory, and
 * Render captures the tool's stdout and stderr in files there. Expected and ExpectedSmooth draw
 * the reference pictures in process through the same start checks, colour tables and passes, then
 * convert them to QImage's 0xFFRRGGBB for pixel-by-pixel comparison. In these tests exit code 2
 * answers usage errors and refused options or texts, 1 answers files that cannot be read, parsed
 * or written, and 0 means a written picture or film. Tests that need a tmpfs mount or script(1)
 * skip themselves where these are not available.
 */
#include "colors/builtin_gradients.h"
#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "engine/x87_kernel.h"
#include "files/gradient_file.h"
#include "files/location_colouring.h"
#include "files/location_text.h"
#include "model/fractal_record.h"
#include "model/real.h"
#include "render/auto_limit.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/recolour_picture.h"
#include "render/start_checks.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <variant>
#include <vector>

using namespace zentrova;

namespace {

namespace fs = std::filesystem;

// Parameters texts for one view. Designated initializers let a case change only the fields it is
// about and keep these defaults: a 61 by 47 picture at -0.7436 + 0.1318i with magnitude 60 and 300
// iterations.
struct Texts {
    std::string optimization = "Normal", iterations = "300", colors = "Standard";
    std::string re = "-0.7436", im = "0.1318", magnitude = "60", width = "61", height = "47";
    std::string bailout = "4", priority = "Hight", aspect = "1";
};

// Each text goes into the record field of the same role, under the names the record uses; Expected
// and ExpectedSmooth read them back in StartFields' order.
FractalRecord MakeRecord(const Texts& t) {
    FractalRecord r;
    r.Optimization.Assign(t.optimization);
    r.Iteractions.Assign(t.iterations);
    r.Colors.Assign(t.colors);
    r.RealPart.Assign(t.re);
    r.ImaginaryPart.Assign(t.im);
    r.Magnitudo.Assign(t.magnitude);
    r.Width.Assign(t.width);
    r.Height.Assign(t.height);
    r.Bailout.Assign(t.bailout);
    r.Priority.Assign(t.priority);
    r.AspectRatio.Assign(t.aspect);
    return r;
}

// exitCode stays -1 when the tool did not exit normally, as after a signal.
struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

// Same scratch-directory scheme as the location tests: one directory per process and test, emptied
// before and removed after each test.
class RenderTool : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-render-test-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Path gives the unquoted path; Quoted adds shell quoting wherever a command line needs it.
    fs::path Path(const std::string& name) const { return m_dir / name; }

    // Writes `bytes` bytes of the record (more than a record repeats its last byte).
    fs::path WriteMnd(const FractalRecord& record, std::size_t bytes = FractalRecord::kSize) {
        // ToBytes gives the whole record. resize then cuts it below kSize, as in the short-file
        // case, or pads it past kSize with 'x' bytes. Every call writes the same view.mnd, so a
        // second call in one test replaces the first.
        const auto all = record.ToBytes();
        std::vector<char> data(all.begin(), all.end());
        data.resize(bytes, 'x');
        const fs::path path = Path("view.mnd");
        // ostream::write takes a signed count, hence the cast.
        std::ofstream(path, std::ios::binary).write(data.data(), static_cast<long>(data.size()));
        return path;
    }

    // Runs the tool through the shell with both streams redirected into the scratch directory.
    // Each call overwrites stdout.txt and stderr.txt, and RefusesOutputsItMustNotWrite counts
    // those two files among the directory's entries.
    ToolRun Render(const std::string& args) const {
        const fs::path out = Path("stdout.txt"), err = Path("stderr.txt");
        const std::string command = std::string("'") + ZENTROVA_RENDER_PATH + "' " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        ToolRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadText(out);
        run.err = ReadText(err);
        return run;
    }

    // Reads a whole file as raw bytes; a file that cannot be opened gives an empty string.
    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_dir;
};

// Wraps a path in single quotes so it reaches the tool as one shell word, whatever bytes it holds.
std::string Quoted(const fs::path& path) {
    std::string quoted = path.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

// What the program draws for the record's texts (with Deep Zoom on or off), as 0xFFRRGGBB.
std::vector<QRgb> Expected(const FractalRecord& record, DrawingStats* stats, bool deep = false,
                           const char* seedRe = nullptr, const char* seedIm = nullptr) {
    // The record's texts in StartFields' order, as the window would show them.
    StartFields f{record.Optimization.Str(), record.Iteractions.Str(),   record.Colors.Str(),
                  record.RealPart.Str(),     record.ImaginaryPart.Str(), record.Magnitudo.Str(),
                  record.Width.Str(),        record.Height.Str(),        record.Bailout.Str(),
                  record.Priority.Str(),     record.AspectRatio.Str()};
    // Deep Zoom is on or off as a --deep run would have it. value() assumes the checks accepted
    // the texts.
    const StartCheck check = CheckStartFields(f, {deep});
    const StartValues& v = check.values.value();
    DrawingSetup setup;
    // With a seed, the deep view gets the seed as text with all its digits, while the standard
    // kernel below gets only the seed rounded to doubles by stod.
    // DeepDrawsJuliaSetsWithTheSeedAsTyped depends on this difference.
    if (DrawsDeep(v, {deep})) {
        deep::DeepViewParams params = DeepParamsOf(check.fields, v);
        if (seedRe != nullptr) {
            params.julia = true;
            params.seedReText = seedRe;
            params.seedImText = seedIm;
        }
        setup.deep = deep::DeepView::Prepare(params).view;
    }
    // Without a seed, setup.kind keeps its default.
    if (seedRe != nullptr)
        setup.kind = FractalKind::Julia(std::stod(seedRe), std::stod(seedIm));
    // The setup is filled field by field rather than by MakeDrawingSetup, so the Julia kind and
    // the deep view can be set alongside. Limit, bailout, colours and mode come from the checked
    // values and fields.
    setup.geometry = v.geometry;
    setup.width = v.view.ImageWidth;
    setup.height = v.view.ImageHeight;
    // The kernel limits hold the iteration limit as a 16-bit count, so the cast relies on the
    // checked limit fitting in std::int16_t, as the tests' 200 to 3000 do.
    setup.limits = KernelLimits{static_cast<std::int16_t>(v.maxIter), v.bailout};
    setup.colors = BuildColorTable(check.fields.colors, v.maxIter).entries;
    setup.mode = OptimizationFromText(check.fields.optimization);
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    KernelEngine engine;
    // stats, when not null, receives the kernel calls and iterations that the tool's --stats lines
    // must repeat.
    RunPasses(engine, setup, picture, host, 0.0, stats);
    std::vector<QRgb> pixels;
    // Swaps the picture's red and blue bytes and sets alpha, so 0x00112233 becomes the QRgb
    // 0xFF332211.
    for (const std::uint32_t c : picture.Pixels())
        pixels.push_back(0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    return pixels;
}

// The pixels of a bitmap in the order of the picture, row 0 at the top.
std::vector<QRgb> Pixels(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}

// What the program draws for the record's texts with smooth colours in `colouring`, as 0xFFRRGGBB,
// and how many pixels reached the limit.
std::vector<QRgb> ExpectedSmooth(const FractalRecord& record, const Colouring& colouring,
                                 long* atLimit = nullptr, DrawingStats* stats = nullptr) {
    // Same texts as Expected, but checked without the Deep Zoom argument.
    StartFields f{record.Optimization.Str(), record.Iteractions.Str(),   record.Colors.Str(),
                  record.RealPart.Str(),     record.ImaginaryPart.Str(), record.Magnitudo.Str(),
                  record.Width.Str(),        record.Height.Str(),        record.Bailout.Str(),
                  record.Priority.Str(),     record.AspectRatio.Str()};
    const StartCheck check = CheckStartFields(f);
    const StartValues& v = check.values.value();
    // Unlike Expected, the setup comes from MakeDrawingSetup. The drawing is then switched to
    // continuous counts, with slopes only when some shading is on.
    DrawingSetup setup =
        MakeDrawingSetup(check.fields, v, BuildColorTable(check.fields.colors, v.maxIter).entries);
    setup.continuousCounts = true;
    setup.slopes = colouring.shading.Any();
    Picture picture(setup.width, setup.height);
    // The count plane receives each pixel's continuous count, plus distances and angles when
    // slopes are on; it is the only input of the recolouring below.
    CountPlane plane(setup.width, setup.height, setup.slopes);
    NullDrawingHost host;
    KernelEngine engine;
    // The passes paint `picture` with the scheme's table as usual. That picture is used only for
    // the at-limit count; the returned pixels come from the recoloured one.
    RunPasses(engine, setup, picture, host, 0.0, stats, &plane);
    Picture coloured(setup.width, setup.height);
    // Recolour maps the counts through the colouring's gradient table, shading with the distance
    // and angle spans, into a separate picture of the same size.
    Recolour(plane.Values(), SlopeSpans{plane.Distances(), plane.Angles()}, setup.width,
             setup.height, GradientTable(colouring), coloured);
    // A pixel counts as at the limit only when both hold: the passes painted it with the table's
    // entry at index maxIter, and its continuous count is infinite. Indexing at maxIter needs at
    // least maxIter + 1 entries in the table.
    if (atLimit) {
        *atLimit = 0;
        for (std::size_t i = 0; i < plane.Values().size(); ++i)
            *atLimit += picture.Pixels()[i] == setup.colors[static_cast<std::size_t>(v.maxIter)] &&
                        std::isinf(plane.Values()[i]);
    }
    std::vector<QRgb> pixels;
    for (const std::uint32_t c : coloured.Pixels())
        pixels.push_back(0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    return pixels;
}

} // namespace

// Each mode, sizes clamped by the checks and an unknown scheme: the bitmap holds the picture
// the passes paint, as an uncompressed 24-bit BMP.
TEST_F(RenderTool, WritesThePictureThePassesPaint) {
    // Each case's width and height are what the checks leave. "turbo clamped" asks for width 5 and
    // gets 20, and an unknown scheme draws with Standard colours and warns on stderr.
    const struct {
        const char* what;
        Texts texts;
        int width, height;
        bool unknownScheme;
    } cases[] = {
        {"normal", Texts{}, 61, 47, false},
        {"none", Texts{.optimization = "None", .colors = "Sunset", .width = "33"}, 33, 47, false},
        {"turbo clamped", Texts{.optimization = "Turbo", .colors = "Plasma", .width = "5"}, 20, 47,
         false},
        {"unknown scheme", Texts{.colors = "Mauve", .priority = "Background"}, 61, 47, true},
    };
    for (const auto& c : cases) {
        const FractalRecord record = MakeRecord(c.texts);
        const fs::path bmp = Path("out.bmp");
        // --stats asks for kernel calls, iterations and seconds on stdout, which are compared
        // below with the in-process drawing's stats.
        const ToolRun run = Render("--stats " + Quoted(WriteMnd(record)) + " " + Quoted(bmp));
        ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
        EXPECT_EQ(run.err, c.unknownScheme
                               ? "Color type not identificated. I'll use Standard colors.\n"
                               : "")
            << c.what;

        const std::string bytes = ReadText(bmp);
        // 54 bytes is the 14-byte BMP file header plus the 40-byte info header. Offsets 28 and 30
        // are little-endian fields, so their low bytes are enough here.
        ASSERT_GE(bytes.size(), 54u) << c.what;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(bytes[28], 24) << c.what; // bits per pixel
        EXPECT_EQ(bytes[30], 0) << c.what;  // no compression
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(bmp.string()), "BMP")) << c.what;
        // ASSERT stops the test on a wrong size before the pixel comparison would report it less
        // clearly.
        ASSERT_EQ(image.width(), c.width) << c.what;
        ASSERT_EQ(image.height(), c.height) << c.what;

        DrawingStats stats;
        // Expected fills stats from the same drawing, and the tool's printed counts must equal
        // those numbers exactly. Only the seconds line is checked for presence, since its value
        // varies.
        EXPECT_EQ(Pixels(image), Expected(record, &stats)) << c.what;
        EXPECT_NE(run.out.find("kernel calls: " + std::to_string(stats.kernelCalls) + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("iterations: " + std::to_string(stats.iterations) + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("seconds: "), std::string::npos) << run.out;
    }
}

// A file longer than a record is read as its first 4353 bytes.
TEST_F(RenderTool, ReadsTheFirstRecordOfALongerFile) {
    // 20 by 20 keeps the drawing small; the 100 bytes beyond the record must change nothing.
    const FractalRecord record = MakeRecord(Texts{.width = "20", .height = "20"});
    const ToolRun run = Render(Quoted(WriteMnd(record, FractalRecord::kSize + 100)) + " " +
                               Quoted(Path("out.bmp")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ""); // no --stats, nothing on stdout
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("out.bmp").string()), "BMP"));
    EXPECT_EQ(Pixels(image), Expected(record, nullptr));
}

// An output name ending in .png (any case) gives a PNG of the very pixels of the bitmap.
TEST_F(RenderTool, WritesAPngWhenTheNameEndsInPng) {
    const FractalRecord record = MakeRecord(Texts{});
    const fs::path mnd = WriteMnd(record);
    // The extension is matched without regard to case: OUT.Png is written as a PNG too.
    for (const char* name : {"out.png", "OUT.Png"}) {
        const ToolRun run = Render(Quoted(mnd) + " " + Quoted(Path(name)));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string bytes = ReadText(Path(name));
        // These eight bytes are the signature that every PNG file starts with.
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << name;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(Path(name).string()), "PNG")) << name;
        EXPECT_EQ(Pixels(image), Expected(record, nullptr)) << name;
    }
}

// Refused parameters and unreadable or unwritable files: the exit code and the message.
TEST_F(RenderTool, ReportsWhatStopsIt) {
    // The digit number is the 1-based position of the first bad character: in "4x" the x is
    // character 2, and in "12x4" it is character 3.
    const struct {
        const char* what;
        Texts texts;
        std::size_t bytes;
        int exitCode;
        std::string err; // the start of stderr
    } cases[] = {
        {"bailout", Texts{.bailout = "4x"}, FractalRecord::kSize, 2,
         "Error in Bailout field.\nDigit number 2\n"},
        {"iterations", Texts{.iterations = "12x4"}, FractalRecord::kSize, 2,
         "Error in Iterations field.\nDigit number 3\n"},
        {"not an integer", Texts{.width = "50.0"}, FractalRecord::kSize, 2,
         "'50.0' is not a valid integer value.\n"},
        {"short file", Texts{}, 4352, 1, "zentrova-render: "},
    };
    // Each case writes view.mnd anew and must leave no out.bmp. A record cut to 4352 bytes fails
    // as a file with exit 1, while bad texts are refused as parameters with exit 2.
    for (const auto& c : cases) {
        const ToolRun run =
            Render(Quoted(WriteMnd(MakeRecord(c.texts), c.bytes)) + " " + Quoted(Path("out.bmp")));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.what;
        EXPECT_FALSE(fs::exists(Path("out.bmp"))) << c.what;
    }
    // A missing input exits with 1, and the message names the file.
    const ToolRun missing = Render(Quoted(Path("missing.mnd")) + " " + Quoted(Path("out.bmp")));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("missing.mnd"), std::string::npos) << missing.err;

    const fs::path good = WriteMnd(MakeRecord(Texts{.width = "20", .height = "20"}));
    // The output's directory does not exist, so writing fails with exit 1, and the message names
    // the output file.
    const ToolRun unwritable = Render(Quoted(good) + " " + Quoted(Path("no-such-dir/out.bmp")));
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("out.bmp"), std::string::npos) << unwritable.err;
}

// On a full disk the tool fails with exit code 1 and the system's reason, and a good bitmap
// it was told to replace stays as it was.
TEST_F(RenderTool, FullDiskKeepsTheOldBitmap) {
    // A 16 KiB tmpfs gives a disk that fills quickly. Mounting needs privileges, so without them
    // the test is skipped rather than failed.
    const fs::path disk = Path("disk");
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // The guard is declared only after a successful mount, so it detaches exactly that mount when
    // the test body ends, before TearDown removes the scratch directory. MNT_DETACH unmounts
    // lazily even if something still holds it.
    struct Unmount {
        fs::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    const fs::path good = disk / "good.bmp";
    // 6000 bytes of an old bitmap, then filler to use up the remaining space. The filler stream's
    // state is not checked, so a short write still leaves the disk full.
    std::ofstream(good, std::ios::binary) << std::string(6000, 'g');
    std::ofstream(disk / "filler", std::ios::binary) << std::string(16 * 1024, 'f');
    const fs::path mnd = WriteMnd(MakeRecord(Texts{.width = "40", .height = "40"}));
    // A 40 by 40 bitmap, which must fail for lack of space.
    const ToolRun run = Render(Quoted(mnd) + " " + Quoted(good));
    EXPECT_EQ(run.exitCode, 1);
    // The whole of stderr is pinned: the tool's name, the output path and the system's text for
    // ENOSPC, nothing more.
    EXPECT_EQ(run.err, "zentrova-render: " + good.string() + ": No space left on device\n");
    EXPECT_EQ(fs::file_size(good), 6000u);
    // Only good.bmp and filler may remain, so nothing the tool wrote while failing is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 2);
}

// The exact usage line. A bad option prints its own message first and then this line; plain usage
// errors print it alone.
constexpr const char* kUsageLine =
    "usage: zentrova-render [--stats] [--threads N] [--size WxH] "
    "[--supersample N] [--deep] [--julia=RE,IM] INPUT.mnd OUTPUT.bmp\n";

TEST_F(RenderTool, UsageErrorsExitWithTwo) {
    const std::string mnd = Quoted(Path("a.mnd")), bmp = Quoted(Path("a.bmp"));
    // No arguments, one file, and three positional arguments each give only the usage line and
    // exit code 2.
    for (const std::string& args : {std::string(), mnd, mnd + " " + bmp + " extra"}) {
        const ToolRun run = Render(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.err, kUsageLine) << args;
    }
    const std::string threadsError =
        "zentrova-render: --threads needs a whole number from 1 to 1024\n";
    // --threads takes 1 to 1024. Zero, 1025, a negative number, trailing junk and a missing value
    // at the end all give the same message, and the option may come after the files.
    for (const std::string& args :
         {"--threads 0 " + mnd + " " + bmp, "--threads 2x " + mnd + " " + bmp,
          "--threads -1 " + mnd + " " + bmp, "--threads 1025 " + mnd + " " + bmp,
          mnd + " " + bmp + " --threads"}) {
        const ToolRun run = Render(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_EQ(run.err, threadsError + kUsageLine) << args;
    }
}

// Any number of threads draws the same picture with the same kernel calls and iterations.
TEST_F(RenderTool, EveryThreadCountDrawsThePicture) {
    // 3000 iterations make a heavier drawing, and 97 is prime, so none of these thread counts
    // divides the width. The pixels and both counts must match the single in-process drawing each
    // time.
    const FractalRecord record = MakeRecord(Texts{.iterations = "3000", .width = "97"});
    DrawingStats stats;
    const std::vector<QRgb> expected = Expected(record, &stats);
    const fs::path mnd = WriteMnd(record);
    for (const char* threads : {"1", "2", "3", "8"}) {
        const fs::path bmp = Path("out.bmp");
        const ToolRun run = Render("--stats --threads " + std::string(threads) + " " + Quoted(mnd) +
                                   " " + Quoted(bmp));
        ASSERT_EQ(run.exitCode, 0) << threads << ": " << run.err;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(bmp.string()), "BMP")) << threads;
        EXPECT_EQ(Pixels(image), expected) << threads;
        EXPECT_NE(run.out.find("kernel calls: " + std::to_string(stats.kernelCalls) + "\n"),
                  std::string::npos)
            << threads << ": " << run.out;
        EXPECT_NE(run.out.find("iterations: " + std::to_string(stats.iterations) + "\n"),
                  std::string::npos)
            << threads << ": " << run.out;
    }
}

// A bad option is named, with what it takes, above the usage line; nothing is written.
TEST_F(RenderTool, BadOptionsExitWithTwoAndSayWhy) {
    // --size takes 20 to 2000 in both directions. 10x30, 30x2001, a bare 64 and a negative width
    // in the --size= form all get the same message.
    const std::string kSizeError =
        "--size needs a width and a height, WxH, each a whole number from 20 to 2000";
    const std::string kSupersampleError = "--supersample needs a whole number from 1 to 16";
    // The files come last in every case, after the bad option.
    std::string files = " ";
    files.append(Quoted(WriteMnd(MakeRecord(Texts{})))).append(" ").append(Quoted(Path("out.bmp")));
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--verbose", "Unknown option 'verbose'."},
        {"--size 10x30", kSizeError},
        {"--size 30x2001", kSizeError},
        {"--size 64", kSizeError},
        {"--size=-40x40", kSizeError},
        {"--supersample 0", kSupersampleError},
        {"--supersample 17", kSupersampleError},
        {"--supersample two", kSupersampleError},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(c.args + files);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        std::string expected = "zentrova-render: ";
        expected.append(c.message).append("\n").append(kUsageLine);
        // stderr is exactly "zentrova-render: ", the option's message, a newline and the usage
        // line.
        EXPECT_EQ(run.err, expected) << c.args;
        EXPECT_FALSE(fs::exists(Path("out.bmp"))) << c.args;
    }
    // A value left out is named like a bad one.
    const ToolRun missingValue =
        Render(Quoted(Path("a.mnd")) + " " + Quoted(Path("a.bmp")) + " --size");
    // a.mnd was never written, yet the error is about the missing --size value, not about the
    // file.
    EXPECT_EQ(missingValue.exitCode, 2);
    EXPECT_EQ(missingValue.err, "zentrova-render: " + kSizeError + "\n" + kUsageLine);
}

TEST_F(RenderTool, HelpAndVersion) {
    const ToolRun help = Render("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    // Qt wraps the descriptions at the column the longest option leaves free.
    const std::string flowing = QString::fromStdString(help.out).simplified().toStdString();
    for (const char* text :
         {"--stats", "--threads <N>", "--size <WxH>", "--supersample <N>", "INPUT.mnd",
          "not the program's own pixels", "--zoom-video <OUT.mp4>", "--seconds <S>", "--fps <F>"})
        EXPECT_NE(flowing.find(text), std::string::npos) << text << "\n" << help.out;
    const ToolRun version = Render("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The whole of stdout is pinned for --version.
    EXPECT_EQ(version.out, "zentrova-render 1.0\n");
}

// --size draws the file's view at another size: the picture the program draws with those
// Width and Height texts.
TEST_F(RenderTool, SizeDrawsTheSameViewAtAnotherSize) {
    const fs::path mnd = WriteMnd(MakeRecord(Texts{}));
    // 45x33 replaces the record's 61x47. The picture must equal one drawn from a record whose
    // Width and Height texts are 45 and 33, so the centre and magnitude are kept.
    const ToolRun run = Render("--size 45x33 " + Quoted(mnd) + " " + Quoted(Path("out.bmp")));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("out.bmp").string()), "BMP"));
    EXPECT_EQ(image.size(), QSize(45, 33));
    EXPECT_EQ(Pixels(image), Expected(MakeRecord(Texts{.width = "45", .height = "33"}), nullptr));
}

// One sample a pixel is the program's own picture; more average N x N points into each pixel.
TEST_F(RenderTool, SupersampleAveragesSamplesIntoEachPixel) {
    const fs::path mnd = WriteMnd(MakeRecord(Texts{}));
    const ToolRun plain = Render(Quoted(mnd) + " " + Quoted(Path("plain.bmp")));
    const ToolRun one = Render("--supersample 1 " + Quoted(mnd) + " " + Quoted(Path("one.bmp")));
    ASSERT_EQ(plain.exitCode, 0);
    ASSERT_EQ(one.exitCode, 0);
    // One sample per pixel must give the very same file bytes as no --supersample.
    EXPECT_EQ(ReadText(Path("one.bmp")), ReadText(Path("plain.bmp")));

    const ToolRun three =
        Render("--stats --supersample 3 " + Quoted(mnd) + " " + Quoted(Path("three.bmp")));
    ASSERT_EQ(three.exitCode, 0) << three.err;
    // With 3 the kernel runs once per sample, 3 x 3 per pixel: 61 x 47 x 9 = 25803 calls for the
    // default 61 by 47 picture.
    EXPECT_NE(three.out.find("kernel calls: " + std::to_string(61 * 47 * 9) + "\n"),
              std::string::npos)
        << three.out;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("three.bmp").string()), "BMP"));
    // Supersampling keeps the picture's size, and the averaged colours must differ from the
    // one-sample picture.
    EXPECT_EQ(image.size(), QSize(61, 47));
    EXPECT_NE(Pixels(image), Expected(MakeRecord(Texts{}), nullptr));
}

// On a terminal the tool shows how far the drawing has got; elsewhere (the tests above) it
// writes nothing but its messages.
// --deep: a view too deep for doubles is Deep Zoom's picture, a shallow one the same bytes as
// without it; it draws the program's own pixels only.
TEST_F(RenderTool, DeepDrawsWithDeepZoomOn) {
    // Magnitude 1e30 at 0 + 1i, so the standard drawing and --deep must give different files.
    const FractalRecord deepView = MakeRecord(Texts{.optimization = "None",
                                                    .re = "0",
                                                    .im = "1",
                                                    .magnitude = "1e30",
                                                    .width = "32",
                                                    .height = "24"});
    const std::string in = Quoted(WriteMnd(deepView));
    // --stats is accepted together with --deep.
    ASSERT_EQ(Render("--deep --stats " + in + " " + Quoted(Path("deep.bmp"))).exitCode, 0);
    ASSERT_EQ(Render(in + " " + Quoted(Path("standard.bmp"))).exitCode, 0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("deep.bmp").string()), "BMP"));
    EXPECT_EQ(Pixels(image), Expected(deepView, nullptr, true));
    EXPECT_NE(ReadText(Path("deep.bmp")), ReadText(Path("standard.bmp")));

    // The default view is shallow, so --deep must leave the file byte for byte as without it.
    const std::string shallow = Quoted(WriteMnd(MakeRecord(Texts{})));
    ASSERT_EQ(Render("--deep " + shallow + " " + Quoted(Path("a.bmp"))).exitCode, 0);
    ASSERT_EQ(Render(shallow + " " + Quoted(Path("b.bmp"))).exitCode, 0);
    EXPECT_EQ(ReadText(Path("a.bmp")), ReadText(Path("b.bmp")));

    // --deep refuses --supersample with exit code 2 and its own message above the usage line.
    const ToolRun both = Render("--deep --supersample 2 " + shallow + " " + Quoted(Path("c.bmp")));
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_EQ(both.err, "zentrova-render: --deep draws the program's own pixels and does not "
                        "take --supersample\n" +
                            std::string(kUsageLine));
}

TEST_F(RenderTool, ProgressLineOnATerminal) {
    // script(1) runs the tool on a pseudo-terminal; without it the test is skipped.
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no script(1) to give the tool a terminal";
    const fs::path mnd = WriteMnd(MakeRecord(Texts{}));
    const std::string inner = std::string("'") + ZENTROVA_RENDER_PATH + "' " + Quoted(mnd) + " " +
                              Quoted(Path("out.bmp"));
    // script's -q drops its own start and end lines, -e passes on the tool's exit status and -c
    // gives the command. The typescript goes to /dev/null, and what the terminal showed lands in
    // tty.txt. Stdin from /dev/null keeps script from reading the test's input.
    const std::string command =
        "script -qec \"" + inner + "\" /dev/null >" + Quoted(Path("tty.txt")) + " 2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string tty = ReadText(Path("tty.txt"));
    // The progress line starts with a carriage return, so on a terminal each update is written
    // over the last, and it must reach 100%.
    EXPECT_NE(tty.find("\rzentrova-render: 100%"), std::string::npos) << tty;
    EXPECT_TRUE(fs::exists(Path("out.bmp")));
}

// --zoom-video films a dive to the file's view: an MP4 file in place, the seconds of each part
// with --stats; bad film options are named above the film's usage line and nothing is written.
TEST_F(RenderTool, ZoomVideoWritesTheFilmOrSaysWhatIsWrong) {
    const fs::path mnd = WriteMnd(MakeRecord(Texts{}));
    const std::string film = Quoted(Path("dive.mp4"));
    // 1 second at 4 frames a second gives the 4 frames --stats reports. The keyframe and encode
    // seconds are only looked for, since their values vary.
    const ToolRun run =
        Render("--stats --zoom-video " + film + " --seconds 1 --fps 4 --size 64x48 " + Quoted(mnd));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(Path("dive.mp4")).substr(4, 4), "ftyp");
    for (const char* line : {"frames: 4\n", "keyframe seconds: ", "encode seconds: "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    // Removed so the refused cases below can show that nothing is written.
    fs::remove(Path("dive.mp4"));

    const std::string kFilmUsage = "usage: zentrova-render --zoom-video OUT.mp4 [--seconds S] "
                                   "[--fps F] [--size WxH] [--threads N] VIEW.mnd\n";
    // Film sizes must be even and from 20 to 4096, unlike a picture's 20 to 2000: 63 is odd and
    // 4098 is too large.
    const std::string kSizeError =
        "--size needs a width and a height, WxH, each an even whole number from 20 to 4096";
    const struct {
        std::string args;
        std::string message; // "" for the usage line alone
    } cases[] = {
        {"--size 63x48", kSizeError},
        {"--size 64x4098", kSizeError},
        {"--seconds 0", "--seconds needs a number of seconds above 0, at most 3600"},
        {"--seconds 1e3", "--seconds needs a number of seconds above 0, at most 3600"},
        {"--fps 0", "--fps needs a whole number from 1 to 120"},
        {"--supersample 2", "--supersample is not an option of --zoom-video"},
        {Quoted(Path("extra.mnd")), ""},
    };
    // Each case keeps --zoom-video and the input, so only the one bad argument differs. An extra
    // .mnd name gives two inputs and the film's usage line alone.
    for (const auto& c : cases) {
        const ToolRun bad = Render("--zoom-video " + film + " " + c.args + " " + Quoted(mnd));
        EXPECT_EQ(bad.exitCode, 2) << c.args;
        // An empty message means the usage line with nothing above it.
        EXPECT_EQ(bad.err,
                  (c.message.empty() ? "" : "zentrova-render: " + c.message + "\n") + kFilmUsage)
            << c.args;
        EXPECT_FALSE(fs::exists(Path("dive.mp4"))) << c.args;
    }
    // A view no deeper than the whole set has no dive.
    const ToolRun shallow = Render("--zoom-video " + film + " " +
                                   Quoted(WriteMnd(MakeRecord(Texts{.magnitude = "0.4"}))));
    // Magnitude 0.4 leaves no dive, and the message asks for a magnitude above 0.4.
    EXPECT_EQ(shallow.exitCode, 2);
    EXPECT_NE(shallow.err.find("must be above 0.4"), std::string::npos) << shallow.err;
    // The film's options belong to --zoom-video.
    EXPECT_EQ(Render("--fps 10 " + Quoted(mnd) + " " + Quoted(Path("a.bmp"))).exitCode, 2);
}

// Outputs under names the tool does not write: a film not named .mp4, a picture not named .bmp
// or .png, and any output that is the input file itself, whatever name reaches it. Each is
// refused with exit code 2 before anything is written, and the input stays as it was.
TEST_F(RenderTool, RefusesOutputsItMustNotWrite) {
    // The input is reached by three other names: a symbolic link, a hard link and a copy. Only the
    // two links are the same file as the input.
    const fs::path mnd = WriteMnd(MakeRecord(Texts{.width = "20", .height = "20"}));
    const std::string record = ReadText(mnd);
    fs::create_symlink(mnd, Path("link.bmp"));
    fs::create_hard_link(mnd, Path("hard.mp4"));
    fs::copy_file(mnd, Path("copy.png"));
    const std::string kFilmUsage = "usage: zentrova-render --zoom-video OUT.mp4 [--seconds S] "
                                   "[--fps F] [--size WxH] [--threads N] VIEW.mnd\n";
    // The same small film options in every film case, so the cases differ only in their names.
    const std::string film = "--zoom-video ", small = " --seconds 1 --fps 2 --size 20x20 ";
    // The first two cases show that the name check comes before the same-file check: view.mnd as
    // the film's name is refused for not ending in .mp4. link.bmp and hard.mp4 have allowed
    // endings and are refused for reaching the input.
    const struct {
        std::string args;
        std::string err;
    } cases[] = {
        {film + Quoted(mnd) + small + Quoted(mnd),
         "zentrova-render: --zoom-video writes a film only under a name ending in .mp4\n" +
             kFilmUsage},
        {film + Quoted(Path("x.mnd")) + small + Quoted(mnd),
         "zentrova-render: --zoom-video writes a film only under a name ending in .mp4\n" +
             kFilmUsage},
        {Quoted(mnd) + " " + Quoted(Path("out.jpg")),
         "zentrova-render: OUTPUT must be a name ending in .bmp or .png\n" +
             std::string(kUsageLine)},
        {Quoted(mnd) + " " + Quoted(Path("out")),
         "zentrova-render: OUTPUT must be a name ending in .bmp or .png\n" +
             std::string(kUsageLine)},
        {Quoted(mnd) + " " + Quoted(Path("link.bmp")),
         "zentrova-render: " + Path("link.bmp").string() + " is the input file " + mnd.string() +
             ": choose another name\n"},
        {film + Quoted(Path("hard.mp4")) + small + Quoted(mnd),
         "zentrova-render: " + Path("hard.mp4").string() + " is the input file " + mnd.string() +
             ": choose another name\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
        // The input's bytes must be unchanged after every refused case.
        EXPECT_EQ(ReadText(mnd), record) << c.args;
        EXPECT_FALSE(fs::exists(Path("out.jpg")) || fs::exists(Path("out")) ||
                     fs::exists(Path("x.mnd")))
            << c.args;
    }
    // Six entries, view.mnd, link.bmp, hard.mp4, copy.png, stdout.txt and stderr.txt, so no
    // refused output and no temporary was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 6)
        << "the record, its two links, the copy, stdout and stderr";
    // A copy is another file: written over as asked.
    EXPECT_EQ(Render(Quoted(mnd) + " " + Quoted(Path("copy.png"))).exitCode, 0);
    // Bytes 1 to 3 of the PNG signature read "PNG", so the copy was written over with a picture.
    EXPECT_EQ(ReadText(Path("copy.png")).substr(1, 3), "PNG");
}

// A view too deep for doubles, drawn without --deep: the window's notice on stderr, and the
// picture the standard drawing makes.
TEST_F(RenderTool, SaysWhenAViewIsTooDeepForTheStandardDrawing) {
    // Magnitude 1e20 at 0 + 1i; without --deep the tool still draws and exits with 0.
    const FractalRecord record = MakeRecord(Texts{.optimization = "None",
                                                  .re = "0",
                                                  .im = "1",
                                                  .magnitude = "1e20",
                                                  .width = "24",
                                                  .height = "20"});
    const ToolRun run = Render(Quoted(WriteMnd(record)) + " " + Quoted(Path("flat.bmp")));
    EXPECT_EQ(run.exitCode, 0);
    // stderr is exactly kDeepZoomNotice, a newline, then the tool's hint about --deep.
    EXPECT_EQ(run.err,
              std::string(kDeepZoomNotice) + "\nzentrova-render: --deep draws it sharply.\n");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("flat.bmp").string()), "BMP"));
    EXPECT_EQ(Pixels(image), Expected(record, nullptr));
    // A view doubles still resolve says nothing.
    EXPECT_EQ(Render(Quoted(WriteMnd(MakeRecord(Texts{}))) + " " + Quoted(Path("a.bmp"))).err, "");
}

// Names are bytes: a Latin-1 "é" (0xE9, not UTF-8) in the input's and the output's names
// reaches the system unchanged, for a picture and for a film.
TEST_F(RenderTool, FileNamesAreTheGivenBytes) {
    const fs::path plain = WriteMnd(MakeRecord(Texts{.width = "20", .height = "20"}));
    // Renaming the written record gives an input name that is not UTF-8; on POSIX, fs::path keeps
    // the bytes as they are.
    const fs::path input = Path("vue\xE9.mnd");
    fs::rename(plain, input);
    const ToolRun picture = Render(Quoted(input) + " " + Quoted(Path("caf\xE9.bmp")));
    EXPECT_EQ(picture.exitCode, 0) << picture.err;
    EXPECT_TRUE(fs::exists(Path("caf\xE9.bmp")));
    // A 20 by 20 film of 1 second at 2 frames a second keeps the run short.
    const ToolRun film = Render("--zoom-video " + Quoted(Path("caf\xE9.mp4")) +
                                " --seconds 1 --fps 2 --size 20x20 " + Quoted(input));
    EXPECT_EQ(film.exitCode, 0) << film.err;
    EXPECT_TRUE(fs::exists(Path("caf\xE9.mp4")));
    // A name that cannot be read is quoted byte for byte.
    const ToolRun missing = Render(Quoted(Path("nul\xE9.mnd")) + " " + Quoted(Path("x.bmp")));
    // The missing file's name must start the message exactly as given, followed by the system's
    // text for ENOENT.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.find("zentrova-render: " + Path("nul\xE9.mnd").string() + ": "), 0u)
        << missing.err;
    EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
}

// A film stopped by SIGINT, SIGTERM or SIGHUP leaves no temporary and no film; an old film
// under the name stays.
TEST_F(RenderTool, AnInterruptedFilmLeavesNoTemporary) {
    // With --seconds 600 at 640 by 480 below, the film takes long enough to be stopped midway.
    const fs::path mnd = WriteMnd(MakeRecord(Texts{.magnitude = "1e12"}));
    // An old film to keep; after every signal it must still read "old film".
    std::ofstream(Path("dive.mp4"), std::ios::binary) << "old film";
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string out = Path("dive.mp4").string(), in = mnd.string();
        // fork and execl start the tool itself, with no shell in between, so pid is the tool's and
        // the signal reaches it directly. _exit after a failed exec skips the test process's exit
        // handlers in the child.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(ZENTROVA_RENDER_PATH, ZENTROVA_RENDER_PATH, "--zoom-video", out.c_str(),
                    "--seconds", "600", "--size", "640x480", in.c_str(), nullptr);
            ::_exit(127);
        }
        ASSERT_GT(pid, 0);
        // Wait until the film's temporary is there, then interrupt it. A sanitised build on a
        // loaded machine can take many seconds to start the film program, so the wait is long.
        const auto temporaries = [this] {
            // Counts the entries whose names end in ".zentrova~", the suffix of the film's
            // temporary.
            int count = 0;
            for (const auto& entry : fs::directory_iterator(m_dir))
                count += entry.path().filename().string().ends_with(".zentrova~");
            return count;
        };
        // Up to 12000 tries 10 ms apart, about two minutes, stopping as soon as a temporary
        // appears.
        for (int i = 0; i < 12000 && temporaries() == 0; ++i)
            ::usleep(10000);
        EXPECT_EQ(temporaries(), 1) << signal;
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The tool must end by the very signal it was sent, not by exiting.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        // Once it has ended, no temporary may remain, and the old film must be untouched.
        EXPECT_EQ(temporaries(), 0) << signal;
        EXPECT_EQ(ReadText(Path("dive.mp4")), "old film") << signal;
    }
}

namespace {

// --julia=-1,0 draws the basilica: in None mode every pixel is the colour of the plain Julia
// kernel's count at the pixel's point, the seed's imaginary part mirrored like every point's.
TEST_F(RenderTool, JuliaDrawsTheBasilicaPixelByPixel) {
    // None mode, 200 iterations, a 64 by 48 picture centred on 0.
    Texts t;
    t.optimization = "None";
    t.iterations = "200";
    t.re = "0";
    t.im = "0";
    t.magnitude = "0.3125";
    t.width = "64";
    t.height = "48";
    const FractalRecord record = MakeRecord(t);
    const fs::path mnd = WriteMnd(record);
    const fs::path bmp = Path("basilica.bmp");
    const ToolRun run = Render("--julia=-1,0 " + Quoted(mnd) + " " + Quoted(bmp));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The picture is loaded by its content, so the size check also shows that the file is a
    // readable image.
    const QImage image(QString::fromStdString(bmp.string()));
    ASSERT_EQ(image.size(), QSize(64, 48));

    // The geometry comes from the same checks the tool runs on the record's fields.
    const StartCheck check = CheckStartFields(FieldsOfRecord(record));
    const ViewGeometry& g = check.values->geometry;
    const std::vector<std::uint32_t> colors = BuildColorTable("Standard", 200).entries;
    const KernelLimits limits{200, 4.0};
    int inside = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each pixel's point is origin plus index times step, summed in Real and only then
            // rounded to a double, so pixel 0,0 is exactly the origin.
            const double re = static_cast<double>(Real(g.OriginRe) + Real(x) * Real(g.StepRe));
            const double im = static_cast<double>(Real(g.OriginIm) + Real(y) * Real(g.StepIm));
            // A count of 200, the limit, marks a point that never escaped. colors[count] reads one
            // of the table's entries 0 to 200.
            const std::int16_t count = JuliaCount(re, im, -1.0, -0.0, limits);
            inside += count == 200;
            const std::uint32_t c = colors[count];
            const QRgb expected = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
            // ASSERT stops at the first wrong pixel and names it by x,y, instead of reporting all
            // 3072.
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
    // The basilica's interior (0 and -1 are its two centres) is there; the outside too.
    EXPECT_EQ(JuliaCount(0.0, 0.0, -1.0, 0.0, limits), 200);
    // Between a tenth and a half of the 3072 pixels, 307 and 1536, must lie inside.
    EXPECT_GT(inside, 64 * 48 / 10);
    EXPECT_LT(inside, 64 * 48 / 2);
}

TEST_F(RenderTool, JuliaSeedMustBeTwoNumbersAndDrawsAlone) {
    const std::string files =
        " " + Quoted(WriteMnd(MakeRecord(Texts{}))) + " " + Quoted(Path("a.bmp"));
    // A single number, a non-number, three numbers and an empty real part are all refused with the
    // same message.
    for (const char* bad : {"--julia=1", "--julia=a,0", "--julia=1,2,3", "--julia=,0"}) {
        const ToolRun run = Render(std::string(bad) + files);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_EQ(run.err, "zentrova-render: --julia needs the seed as RE,IM, two numbers such "
                           "as -1,0\n" +
                               std::string(kUsageLine))
            << bad;
    }
    // --julia also refuses --supersample, and a.bmp must not exist after any of these runs.
    const ToolRun run = Render("--julia=-1,0 --supersample 2" + files);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "zentrova-render: --julia draws the program's own pixels and does not "
                       "take --supersample\n" +
                           std::string(kUsageLine));
    EXPECT_FALSE(fs::exists(Path("a.bmp")));
}

// A location file that names a Julia seed draws that Julia set, as the window does; --julia
// names another seed; films and supersampling refuse it rather than draw something else.
TEST_F(RenderTool, LocationOfAJuliaSetDrawsItsJuliaSet) {
    // The same frame twice: plain.kfr without a seed, and julia.kfr with Julia: 1 and the seed -1
    // + 0i.
    const std::string frame = "Re: 0\nIm: 0\nZoom: 1.25\nIterations: 200\nWidth: 64\nHeight: 48\n"
                              "Optimization: None\n";
    const fs::path plain = Path("plain.kfr");
    const fs::path julia = Path("julia.kfr");
    std::ofstream(plain) << frame;
    std::ofstream(julia) << frame << "Julia: 1\nJuliaRe: -1\nJuliaIm: 0\n";
    // Renders to the named PNG and loads it back. The exit code is only EXPECTed, so a failed run
    // shows as a null image.
    const auto picture = [&](const std::string& arguments, const char* name) {
        const ToolRun run = Render(arguments + " " + Quoted(Path(name)));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return QImage(QString::fromStdString(Path(name).string()));
    };
    const QImage fromFile = picture(Quoted(julia), "file.png");
    const QImage fromOption = picture("--julia=-1,0 " + Quoted(plain), "option.png");
    const QImage mandelbrot = picture(Quoted(plain), "mandelbrot.png");
    ASSERT_EQ(fromFile.size(), QSize(64, 48));
    // The file's seed and --julia=-1,0 must draw the same picture, and it must not be the
    // Mandelbrot picture of the same frame.
    EXPECT_EQ(fromFile, fromOption);
    EXPECT_NE(fromFile, mandelbrot);
    // --julia replaces the file's own seed: julia.kfr with --julia=0.25,0 draws what plain.kfr
    // does with that seed.
    EXPECT_EQ(picture("--julia=0.25,0 " + Quoted(julia), "other.png"),
              picture("--julia=0.25,0 " + Quoted(plain), "other2.png"));

    // A location of a Julia set cannot be supersampled: exit code 2 and no s.png.
    const ToolRun sampled =
        Render("--supersample 2 " + Quoted(julia) + " " + Quoted(Path("s.png")));
    EXPECT_EQ(sampled.exitCode, 2);
    EXPECT_NE(sampled.err.find("is a view of a Julia set"), std::string::npos) << sampled.err;
    EXPECT_FALSE(fs::exists(Path("s.png")));
    // A Julia file without JuliaIm fails as a broken file, with exit code 1.
    std::ofstream(Path("bad.kfr")) << frame << "Julia: 1\nJuliaRe: -1\n";
    const ToolRun bad = Render(Quoted(Path("bad.kfr")) + " " + Quoted(Path("b.png")));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("The location has no JuliaIm."), std::string::npos) << bad.err;
}

// --deep --julia: a Julia view too deep for doubles is Deep Zoom's picture of it with the seed
// as typed (every digit), not the standard drawing's blocks.
TEST_F(RenderTool, DeepDrawsJuliaSetsWithTheSeedAsTyped) {
    // The same deep frame as DeepDrawsWithDeepZoomOn: magnitude 1e30 at 0 + 1i, 32 by 24.
    const FractalRecord view = MakeRecord(Texts{.optimization = "None",
                                                .re = "0",
                                                .im = "1",
                                                .magnitude = "1e30",
                                                .width = "32",
                                                .height = "24"});
    const std::string in = Quoted(WriteMnd(view));
    // The seed i, whose Julia set holds i; 1.00000000000000000001 is a different seed that a
    // double cannot tell from 1.
    ASSERT_EQ(Render("--deep --julia=0,1 " + in + " " + Quoted(Path("deep.bmp"))).exitCode, 0);
    ASSERT_EQ(Render("--julia=0,1 " + in + " " + Quoted(Path("standard.bmp"))).exitCode, 0);
    // other.bmp must differ from deep.bmp, which holds only when Deep Zoom draws from the seed's
    // text.
    ASSERT_EQ(
        Render("--deep --julia=0,1.00000000000000000001 " + in + " " + Quoted(Path("other.bmp")))
            .exitCode,
        0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("deep.bmp").string()), "BMP"));
    const std::vector<QRgb> expected = Expected(view, nullptr, true, "0", "1");
    EXPECT_EQ(Pixels(image), expected);
    // At least 5 distinct colours, so the comparison is not between flat pictures.
    EXPECT_GE(std::set<QRgb>(expected.begin(), expected.end()).size(), 5u);
    EXPECT_NE(ReadText(Path("deep.bmp")), ReadText(Path("standard.bmp")));
    EXPECT_NE(ReadText(Path("deep.bmp")), ReadText(Path("other.bmp")));
}

} // namespace
// --smooth colours the same counts by a gradient: the default one, a .map palette's, or a
// gradient file's, with --density and --offset on top, and shaded with --distance-shading and
// --relief.
TEST_F(RenderTool, SmoothColoursTheCountsByTheGradient) {
    const FractalRecord view = MakeRecord(Texts{});
    const std::string in = Quoted(WriteMnd(view));
    // The plain drawing's kernel calls are the least each smooth drawing below may make.
    const ToolRun plain = Render("--stats " + in + " " + Quoted(Path("plain.bmp")));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;

    std::string map;
    for (int k = 0; k < 256; ++k)
        map += std::to_string(k) + " " + std::to_string((k * 7) % 256) + " 40 colour " +
               std::to_string(k) + "\n";
    std::ofstream(Path("p.map"), std::ios::binary) << map;
    Colouring fromMap = DefaultColouring();
    // std::get throws if LoadPaletteFile did not return a Colouring, which fails the test here.
    // Only the gradient is taken from the result.
    fromMap.gradient =
        std::get<Colouring>(LoadPaletteFile(Path("p.map").string(), fromMap)).gradient;
    // --offset 1.25 on the command line must give the same picture as this offset of 0.25.
    fromMap.density = 7.5;
    fromMap.offset = 0.25;
    Colouring fromFile = DefaultColouring();
    // The last built-in gradient, logarithmic density and interior colour 0x336699, saved as a
    // gradient file for --palette to read back.
    fromFile.gradient = *BuiltinGradient(BuiltinGradientNames().back());
    fromFile.mode = DensityMode::Logarithmic;
    fromFile.interior = 0x336699;
    // WriteGradientFile returns an empty string when it succeeds.
    ASSERT_EQ(WriteGradientFile(Path("g.zgr").string(), fromFile), "");

    Colouring boundary = DefaultColouring();
    boundary.shading.boundary = true;
    Colouring both = boundary;
    // The colouring that --distance-shading=2.5 --relief=30 is checked against.
    both.shading = {true, 2.5, true, 30.0};
    Colouring lit = fromFile;
    lit.shading.relief = true; // from 45 degrees
    const struct {
        std::string args;
        Colouring colouring;
    } cases[] = {
        {"--smooth", DefaultColouring()},
        {"--smooth --palette " + Quoted(Path("p.map")) + " --density 7.5 --offset 1.25", fromMap},
        {"--smooth --palette " + Quoted(Path("g.zgr")), fromFile},
        {"--smooth --distance-shading", boundary},
        {"--smooth --distance-shading=2.5 --relief=30", both},
        {"--relief --smooth --palette " + Quoted(Path("g.zgr")), lit},
    };
    // Each shading changes the picture: the plain --smooth picture is not the shaded one.
    EXPECT_NE(ExpectedSmooth(view, boundary), ExpectedSmooth(view, DefaultColouring()));
    EXPECT_NE(ExpectedSmooth(view, lit), ExpectedSmooth(view, fromFile));
    for (const auto& c : cases) {
        // Every case writes s.bmp with --stats, so the kernel calls can be read from stdout.
        const ToolRun run = Render("--stats " + c.args + " " + in + " " + Quoted(Path("s.bmp")));
        ASSERT_EQ(run.exitCode, 0) << c.args << run.err;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(Path("s.bmp").string()), "BMP"));
        DrawingStats stats;
        EXPECT_EQ(Pixels(image), ExpectedSmooth(view, c.colouring, nullptr, &stats)) << c.args;
        // The kernel calls of the core's drawing with continuous counts, whose guessing keeps
        // only cells inside the set: at least those of the plain drawing.
        const auto calls = [](const std::string& out) {
            // 14 is the length of "kernel calls: "; stoull reads the digits and stops at the
            // newline.
            return std::stoull(out.substr(out.find("kernel calls: ") + 14));
        };
        // The tool's count must equal the in-process smooth drawing's count.
        EXPECT_EQ(calls(run.out), stats.kernelCalls) << c.args;
        EXPECT_GE(calls(run.out), calls(plain.out)) << c.args;
    }
}

TEST_F(RenderTool, BadColouringOptionsExitWithTwoAndSayWhy) {
    // A .map file with only two lines, which --palette must refuse.
    std::ofstream(Path("short.map"), std::ios::binary) << "1 2 3\n4 5 6\n";
    const std::string files =
        " " + Quoted(WriteMnd(MakeRecord(Texts{}))) + " " + Quoted(Path("out.bmp"));
    // Colouring options without --smooth are refused, as are bad values: a density of 0 or a word,
    // a shading strength of 0, 21, empty or a word, and a relief angle that is a word or inf.
    const struct {
        std::string args;
        std::string message; // the start of the message after "zentrova-render: "
    } cases[] = {
        {"--smooth --density 0", "--density: The density must be"},
        {"--smooth --density lots", "--density: The density must be"},
        {"--smooth --offset half", "--offset: The offset must be a number"},
        {"--density 10", "--palette, --density and --offset colour with --smooth"},
        {"--palette x.map", "--palette, --density and --offset colour with --smooth"},
        {"--smooth --supersample 2", "--smooth colours the program's own pixels"},
        {"--smooth --palette " + Quoted(Path("short.map")), Path("short.map").string() + ": "},
        {"--smooth --palette " + Quoted(Path("missing.zgr")), Path("missing.zgr").string()},
        {"--distance-shading", "--distance-shading and --relief shade with --smooth"},
        {"--relief=30", "--distance-shading and --relief shade with --smooth"},
        {"--smooth --distance-shading=0", "--distance-shading: The shading strength must be"},
        {"--smooth --distance-shading=21", "--distance-shading: The shading strength must be"},
        {"--smooth --distance-shading=", "--distance-shading: The shading strength must be"},
        {"--smooth --distance-shading=thick", "--distance-shading: The shading strength must"},
        {"--smooth --relief=east", "--relief: The light's angle must be a number of degrees"},
        {"--smooth --relief=inf", "--relief: The light's angle must be a number of degrees"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Render(c.args + files);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        // rfind(text, 0) can match only at position 0, so it returns 0 exactly when stderr starts
        // with the text.
        EXPECT_EQ(run.err.rfind("zentrova-render: " + c.message, 0), 0u) << c.args << run.err;
        EXPECT_FALSE(fs::exists(Path("out.bmp"))) << c.args;
    }
    // A film takes the colouring, its shading too, but chooses no limit.
    const std::string in = Quoted(WriteMnd(MakeRecord(Texts{})));
    // A film accepts --smooth, --density and both shadings.
    const ToolRun film = Render("--zoom-video " + Quoted(Path("f.mp4")) +
                                " --smooth --density 12 --distance-shading --relief=30 "
                                "--seconds 1 --fps 4 --size 64x48 " +
                                in);
    EXPECT_EQ(film.exitCode, 0) << film.err;
    EXPECT_TRUE(fs::exists(Path("f.mp4")));
    // --auto-iterations, by contrast, is refused for a film.
    const ToolRun filmAuto =
        Render("--zoom-video " + Quoted(Path("g.mp4")) + " --auto-iterations " + in);
    EXPECT_EQ(filmAuto.exitCode, 2);
    EXPECT_EQ(filmAuto.err.rfind(
                  "zentrova-render: --auto-iterations is not an option of --zoom-video", 0),
              0u)
        << filmAuto.err;
    // --density as the last argument, with no value, gets its own message.
    const ToolRun missing = Render(files + " --smooth --density");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err.rfind("zentrova-render: --density needs a decimal", 0), 0u)
        << missing.err;
}

// A location file's colouring keys colour its picture as the same options would, and options
// given on the command line go over the file's.
TEST_F(RenderTool, LocationFileCarriesItsColouring) {
    // A 64 by 48 location at -0.745 + 0.11i with Zoom 160 and 60 iterations, coloured by the last
    // built-in gradient with density 7.5, offset 0.25 and boundary shading.
    Location location;
    location.re = "-0.745";
    location.im = "0.11";
    location.zoom = "160";
    location.iterations = "60";
    location.width = "64";
    location.height = "48";
    Colouring colouring = DefaultColouring();
    colouring.gradient = *BuiltinGradient(BuiltinGradientNames().back());
    colouring.density = 7.5;
    colouring.offset = 0.25;
    colouring.shading.boundary = true;
    // Puts the colouring keys into `location` itself with both switches off. write fills them
    // again for each file with its own two switches.
    FillColouringKeys({false, false, colouring}, location);
    const auto write = [&](const char* name, bool smooth, bool autoIterations) {
        Location file = location;
        FillColouringKeys({smooth, autoIterations, colouring}, file);
        std::ofstream(Path(name), std::ios::binary) << FormatLocationText(file);
        return Quoted(Path(name));
    };
    // plain.kfr carries the colouring keys with smooth colours off, and smooth.kfr with them on.
    const std::string plain = write("plain.kfr", false, false);
    const std::string smooth = write("smooth.kfr", true, false);
    // The same colouring as a gradient file, so the options can name it with --palette.
    ASSERT_EQ(WriteGradientFile(Path("g.zgr").string(), colouring), "");
    const auto picture = [&](const std::string& arguments, const char* name) {
        const ToolRun run = Render(arguments + " " + Quoted(Path(name)));
        EXPECT_EQ(run.exitCode, 0) << arguments << run.err;
        return QImage(QString::fromStdString(Path(name).string()));
    };
    const std::string asOptions =
        "--smooth --palette " + Quoted(Path("g.zgr")) + " --distance-shading ";
    const QImage fromFile = picture(smooth, "file.png");
    ASSERT_EQ(fromFile.size(), QSize(64, 48));
    // smooth.kfr alone must draw what the equal options draw on plain.kfr, and must differ from
    // plain.kfr drawn without them.
    EXPECT_EQ(fromFile, picture(asOptions + plain, "options.png"));
    EXPECT_NE(fromFile, picture(plain, "plain.png"));
    // With SmoothColours: 0 the colouring keys change nothing: the scheme's picture as a
    // location without them gives it.
    Location bare = location;
    // Every colouring key is emptied, while the rest of the location stays.
    bare.gradient = bare.density = bare.densityMode = bare.offset = bare.interiorColour = "";
    bare.smoothColours = bare.autoIterations = bare.distanceShading = bare.relief = "";
    std::ofstream(Path("bare.kfr"), std::ios::binary) << FormatLocationText(bare);
    EXPECT_EQ(picture(plain, "plain2.png"), picture(Quoted(Path("bare.kfr")), "bare.png"));
    // An option goes over the file's key, and colours without --smooth when the file is smooth.
    EXPECT_EQ(picture("--density 3 " + smooth, "dense.png"),
              picture(asOptions + "--density 3 " + plain, "dense2.png"));
    // The density of 3 from the command line does change smooth.kfr's picture.
    EXPECT_NE(picture("--density 3 " + smooth, "dense3.png"), fromFile);

    // A colouring option on a file without smooth colours, a shading option likewise, and
    // supersampling a smooth file are all refused with exit code 2.
    const struct {
        std::string args;
        int exitCode;
        std::string message; // the start of the message after "zentrova-render: "
    } refused[] = {
        {"--density 3 " + plain, 2, "--palette, --density and --offset colour with --smooth"},
        {"--relief " + plain, 2, "--distance-shading and --relief shade with --smooth"},
        {"--supersample 2 " + smooth, 2, Path("smooth.kfr").string() + " is a view with smooth"},
    };
    for (const auto& c : refused) {
        const ToolRun run = Render(c.args + " " + Quoted(Path("no.png")));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_EQ(run.err.rfind("zentrova-render: " + c.message, 0), 0u) << c.args << run.err;
        EXPECT_FALSE(fs::exists(Path("no.png"))) << c.args;
    }
    // A Density key that is not a number makes the file broken: exit code 1 and a message naming
    // the key.
    Location badDensity = location;
    badDensity.density = "lots";
    std::ofstream(Path("bad.kfr")) << FormatLocationText(badDensity);
    const ToolRun bad = Render(Quoted(Path("bad.kfr")) + " " + Quoted(Path("no.png")));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find(": Density: "), std::string::npos) << bad.err;

    // AutoIterations: 1 chooses the limit as --auto-iterations does.
    const std::string automatic = write("auto.kfr", false, true);
    // auto.kfr has AutoIterations set and a limit of 60 in its text, and it is drawn without the
    // option.
    const ToolRun chosen = Render("--stats " + automatic + " " + Quoted(Path("a.png")));
    const ToolRun asked =
        Render("--stats --auto-iterations " + plain + " " + Quoted(Path("b.png")));
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    // Cuts stdout from "iteration limit: " up to "pixels at", so the two runs' limit lines compare
    // as text.
    const auto limit = [](const std::string& out) {
        return out.substr(out.find("iteration limit: "), out.find("pixels at") - out.find("iter"));
    };
    EXPECT_EQ(limit(chosen.out), limit(asked.out));
    // The chosen limit must differ from the file's own 60.
    EXPECT_NE(limit(chosen.out), "iteration limit: 60\n") << chosen.out;
}

// --auto-iterations draws with the limit the first pass's points call for; --stats prints the
// limit used and the pixels that reached it.
TEST_F(RenderTool, AutoIterationsChoosesTheLimitAndStatsSayIt) {
    // A 61 by 47 view at -0.745 + 0.11i, magnitude 40, with a fixed limit of 60.
    Texts texts{.iterations = "60", .re = "-0.745", .im = "0.11", .magnitude = "40"};
    const std::string in = Quoted(WriteMnd(MakeRecord(texts)));
    const ToolRun fixed = Render("--stats " + in + " " + Quoted(Path("fixed.bmp")));
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
    long atSixty = 0;
    // Only the at-limit count is used here: pixels painted with the limit's colour whose
    // continuous count is infinite.
    ExpectedSmooth(MakeRecord(texts), DefaultColouring(), &atSixty);
    EXPECT_NE(fixed.out.find(
                  "iteration limit: 60\npixels at the limit: " + std::to_string(atSixty) + "\n"),
              std::string::npos)
        << fixed.out;

    const FractalRecord record = MakeRecord(texts);
    StartFields f{record.Optimization.Str(), record.Iteractions.Str(),   record.Colors.Str(),
                  record.RealPart.Str(),     record.ImaginaryPart.Str(), record.Magnitudo.Str(),
                  record.Width.Str(),        record.Height.Str(),        record.Bailout.Str(),
                  record.Priority.Str(),     record.AspectRatio.Str()};
    // The same checks and start limit that the tool's --auto-iterations is compared with below.
    const StartCheck check = CheckStartFields(f);
    KernelEngine engine;
    const std::int32_t limit =
        ChooseStartLimit(engine, check.fields, *check.values, {}).choice.limit;
    // A choice of 60 would leave nothing to tell the two runs apart, so it must differ.
    ASSERT_NE(limit, 60);
    texts.iterations = std::to_string(limit);
    long atChosen = 0;
    ExpectedSmooth(MakeRecord(texts), DefaultColouring(), &atChosen);
    // The chosen limit must leave fewer pixels at the limit than 60 does.
    EXPECT_LT(atChosen, atSixty);

    const ToolRun chosen = Render("--stats --auto-iterations " + in + " " + Quoted(Path("a.bmp")));
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_NE(chosen.out.find("iteration limit: " + std::to_string(limit) +
                              "\npixels at the limit: " + std::to_string(atChosen) + "\n"),
              std::string::npos)
        << chosen.out;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(Path("a.bmp").string()), "BMP"));
    // The picture drawn with the chosen limit must be the one drawn from a record whose iterations
    // text is that limit.
    EXPECT_EQ(Pixels(image), Expected(MakeRecord(texts), nullptr));
}

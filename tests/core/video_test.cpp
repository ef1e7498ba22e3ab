#include "colors/builtin_gradients.h"
#include "colors/color_table.h"
#include "deep/deep_depth.h"
#include "deep/deep_text.h"
#include "deep/deep_view.h"
#include "engine/kernel_engine.h"
#include "engine/worker_pool.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/recolour_picture.h"
#include "render/start_checks.h"
#include "video/dive_plan.h"
#include "video/frame_composer.h"
#include "video/keyframe_draw.h"
#include "video/video_encoder.h"
#include "video/zoom_dive.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

using namespace zentrova;
using namespace zentrova::video;

namespace {

namespace fs = std::filesystem;

DivePlan Plan(const std::variant<DivePlan, std::string>& planned) {
    return std::get<DivePlan>(planned);
}

// The start fields of a view; the film's size is set apart from them.
StartFields Fields(const std::string& re, const std::string& im, const std::string& magnitude,
                   const std::string& width = "160", const std::string& height = "120") {
    return StartFields{"Normal", "250",  "Standard", re,      im, magnitude,
                       width,    height, "4",        "Hight", "1"};
}

// The picture the program draws for the fields, with their own checks and colour table.
Picture ProgramPicture(const StartFields& fields) {
    const StartCheck check = CheckStartFields(fields);
    const StartValues& values = check.values.value();
    const DrawingSetup setup = MakeDrawingSetup(
        check.fields, values, BuildColorTable(check.fields.colors, values.maxIter).entries);
    Picture picture(setup.width, setup.height);
    KernelEngine engine(2);
    NullDrawingHost host;
    RunPasses(engine, setup, picture, host, 0.0);
    return picture;
}

// The picture the program draws for the fields with Deep Zoom on, by perturbation.
Picture DeepProgramPicture(const StartFields& fields) {
    const StartCheck check = CheckStartFields(fields, StartOptions{true});
    const StartValues& values = check.values.value();
    DrawingSetup setup = MakeDrawingSetup(
        check.fields, values, BuildColorTable(check.fields.colors, values.maxIter).entries);
    setup.deep = deep::DeepView::Prepare(DeepParamsOf(check.fields, values)).view;
    EXPECT_TRUE(setup.deep);
    Picture picture(setup.width, setup.height);
    KernelEngine engine(2);
    NullDrawingHost host;
    RunPasses(engine, setup, picture, host, 0.0);
    return picture;
}

DiveTarget TargetOf(const StartFields& fields) {
    const StartCheck check = CheckStartFields(fields);
    const StartValues& values = check.values.value();
    return DiveTargetOf(check.fields, values,
                        BuildColorTable(check.fields.colors, values.maxIter).entries);
}

// What a decoder makes of a film: its frames' count and size and the last frame's planes.
struct Decoded {
    int frames = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lastPlanes;
    std::string error;
};

Decoded Decode(const std::string& path) {
    Decoded decoded;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        decoded.error = "the film does not open";
        return decoded;
    }
    avformat_find_stream_info(format, nullptr);
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec =
        stream >= 0 ? avcodec_find_decoder(format->streams[stream]->codecpar->codec_id) : nullptr;
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context || avcodec_parameters_to_context(context, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        decoded.error = "no decoder for the film";
        avcodec_free_context(&context);
        avformat_close_input(&format);
        return decoded;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            ++decoded.frames;
            decoded.width = frame->width;
            decoded.height = frame->height;
            decoded.lastPlanes.clear();
            // Three planes; the two colour planes of a subsampled film (4:2:0) are smaller.
            const AVPixFmtDescriptor* pixels =
                av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
            for (int p = 0; p < 3; ++p) {
                const int shiftW = p == 0 ? 0 : pixels->log2_chroma_w;
                const int shiftH = p == 0 ? 0 : pixels->log2_chroma_h;
                const int width = AV_CEIL_RSHIFT(frame->width, shiftW);
                const int height = AV_CEIL_RSHIFT(frame->height, shiftH);
                for (int y = 0; y < height; ++y) {
                    const std::uint8_t* row =
                        frame->data[p] + std::ptrdiff_t(y) * frame->linesize[p];
                    decoded.lastPlanes.insert(decoded.lastPlanes.end(), row, row + width);
                }
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
            drain();
        av_packet_unref(packet);
    }
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return decoded;
}

class VideoFiles : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-video-test-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    long FilesInDir() const {
        return std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path m_dir;
};

} // namespace

// Every frame zooms by the same factor, from the whole set to the view itself; keyframes sit a
// doubling apart, and each frame lies between its outer keyframe and the next one.
TEST(DivePlan, ConstantZoomFromTheWholeSetToTheView) {
    const struct {
        double magnitude;
        double seconds;
        int fps;
        int frames;
    } cases[] = {
        {0.5, 5.0, 30, 150}, {2.5e3, 2.0, 10, 20}, {1e100, 100.0, 30, 3000}, {1.7e300, 3.0, 7, 21}};
    for (const auto& c : cases) {
        const DivePlan plan = Plan(MakeDivePlan(c.magnitude, 160, 120, c.seconds, c.fps));
        ASSERT_EQ(plan.frames, c.frames) << c.magnitude;
        EXPECT_EQ(plan.FrameMagnitude(0), 0.4);
        EXPECT_EQ(plan.FrameMagnitude(plan.frames - 1), c.magnitude);
        const double factor = std::pow(c.magnitude / 0.4, 1.0 / (c.frames - 1));
        for (int i = 1; i < plan.frames; ++i)
            ASSERT_NEAR(plan.FrameMagnitude(i) / plan.FrameMagnitude(i - 1) / factor, 1.0, 1e-12)
                << c.magnitude << " frame " << i;

        const std::vector<double>& keys = plan.keyMagnitudes;
        EXPECT_EQ(keys.back(), c.magnitude);
        EXPECT_LE(keys.front(), 0.4);
        EXPECT_GT(keys[1], 0.4);
        for (std::size_t k = 1; k < keys.size(); ++k)
            ASSERT_EQ(keys[k], 2.0 * keys[k - 1]) << c.magnitude;
        for (int i = 0; i + 1 < plan.frames; ++i) {
            const int outer = plan.OuterKeyframe(i);
            ASSERT_LE(keys[std::size_t(outer)], plan.FrameMagnitude(i)) << i;
            ASSERT_LT(plan.FrameMagnitude(i), keys[std::size_t(outer) + 1]) << i;
        }
    }
    // 1e100 deep: about 333 doublings.
    EXPECT_EQ(Plan(MakeDivePlan(1e100, 160, 120, 1.0, 30)).Keyframes(), 335);
}

TEST(DivePlan, LengthAndRefusals) {
    EXPECT_EQ(DefaultDiveSeconds(4e9), 10.0);
    EXPECT_EQ(DefaultDiveSeconds(4e29), 30.0);
    EXPECT_EQ(DefaultDiveSeconds(1000.0), 5.0);
    for (const double shallow : {0.4, 0.1, 0.0, -3.0, std::nan("")})
        EXPECT_TRUE(std::holds_alternative<std::string>(MakeDivePlan(shallow, 160, 120, 5, 30)))
            << shallow;
}

// Beyond a double's range the plan keeps the view's magnitude as a text: the keyframes are its
// halvings, as texts where they do not fit a double, the frames lie between their outer
// keyframe and the next one, and the length follows the text's exponent.
TEST(DivePlan, DivesBeyondADoublesRangeFromTheMagnitudeText) {
    const struct {
        const char* magnitude;
        int keyframes; // ceil(log2(magnitude / 0.4)) + 1
        double seconds;
    } cases[] = {{"1E+400", 1332, 400.39794000867203}, {"2.5E+1000", 3326, 1000.795880017344}};
    for (const auto& c : cases) {
        const DivePlan plan = Plan(MakeDivePlan(std::string(c.magnitude), 160, 120, 10.0, 7));
        ASSERT_TRUE(plan.BeyondDoubles()) << c.magnitude;
        EXPECT_EQ(plan.frames, 70);
        EXPECT_EQ(plan.Keyframes(), c.keyframes) << c.magnitude;
        EXPECT_NEAR(DefaultDiveSeconds(std::string(c.magnitude)), c.seconds, 1e-9);
        // The first keyframe at or below the start, the next above it; the last is the view.
        EXPECT_LE(plan.KeyMagnitude(0).value, 0.4);
        EXPECT_TRUE(plan.KeyMagnitude(0).text.empty());
        EXPECT_GT(plan.KeyMagnitude(1).value, 0.4);
        EXPECT_EQ(plan.FinalMagnitude().text, c.magnitude);
        const DiveMagnitude deepest = plan.KeyMagnitude(plan.Keyframes() - 1);
        const deep::WideFloat view = deep::ReadDeepMagnitude(c.magnitude).wide;
        EXPECT_EQ(deep::ReadDeepMagnitude(deepest.text).wide, view);
        // Keyframe k is the view halved Keyframes() - 1 - k times, exactly in the 64 bits the
        // magnitude is read with.
        for (const int k : {plan.Keyframes() - 200, plan.Keyframes() - 2}) {
            const DiveMagnitude key = plan.KeyMagnitude(k);
            ASSERT_FALSE(key.text.empty()) << c.magnitude << " keyframe " << k;
            const deep::DeepMagnitude read = deep::ReadDeepMagnitude(key.text);
            ASSERT_TRUE(read.ok && !read.fitsDouble);
            EXPECT_EQ(read.wide, deep::WideFloat::Scaled(
                                     view.Mantissa(), view.Exponent() - (plan.Keyframes() - 1 - k)))
                << c.magnitude << " keyframe " << k << ": " << key.text;
        }
        // Every frame between its outer keyframe (composed at 1) and the next (at 2), the
        // factor between frames the same.
        const double factor = std::exp2(static_cast<double>(plan.octaves) / (plan.frames - 1));
        for (int i = 0; i + 1 < plan.frames; ++i) {
            const int outer = plan.OuterKeyframe(i);
            ASSERT_EQ(plan.ComposeKeyMagnitude(outer, outer), 1.0);
            ASSERT_EQ(plan.ComposeKeyMagnitude(outer + 1, outer), 2.0);
            const double m = plan.ComposeFrameMagnitude(i, outer);
            ASSERT_TRUE(m >= 1.0 && m < 2.0) << c.magnitude << " frame " << i << ": " << m;
            if (i > 0) {
                const int before = plan.OuterKeyframe(i - 1);
                const double ratio =
                    m / plan.ComposeFrameMagnitude(i - 1, before) * std::ldexp(1.0, outer - before);
                ASSERT_NEAR(ratio / factor, 1.0, 1e-9) << c.magnitude << " frame " << i;
            }
        }
    }
    // A text within a double's range gives the plan of its double.
    const DivePlan text = Plan(MakeDivePlan(std::string("2.5E+3"), 160, 120, 2.0, 10));
    const DivePlan value = Plan(MakeDivePlan(2500.0, 160, 120, 2.0, 10));
    EXPECT_FALSE(text.BeyondDoubles());
    EXPECT_EQ(text.keyMagnitudes, value.keyMagnitudes);
    EXPECT_EQ(text.Keyframes(), value.Keyframes());
    for (const char* refused : {"", "x", "0", "-1E+400"})
        EXPECT_TRUE(std::holds_alternative<std::string>(
            MakeDivePlan(std::string(refused), 160, 120, 5, 30)))
            << refused;
}

// Keyframes of a plane whose red and green rise evenly with the point's real and imaginary
// offset from the centre: every frame pixel gets the value at its own point, whichever
// keyframe it is taken from. Blue tells the keyframes apart: the inner one shows through over
// the part of the frame it covers, all of it at its own magnitude.
TEST(FrameComposer, FramesShowTheKeyframesPointsAtTheFramesMagnitude) {
    const int fw = 40, fh = 30, kw = 2 * fw, kh = 2 * fh;
    const double outerMagnitude = 3.0;
    constexpr double kLevelsPerOuterPixel = 2.5;
    const double outerStep = 1.0 / (kh * outerMagnitude);
    const auto level = [&](double offset) {
        return 128.0 + kLevelsPerOuterPixel * offset / outerStep;
    };
    const auto plane = [&](double magnitude, std::uint32_t blue) {
        Keyframe key{magnitude, Picture(kw, kh)};
        const double step = 1.0 / (kh * magnitude);
        for (int y = 0; y < kh; ++y)
            for (int x = 0; x < kw; ++x) {
                const auto r = std::uint32_t(std::lround(level((x - kw / 2.0) * step)));
                const auto g = std::uint32_t(std::lround(level((y - kh / 2.0) * step)));
                key.picture.SetPixel(x, y, r | g << 8 | blue << 16);
            }
        return key;
    };
    // Rounding of the keyframes and the frame, a square's uneven edge pieces (1/8 of a source
    // pixel) and the edge pixel repeated beyond the outer keyframe (a quarter of one) stay below
    // one and a half levels; a frame pixel shifted by half a pixel is off by 1.25 to 2.5.
    constexpr double kTolerance = 1.5;
    const Keyframe outer = plane(outerMagnitude, 0);
    const Keyframe inner = plane(2 * outerMagnitude, 255);
    for (const double zoom : {1.0, 1.3, 1.71, 2.0}) {
        const double magnitude = outerMagnitude * zoom;
        Picture frame(fw, fh);
        ComposeFrame(outer, &inner, magnitude, frame);
        const double step = 1.0 / (fh * magnitude);
        int innerPixels = 0;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                const std::uint32_t c = frame.ReadPixel(x, y);
                ASSERT_NEAR(double(c & 0xFF), level((x - fw / 2.0) * step), kTolerance)
                    << zoom << " at " << x << "," << y;
                ASSERT_NEAR(double(c >> 8 & 0xFF), level((y - fh / 2.0) * step), kTolerance)
                    << zoom << " at " << x << "," << y;
                const std::uint32_t blue = c >> 16 & 0xFF;
                ASSERT_TRUE(blue == 0 || blue == 255) << "one keyframe per pixel";
                innerPixels += blue == 255;
            }
        // The inner keyframe covers 1/zoom^2 of the outer one's area.
        const double covered = double(fw * fh) / (4.0 / (zoom * zoom));
        EXPECT_NEAR(innerPixels, covered, (fw + fh) * 1.2) << zoom;
        if (zoom == 2.0) {
            EXPECT_EQ(innerPixels, fw * fh);
        }
    }
}

// Rows shared among threads give the frame one thread gives, and every column counts as
// painted (ThreadSanitizer watches the threads' writes).
TEST(FrameComposer, ThreadsSharingTheRowsGiveTheFrameOfOne) {
    const auto keyframe = [](double magnitude, std::uint32_t seed) {
        Keyframe key{magnitude, Picture(96, 64)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x)
                key.picture.SetPixel(x, y, (std::uint32_t(x * 7 + y * 13) * seed) & 0xFFFFFF);
        return key;
    };
    const Keyframe outer = keyframe(2.0, 2654435761u);
    const Keyframe inner = keyframe(4.0, 40503u);
    Picture alone(48, 32);
    ComposeFrame(outer, &inner, 3.0, alone);
    WorkerPool pool(4);
    Picture shared(48, 32);
    shared.ForgetPainted();
    ComposeFrame(outer, &inner, 3.0, shared, &pool);
    EXPECT_EQ(shared, alone);
    EXPECT_EQ(shared.PaintedLeft(), 0);
    EXPECT_EQ(shared.PaintedRight(), 48);
}

// A keyframe is the program's own picture of the view at that size; past the depth where
// Deep Zoom takes over it is drawn by perturbation and still shows the same view.
TEST(KeyframeDraw, DrawsTheViewTheProgramDraws) {
    const struct {
        const char* magnitude;
        bool deep;
        double minSame; // share of pixels equal to the standard drawing
    } cases[] = {{"7.5", false, 1.0}, {"3.2E+10", true, 0.97}};
    KernelEngine engine(2);
    for (const auto& c : cases) {
        const StartFields fields =
            Fields("-0.743643887037151", "0.131825904205330", c.magnitude, "96", "72");
        ASSERT_EQ(deep::NeedsPerturbation(std::stod(c.magnitude), 1.0, 72), c.deep);
        const DiveTarget target = TargetOf(fields);
        KeyframeRequest request;
        request.view = target.view;
        request.realText = target.realText;
        request.imagText = target.imagText;
        request.limits = target.limits;
        const KeyframeResult drawn = DrawKeyframe(engine, request, target.colors);
        ASSERT_EQ(drawn.error, "");
        const Picture expected = ProgramPicture(fields);
        ASSERT_EQ(drawn.picture.Width(), 96);
        ASSERT_EQ(drawn.picture.Height(), 72);
        std::size_t same = 0;
        for (std::size_t i = 0; i < expected.Pixels().size(); ++i)
            same += drawn.picture.Pixels()[i] == expected.Pixels()[i];
        EXPECT_GE(double(same), c.minSame * double(expected.Pixels().size())) << c.magnitude;
    }
}

// With smooth colours a keyframe is the colouring of the continuous counts of the same drawing,
// shaded by the slopes of that drawing when the colouring has a shading.
TEST(KeyframeDraw, SmoothColoursTheCountsByTheGradient) {
    KernelEngine engine(2);
    const StartFields fields = Fields("-0.743643887037151", "0.131825904205330", "7.5", "64", "48");
    const DiveTarget target = TargetOf(fields);
    KeyframeRequest request;
    request.view = target.view;
    request.realText = target.realText;
    request.imagText = target.imagText;
    request.limits = target.limits;
    Colouring colouring = DefaultColouring();
    colouring.offset = 0.3;
    Colouring shaded = colouring;
    shaded.shading.boundary = true;
    shaded.shading.relief = true;
    std::vector<std::uint32_t> unshaded;
    for (const Colouring& c : {colouring, shaded}) {
        SCOPED_TRACE(c.shading.Any() ? "shaded" : "not shaded");
        request.smooth = c;
        const KeyframeResult drawn = DrawKeyframe(engine, request, target.colors);
        ASSERT_EQ(drawn.error, "");

        DrawingSetup setup =
            DrawingSetupOf(target.view, target.limits.maxIter, target.limits.bailout, target.colors,
                           OptimizationMode::Normal);
        setup.width = 64;
        setup.height = 48;
        setup.continuousCounts = true;
        setup.slopes = c.shading.Any();
        Picture scheme(64, 48);
        CountPlane plane(64, 48, setup.slopes);
        NullDrawingHost host;
        RunPasses(engine, setup, scheme, host, 0.0, nullptr, &plane);
        Picture expected(64, 48);
        Recolour(plane.Values(), SlopeSpans{plane.Distances(), plane.Angles()}, 64, 48,
                 GradientTable(c), expected);
        EXPECT_EQ(drawn.picture.Pixels(), expected.Pixels());
        EXPECT_NE(drawn.picture.Pixels(), scheme.Pixels());
        if (!c.shading.Any())
            unshaded = drawn.picture.Pixels();
        else
            EXPECT_NE(drawn.picture.Pixels(), unshaded);
    }
}

// The short film: 2 s at 10 fps, 160 x 120, encoded losslessly so the decoder gives back the
// frames as the encoder received them. Its last frame is the program's picture of the view,
// converted to the encoder's planes by the same conversion.
TEST_F(VideoFiles, AShortFilmDecodesToItsFramesAndEndsOnTheView) {
    const StartFields fields = Fields("-0.743643887037151", "0.131825904205330", "2500");
    const DivePlan plan = Plan(MakeDivePlan(2500, 160, 120, 2.0, 10));
    DiveOptions options;
    options.threads = 2;
    options.encoder.pixelFormat = "yuv444p";
    options.encoder.crf = 0;
    options.encoder.preset = "ultrafast";
    int lastFrames = -1;
    options.progress = [&](const DiveProgress& p) {
        EXPECT_GE(p.framesDone, lastFrames);
        lastFrames = p.framesDone;
    };
    const std::string path = Path("dive.mp4");
    const DiveResult result = MakeZoomVideo(path, TargetOf(fields), plan, options);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(lastFrames, 20);

    const Decoded film = Decode(path);
    ASSERT_EQ(film.error, "");
    EXPECT_EQ(film.frames, 20);
    EXPECT_EQ(film.width, 160);
    EXPECT_EQ(film.height, 120);
    const std::vector<std::uint8_t> expected = ConvertedPlanes(ProgramPicture(fields), "yuv444p");
    ASSERT_EQ(film.lastPlanes.size(), expected.size());
    EXPECT_TRUE(film.lastPlanes == expected) << "the last frame is not the view's picture";
    EXPECT_EQ(FilesInDir(), 1);
}

// A tiny film from the whole set to 1e400 around the Misiurewicz point i: its later frames come
// from keyframes whose magnitudes lie beyond a double's range, and its last frame is the view
// as the program draws it with Deep Zoom.
TEST_F(VideoFiles, AFilmDivesBeyondADoublesRange) {
    StartFields fields = Fields("0", "1", "1E+400", "64", "48");
    fields.iterations = "2000";
    const StartCheck check = CheckStartFields(fields, StartOptions{true});
    ASSERT_TRUE(check.values);
    const DiveTarget target = DiveTargetOf(check.fields, *check.values,
                                           BuildColorTable(check.fields.colors, 2000).entries);
    EXPECT_EQ(target.magnitudeText, "1E+400");
    const DivePlan plan = Plan(MakeDivePlan(target, 64, 48, 1.0, 6));
    ASSERT_TRUE(plan.BeyondDoubles());
    ASSERT_EQ(plan.frames, 6);
    // Frame 4 lies near 1e320: both its keyframes are texts.
    EXPECT_FALSE(plan.KeyMagnitude(plan.OuterKeyframe(4)).text.empty());
    DiveOptions options;
    options.threads = 2;
    options.encoder.pixelFormat = "yuv444p";
    options.encoder.crf = 0;
    options.encoder.preset = "ultrafast";
    const std::string path = Path("deep.mp4");
    const DiveResult result = MakeZoomVideo(path, target, plan, options);
    ASSERT_EQ(result.error, "");
    EXPECT_GT(result.referenceSeconds, 0.0) << "the keyframes share one reference orbit";

    const Decoded film = Decode(path);
    ASSERT_EQ(film.error, "");
    EXPECT_EQ(film.frames, 6);
    EXPECT_EQ(film.width, 64);
    EXPECT_EQ(film.height, 48);
    const Picture direct = DeepProgramPicture(fields);
    const std::set<std::uint32_t> colours(direct.Pixels().begin(), direct.Pixels().end());
    EXPECT_GE(colours.size(), 5u) << "the view shows the boundary";
    const std::vector<std::uint8_t> expected = ConvertedPlanes(direct, "yuv444p");
    ASSERT_EQ(film.lastPlanes.size(), expected.size());
    EXPECT_TRUE(film.lastPlanes == expected) << "the last frame is not the view's picture";
}

// File operations whose writes fail once `budget` bytes have been written.
class FullDisk : public FileOps {
public:
    explicit FullDisk(std::size_t budget) : m_budget(budget) {}
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (size > m_budget) {
            errno = ENOSPC;
            return -1;
        }
        m_budget -= size;
        return FileOps::Write(fd, data, size);
    }

private:
    std::size_t m_budget;
};

// Cancelled, on a full disk or without its encoder: no film, the old file kept, no temporary
// file left, and the reason said.
TEST_F(VideoFiles, NoFilmUnlessComplete) {
    const StartFields fields = Fields("-0.743643887037151", "0.131825904205330", "100");
    const DivePlan plan = Plan(MakeDivePlan(100, 64, 48, 2.0, 10));
    const struct {
        const char* name;
        bool cancelAfterAFrame;
        std::size_t diskBytes;
        const char* encoder;
        std::string reason;
    } cases[] = {
        {"cancel", true, std::size_t(-1), "libx264", ""},
        {"full disk at the start", false, 0, "libx264", "No space left on device"},
        {"full disk later", false, 3000, "libx264", "No space left on device"},
        {"no encoder", false, std::size_t(-1), "h264-of-nowhere",
         MissingEncoderMessage("h264-of-nowhere")},
    };
    const std::string path = Path("old.mp4");
    for (const auto& c : cases) {
        { std::ofstream(path, std::ios::binary) << "the old film"; }
        std::atomic<bool> cancel{false};
        FullDisk disk(c.diskBytes);
        DiveOptions options;
        options.threads = 1;
        options.encoder.encoder = c.encoder;
        options.encoder.preset = "ultrafast";
        options.ops = &disk;
        options.cancel = &cancel;
        options.progress = [&](const DiveProgress& p) {
            if (c.cancelAfterAFrame && p.framesDone == 1)
                cancel = true;
        };
        const DiveResult result = MakeZoomVideo(path, TargetOf(fields), plan, options);
        EXPECT_EQ(result.cancelled, c.cancelAfterAFrame) << c.name;
        EXPECT_EQ(result.error, c.reason) << c.name;
        EXPECT_EQ(Read(path), "the old film") << c.name;
        EXPECT_EQ(FilesInDir(), 1) << c.name << ": a temporary file was left";
    }
    // The same film with a disk that has room is written.
    DiveOptions options;
    options.encoder.preset = "ultrafast";
    EXPECT_EQ(MakeZoomVideo(path, TargetOf(fields), plan, options).error, "");
    EXPECT_EQ(Decode(path).frames, 20);
}

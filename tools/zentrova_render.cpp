// zentrova-render: draws the picture of a parameter file exactly as the program would and writes
// it as a 24-bit Windows bitmap, or as a PNG when OUTPUT ends in .png.
//
//   zentrova-render [--stats] [--threads N] [--size WxH] [--supersample N] [--deep]
//                   INPUT.mnd OUTPUT.bmp
// INPUT may also be a location file (a name ending in .kfr), for pictures and films alike.
//   zentrova-render --zoom-video OUT.mp4 [--seconds S] [--fps F] [--size WxH] VIEW.mnd
//
// --threads N computes the points on N threads (default: every processor the process may run
// on); the picture is the same for every N. --deep draws with Deep Zoom on.
// Exit codes: 0 written; 1 the input cannot be read or the output cannot be written; 2 a usage
// error or a parameter the start checks refuse. --help tells the options.
//
// This file builds two programs. zentrova-render draws pictures and hands --zoom-video to
// zentrova-film beside it (the same command line), so that a picture's run does not pay for
// loading the video libraries; zentrova-film is this file built with ZENTROVA_FILM and the films.

#include "colors/builtin_gradients.h"
#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "files/file_read.h"
#include "files/gradient_file.h"
#include "files/png_check.h"
#include "files/record_file.h"
#include "files/safe_write.h"
#include "render/auto_limit.h"
#include "render/count_plane.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/recolour_picture.h"
#include "render/start_checks.h"
#include "render/supersample.h"
#include "render_options.h"
#include "shell/picture/PictureImage.h"
#include "view_input.h"
#if ZENTROVA_FILM
#include "video/dive_plan.h"
#include "video/zoom_dive.h"
#endif

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <unistd.h>

namespace {

using namespace zentrova;

// Shows how far a drawing has got on a terminal, at most a few times a second.
class ProgressHost final : public DrawingHost {
public:
    explicit ProgressHost(std::int16_t total) : m_total(total) {}
    double Clock() override {
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - m_start;
        return s.count() / 86400.0;
    }
    void Refresh(std::int16_t progress) override {
        Show(progress * 100 / std::max<int>(m_total, 1));
    }
    void PumpEvents() override {}
    bool Stopped() override { return false; }
    void Finish() override {}

    static void Show(int percent) {
        std::fprintf(stderr, "\rzentrova-render: %3d%%", std::clamp(percent, 0, 100));
        std::fflush(stderr);
    }
    static void End() { std::fputs("\rzentrova-render: 100%\n", stderr); }

private:
    std::int16_t m_total;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

int Fail(int code, const std::string& message) {
    std::cerr << "zentrova-render: " << message << '\n';
    return code;
}

#if ZENTROVA_FILM
std::string Clock(double seconds) {
    const long s = std::lround(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// The film of a dive to the checked view: 0 written, 1 not written, 2 a view too shallow.
int WriteZoomVideo(const RenderOptions& options, const StartFields& fields,
                   const StartValues& values, std::vector<std::uint32_t> colors,
                   const Colouring& colouring, bool progress) {
    // The target carries a magnitude beyond a double's range as its text, which the plan follows.
    video::DiveTarget target = video::DiveTargetOf(fields, values, std::move(colors));
    if (options.smooth)
        target.smooth = colouring;
    const auto planned = video::MakeDivePlan(
        target, *options.width, *options.height,
        options.seconds.value_or(video::DefaultDiveSeconds(target)), options.fps);
    if (const auto* reason = std::get_if<std::string>(&planned))
        return Fail(2, options.input + ": " + *reason);
    const video::DivePlan& plan = std::get<video::DivePlan>(planned);

    video::DiveOptions dive;
    dive.threads = options.threads.value_or(DefaultKernelThreads());
    auto lastShown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    if (progress) {
        dive.progress = [&](const video::DiveProgress& p) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastShown < std::chrono::milliseconds(250) && p.framesDone < p.frames)
                return;
            lastShown = now;
            std::fprintf(stderr, "\rzentrova-render: frames %d/%d, keyframes %d/%d, %s left   ",
                         p.framesDone, p.frames, p.keyframesDone, p.keyframes,
                         p.secondsLeft < 0.0 ? "?" : Clock(p.secondsLeft).c_str());
            std::fflush(stderr);
        };
    }
    const video::DiveResult result = video::MakeZoomVideo(options.output, target, plan, dive);
    if (progress)
        std::fputs("\n", stderr);
    if (!result.error.empty())
        return Fail(1, options.output + ": " + result.error);
    if (options.stats) {
        std::cout << "frames: " << plan.frames << '\n'
                  << "keyframes: " << video::KeyframesUsed(plan).size() << '\n'
                  << "keyframe seconds: " << result.keyframeSeconds << '\n'
                  << "compose seconds: " << result.composeSeconds << '\n'
                  << "encode seconds: " << result.encodeSeconds << '\n';
    }
    return 0;
}
#else
// Runs zentrova-film, the program beside this one, on the same command line.
int RunFilmProgram(char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = argv[0];
    std::cout.flush();
    std::cerr.flush();
    if (self.has_parent_path()) {
        const std::filesystem::path film = self.parent_path() / "zentrova-film";
        ::execv(film.c_str(), argv);
        return Fail(1, "cannot start " + film.string() + ": " + std::strerror(errno));
    }
    // Started through PATH: the film program is found the same way.
    ::execvp("zentrova-film", argv);
    return Fail(1, std::string("cannot start zentrova-film: ") + std::strerror(errno));
}
#endif

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentrova-render"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTROVA_VERSION));
    // The arguments as bytes: QCoreApplication::arguments() would turn a name that is not UTF-8
    // into another name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i]));
    const RenderCommand command = ParseRenderCommand(arguments);
    std::cout << command.out;
    std::cerr << command.err;
    if (!command.options)
        return command.exitCode;
    // A copy: a location file's Julia seed joins the options below.
    RenderOptions options = *command.options;
#if !ZENTROVA_FILM
    if (options.zoomVideo)
        return RunFilmProgram(argv);
#endif
    const std::string& input = options.input;
    const std::string& output = options.output;
    if (SameFile(input, output))
        return Fail(2, output + " is the input file " + input + ": choose another name");
    // Progress goes to a terminal only, so a script sees nothing but the messages.
    const bool progress = ::isatty(STDERR_FILENO) == 1;

    // A parameter file, or a location file (.kfr) with centres of any length.
    auto read = ReadViewInput(input);
    if (const auto* reason = std::get_if<std::string>(&read))
        return Fail(1, input + ": " + *reason);
    ViewInput view = std::get<ViewInput>(std::move(read));
    StartFields fields = std::move(view.fields);
    // A location of a Julia set draws that Julia set, unless --julia names another seed.
    if (view.seed && !options.julia) {
        if (options.zoomVideo)
            return Fail(2, input + " is a view of a Julia set; a zoom video dives into the "
                                   "Mandelbrot set");
        if (options.supersample > 1)
            return Fail(2, input + " is a view of a Julia set, drawn with the program's own "
                                   "pixels only; --supersample does not take it");
        options.julia = std::pair{view.seed->re, view.seed->im};
        options.juliaTexts = {view.seed->realText, view.seed->imagText};
    }
    // A film's size is the film's own; the view keeps its fields.
    if (options.width && !options.zoomVideo) {
        fields.width = std::to_string(*options.width);
        fields.height = std::to_string(*options.height);
    }
    // A film dives as deep as its view: Deep Zoom is implied wherever doubles no longer suffice.
    const StartOptions startOptions{options.deep || options.zoomVideo};
    KernelEngine engine(options.threads.value_or(DefaultKernelThreads()));

    // Smooth colours and Automatic Iterations: a location file's colouring, with the options
    // given over it. A film keeps the file's limit, as it keeps a parameter file's.
    if (view.colouring.smooth && options.supersample > 1)
        return Fail(2, input + " is a view with smooth colours (SmoothColours: 1), which colour "
                               "the program's own pixels; --supersample does not take it");
    options.smooth = options.smooth || view.colouring.smooth;
    if (!options.zoomVideo)
        options.autoIterations = options.autoIterations || view.colouring.autoIterations;
    if (const std::string problem = ColouringWithoutSmooth(options); !problem.empty())
        return Fail(2, problem);
    Colouring colouring = view.colouring.colouring;
    if (options.palette) {
        const auto loaded = LoadPaletteFile(*options.palette, colouring);
        if (const auto* reason = std::get_if<std::string>(&loaded))
            return Fail(2, *options.palette + ": " + *reason);
        colouring = std::get<Colouring>(loaded);
    }
    colouring.density = options.density.value_or(colouring.density);
    colouring.offset = options.offset.value_or(colouring.offset);
    if (options.distanceShading) {
        colouring.shading.boundary = true;
        colouring.shading.strength = *options.distanceShading;
    }
    if (options.relief) {
        colouring.shading.relief = true;
        colouring.shading.lightAngle = *options.relief;
    }

    // Automatic Iterations: the limit the first pass's points call for replaces the file's.
    if (options.autoIterations) {
        const StartCheck first = CheckStartFields(fields, startOptions);
        if (first.values) {
            // A Julia set's probes count the Julia set, with the seed as typed.
            const FractalKind kind =
                options.julia ? FractalKind::Julia(options.julia->first, options.julia->second)
                              : FractalKind::Mandelbrot();
            const StartLimit chosen =
                ChooseStartLimit(engine, first.fields, *first.values, startOptions, nullptr, kind,
                                 {options.juliaTexts.first, options.juliaTexts.second});
            if (!chosen.error.empty())
                return Fail(2, chosen.error);
            fields = first.fields;
            fields.iterations = std::to_string(chosen.choice.limit);
        }
    }
    const StartCheck check = CheckStartFields(fields, startOptions);
    if (check.error) {
        // The texts the program shows: a field error's two lines, or the integer error with the
        // full stop of the general error report.
        std::cerr << check.error->message
                  << (check.error->kind == StartError::Kind::NotInteger ? "." : "") << '\n';
        return 2;
    }
    const StartValues& values = *check.values;

    // Drawn as the program draws it, with the notice the window shows in the same case.
    if (!startOptions.deepZoom && TooDeepForStandard(values))
        std::cerr << kDeepZoomNotice << "\nzentrova-render: --deep draws it sharply.\n";

    ColorTable table = BuildColorTable(check.fields.colors, values.maxIter);
    if (!table.schemeKnown)
        std::cerr << kUnknownSchemeMessage << '\n';
#if ZENTROVA_FILM
    if (options.zoomVideo)
        return WriteZoomVideo(options, check.fields, values, std::move(table.entries), colouring,
                              progress);
#endif

    DrawingStats drawingStats;
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<const deep::DeepView> deepView;
    if (DrawsDeep(values, startOptions)) {
        deep::DeepViewParams params = DeepParamsOf(check.fields, values);
        if (options.julia) {
            params.julia = true;
            params.seedReText = options.juliaTexts.first;
            params.seedImText = options.juliaTexts.second;
        }
        const deep::DeepPrepared prepared = deep::DeepView::Prepare(params);
        if (!prepared.view) {
            const std::string message = DeepPrepareMessage(prepared);
            return Fail(prepared.error == deep::DeepViewError::NotEnoughMemory ? 1 : 2, message);
        }
        deepView = prepared.view;
    }
    Picture picture;
    CountPlane plane;
    if (options.supersample > 1) {
        const auto rowDone = [&](int y) {
            if (progress)
                ProgressHost::Show((y + 1) * 100 / values.view.ImageHeight);
        };
        // Without Deep Zoom the start checks keep the limit within 16000.
        const KernelLimits limits{static_cast<std::int16_t>(values.maxIter), values.bailout};
        picture = DrawSupersampled(engine, values.view, limits, table.entries, options.supersample,
                                   rowDone, &drawingStats);
    } else {
        DrawingSetup setup = MakeDrawingSetup(check.fields, values, std::move(table.entries));
        // No events run here, so the priority changes nothing but how often the passes would
        // yield; a nonzero interval lets them compute a column at a time, and refresh the
        // progress line about every 0.864 s.
        setup.refreshInterval = 1e-05;
        setup.deep = deepView;
        if (options.julia)
            setup.kind = FractalKind::Julia(options.julia->first, options.julia->second);
        // Continuous counts for the gradient, and for the statistics' pixels at the limit.
        setup.continuousCounts = options.smooth || options.stats;
        // Slopes only for a shading: a picture without one is computed as it always was.
        setup.slopes = options.smooth && colouring.shading.Any();
        // The statistics alone leave the guessing as it is without counts.
        setup.ownEscapedCounts = options.smooth;
        if (setup.continuousCounts)
            plane = CountPlane(setup.width, setup.height, setup.slopes);
        picture = Picture(setup.width, setup.height);
        ProgressHost progressHost(ProgressTotal(setup.width));
        NullDrawingHost quietHost;
        RunPasses(engine, setup, picture,
                  progress ? static_cast<DrawingHost&>(progressHost) : quietHost, 0.0,
                  &drawingStats, setup.continuousCounts ? &plane : nullptr);
        if (options.smooth)
            Recolour(plane.Values(), SlopeSpans{plane.Distances(), plane.Angles()}, plane.Width(),
                     plane.Height(), GradientTable(colouring), picture);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (progress)
        ProgressHost::End();

    QImage image;
    CopyPictureToImage(picture, image);
    // Encoded whole in memory, then written completely or not at all.
    // A name ending in .png gives a PNG of the same pixels; any other name a bitmap.
    const QByteArray bytes = EncodePicture(image, IsPngPath(output) ? "PNG" : "BMP");
    if (bytes.isEmpty())
        return Fail(1, output + ": the picture cannot be encoded");
    const std::string reason = WriteFileComplete(
        output, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          std::size_t(bytes.size())));
    if (!reason.empty())
        return Fail(1, output + ": " + reason);

    if (options.stats) {
        std::cout << "kernel calls: " << drawingStats.kernelCalls << '\n'
                  << "iterations: " << drawingStats.iterations << '\n'
                  << "seconds: " << seconds.count() << '\n'
                  << "iteration limit: " << values.maxIter << '\n';
        if (plane.Width() > 0) {
            // Points that did not escape below the limit have the count minus infinity.
            const auto atLimit =
                std::count_if(plane.Values().begin(), plane.Values().end(),
                              [](float mu) { return std::isinf(mu) && mu < 0.0f; });
            std::cout << "pixels at the limit: " << atLimit << '\n';
        }
        if (deepView) {
            const deep::DeepViewInfo& info = deepView->Info();
            std::cout << "deep reference seconds: " << info.referenceSeconds + info.tableSeconds
                      << '\n'
                      << "deep iterations: " << drawingStats.deep.iterations << '\n'
                      << "deep skipped: " << drawingStats.deep.skipped << '\n';
        }
    }
    return 0;
}

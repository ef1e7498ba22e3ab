/*
 * Turns the arguments of zentrova-render into a RenderCommand. The command holds either text to
 * print (help, version, or a usage error with exit code 2) or RenderOptions for a picture or a
 * zoom film. ParseRenderCommand first takes the '=' values off the two shading switches with
 * TakeOptionalValues and lets QCommandLineParser parse the rest. It then checks the options by
 * hand in a fixed order and returns at the first problem. The film branch (--zoom-video) and the
 * picture branch share WholeNumber, ReadColouring and ReadShading, and both end with
 * ColouringWithoutSmooth, which is waived for .kfr inputs.
 */
#include "render_options.h"

#include "colors/colouring_text.h"
#include "files/file_names.h"
#include "model/number_text.h"
#include "render/supersample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace {

// Bounds on each side of a picture; a film's sides may go up to kMaxFilmSide instead and must also
// be even.
constexpr int kMinSide = 20;
constexpr int kMaxSide = 2000;
// Upper bounds shared by the film and picture checks; the texts below quote the same numbers, so a
// change here needs a change there.
constexpr int kMaxThreads = 1024;
constexpr int kMaxFilmSide = 4096;
constexpr int kMaxFps = 120;
// Longest film accepted by Seconds, in seconds.
constexpr double kMaxSeconds = 3600.0;

// What each option with a value needs, said when its value is bad or missing.
const char* const kThreadsNeed = "--threads needs a whole number from 1 to 1024";
// Picture sizes only; films use kFilmSizeNeed, whose upper bound and even-side rule differ.
const char* const kSizeNeed =
    "--size needs a width and a height, WxH, each a whole number from 20 to 2000";
const char* const kJuliaNeed = "--julia needs the seed as RE,IM, two numbers such as -1,0";
const char* const kJuliaAlone = "--julia draws the program's own pixels and does not take "
                                "--supersample";
const char* const kSupersampleNeed = "--supersample needs a whole number from 1 to 16";
const char* const kFilmSizeNeed =
    "--size needs a width and a height, WxH, each an even whole number from 20 to 4096";
const char* const kSecondsNeed = "--seconds needs a number of seconds above 0, at most 3600";
const char* const kFpsNeed = "--fps needs a whole number from 1 to 120";
const char* const kZoomVideoNeed = "--zoom-video needs the name of the film to write";
const char* const kFilmName = "--zoom-video writes a film only under a name ending in .mp4";
const char* const kPictureName = "OUTPUT must be a name ending in .bmp or .png";
const char* const kDeepAlone =
    "--deep draws the program's own pixels and does not take --supersample";
const char* const kPaletteNeed = "--palette needs the name of a .map palette or a gradient file";
const char* const kSmoothAlone =
    "--smooth colours the program's own pixels and does not take --supersample";
// Reported by ColouringWithoutSmooth, the colouring text before the shading one when both apply.
const char* const kColouringNeedsSmooth = "--palette, --density and --offset colour with --smooth";
const char* const kShadingNeedsSmooth = "--distance-shading and --relief shade with --smooth";

// A whole number in decimal digits alone (no sign, no spaces) within min..max.
std::optional<int> WholeNumber(const QString& text, int min, int max) {
    // Built once and shared by every call. At most nine digits keep toInt within int (999999999 is
    // below 2^31 - 1), so the conversion cannot fail. An empty text, a sign or a space fails the
    // match, while leading zeros pass ("007" gives 7).
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    // A value outside the range gives nullopt just like a malformed one, so callers report both
    // with the same message.
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

// Back to the command line's bytes: every argument came in as one character a byte (Latin-1),
// so a file name that is not UTF-8 reaches the system unchanged, and so do the texts that quote
// an argument.
std::string Std(const QString& text) {
    // Used for every path and option value put into RenderOptions, and for the parser's own texts
    // (errors, help, version).
    return text.toLatin1().toStdString();
}

// An empty message gives the usage line alone; otherwise the message is prefixed with the program
// name and ended with a newline. `film` picks the usage line of --zoom-video over the picture one.
// Only exitCode and err are set.
RenderCommand UsageError(const std::string& message, bool film = false) {
    RenderCommand command;
    command.exitCode = 2;
    command.err = (message.empty() ? "" : "zentrova-render: " + message + "\n") +
                  (film ? ZoomVideoUsage() : RenderUsage());
    return command;
}

// A number of seconds: digits with at most one decimal point, above 0 and at most kMaxSeconds.
std::optional<double> Seconds(const QString& text) {
    // Up to six digits on each side of the point. "1." and ".5" fail the pattern. "0" and "0.000"
    // match but fail value > 0, and 3600.5 fails the upper bound.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}(\\.[0-9]{1,6})?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    if (!(value > 0.0) || value > kMaxSeconds)
        return std::nullopt;
    return value;
}

// The smooth colouring options into `options`: "" or what is wrong.
std::string ReadColouring(const QCommandLineParser& parser, const QCommandLineOption& smooth,
                          const QCommandLineOption& palette, const QCommandLineOption& density,
                          const QCommandLineOption& offset, RenderOptions& options) {
    // Set from the switch alone, whatever else is given. The other three are read only when given,
    // and the first error returns at once, leaving any later option unread.
    options.smooth = parser.isSet(smooth);
    if (parser.isSet(palette)) {
        // Stored before the check, so "--palette=" leaves an empty palette in `options` along with
        // the error.
        options.palette = Std(parser.value(palette));
        if (options.palette->empty())
            return kPaletteNeed;
    }
    if (parser.isSet(density)) {
        // The parse gives either the number or a reason string. The reason goes back prefixed with
        // the option's name, e.g. "--density: ...".
        const auto value = zentrova::ParseDensityText(Std(parser.value(density)));
        if (const auto* reason = std::get_if<std::string>(&value))
            return "--density: " + *reason;
        options.density = std::get<double>(value);
    }
    if (parser.isSet(offset)) {
        const auto value = zentrova::ParseOffsetText(Std(parser.value(offset)));
        if (const auto* reason = std::get_if<std::string>(&value))
            return "--offset: " + *reason;
        options.offset = std::get<double>(value);
    }
    return {};
}

// The shading options take an optional value, "--distance-shading" or "--distance-shading=2":
// the parser knows them as switches, and the value after '=' is taken off here.
struct OptionalValues {
    // The arguments with "--distance-shading=2" turned into the bare "--distance-shading", so the
    // parser accepts them as switches.
    QStringList arguments;
    std::optional<QString> distanceShading; // the text after '=', when given
    std::optional<QString> relief;
};

// Only an argument beginning with a name and '=' is changed. For example "--relief=30" stores "30"
// in relief and keeps "--relief". A bare "--relief" passes through unchanged with relief still
// nullopt. A repeated option keeps its last value, and "--relief=" stores an empty text.
OptionalValues TakeOptionalValues(const QStringList& arguments) {
    OptionalValues taken;
    for (const QString& argument : arguments) {
        bool kept = false;
        for (const auto& [name, value] :
             {std::pair{QStringLiteral("--distance-shading"), &taken.distanceShading},
              std::pair{QStringLiteral("--relief"), &taken.relief}}) {
            if (argument.startsWith(name + QLatin1Char('='))) {
                *value = argument.mid(name.size() + 1);
                taken.arguments.push_back(name);
                kept = true;
            }
        }
        if (!kept)
            taken.arguments.push_back(argument);
    }
    return taken;
}

// The shading options into `options`: "" or what is wrong.
std::string ReadShading(const QCommandLineParser& parser, const QCommandLineOption& shading,
                        const QCommandLineOption& relief, const OptionalValues& values,
                        RenderOptions& options) {
    // With no '=' value the strength defaults to "1" and the angle to "45", the defaults the help
    // text names. An empty value after '=' goes to the parsers as it is.
    if (parser.isSet(shading)) {
        const auto value =
            zentrova::ParseShadingStrengthText(Std(values.distanceShading.value_or("1")));
        if (const auto* reason = std::get_if<std::string>(&value))
            return "--distance-shading: " + *reason;
        options.distanceShading = std::get<double>(value);
    }
    if (parser.isSet(relief)) {
        const auto value = zentrova::ParseLightAngleText(Std(values.relief.value_or("45")));
        if (const auto* reason = std::get_if<std::string>(&value))
            return "--relief: " + *reason;
        options.relief = std::get<double>(value);
    }
    return {};
}

// A location file may switch smooth colours on itself; its colouring options are checked once
// it has been read.
bool MaySwitchSmoothOn(const RenderOptions& options) {
    // For a .kfr input ParseRenderCommand skips the ColouringWithoutSmooth refusal, since the
    // file's own settings are not known until it is read.
    return zentrova::EndsInExtension(options.input, ".kfr");
}

} // namespace

// Gives "" when --smooth is on or when no colouring or shading option was set. Otherwise it names
// the colouring options before the shading ones.
std::string ColouringWithoutSmooth(const RenderOptions& options) {
    if (options.smooth)
        return {};
    if (options.palette || options.density || options.offset)
        return kColouringNeedsSmooth;
    if (options.distanceShading || options.relief)
        return kShadingNeedsSmooth;
    return {};
}

// Ends in a newline; UsageError appends it after the message.
std::string ZoomVideoUsage() {
    return "usage: zentrova-render --zoom-video OUT.mp4 [--seconds S] [--fps F] [--size WxH] "
           "[--threads N] VIEW.mnd\n";
}

std::string RenderUsage() {
    return "usage: zentrova-render [--stats] [--threads N] [--size WxH] [--supersample N] "
           "[--deep] [--julia=RE,IM] INPUT.mnd OUTPUT.bmp\n";
}

// Help and version are answered before any path is checked, so "--help" needs no files. After them
// the presence of --zoom-video alone picks the film branch or the picture branch.
RenderCommand ParseRenderCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws the picture of a Zentrova parameter file exactly as the program would (the same "
        "checks, colour table and passes) and writes it as an uncompressed 24-bit bitmap, or as a "
        "PNG of the same pixels when OUTPUT ends in .png.\n"
        "With --zoom-video it films instead a dive from the whole set (magnitude 0.4) to the "
        "file's view, H.264 in an MP4 file:\n"
        "  zentrova-render --zoom-video OUT.mp4 [--seconds S] [--fps F] [--size WxH] VIEW.mnd\n"
        "Exit codes: 0 written; 1 the input cannot be read or the output cannot be written; 2 a "
        "bad option, or a parameter the program refuses."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption stats(
        QStringLiteral("stats"),
        QStringLiteral(
            "Prints the kernel calls, the iterations and the seconds the drawing took."));
    const QCommandLineOption threads(
        QStringLiteral("threads"),
        QStringLiteral("Computes the points on N threads (1 to 1024; by default every processor "
                       "the process may run on). Every N draws the same picture."),
        QStringLiteral("N"));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QStringLiteral("Draws the file's view at another size, W x H pixels (20 to 2000 each), "
                       "with the same centre and magnitude."),
        QStringLiteral("WxH"));
    // The default "1" makes value() give "1" when the option is absent, so the picture branch
    // always has a value to check. isSet stays false unless it is given.
    const QCommandLineOption supersample(
        QStringLiteral("supersample"),
        QStringLiteral("Averages N x N samples into each pixel (N from 1 to %1), for prints "
                       "without jagged edges. Such pictures are not the program's own pixels, "
                       "which are one point each.")
            .arg(zentrova::kMaxSupersample),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption zoomVideo(
        QStringLiteral("zoom-video"),
        QStringLiteral("Films a dive from the whole set to the file's view, centred on its "
                       "centre, with its colours, bailout and iteration limit, and writes it as "
                       "H.264 in an MP4 file. Deep views are drawn with Deep Zoom."),
        QStringLiteral("OUT.mp4"));
    const QCommandLineOption seconds(
        QStringLiteral("seconds"),
        QStringLiteral("The film's length (default: 10 seconds for every factor of 1e10 of "
                       "magnification, at least 5)."),
        QStringLiteral("S"));
    // Like --supersample, the default "30" is what the film branch checks when --fps is absent.
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("Frames a second of the film (default 30)."),
                                 QStringLiteral("F"), QStringLiteral("30"));
    const QCommandLineOption deep(
        QStringLiteral("deep"),
        QStringLiteral("Draws with Deep Zoom on, as the program does with Options > Deep Zoom "
                       "checked: iteration limits up to 100000000, and views too deep for "
                       "doubles (pixel steps below 2^-40) drawn sharply by perturbation. Other "
                       "views give the same picture as without it. Not with --supersample."));
    const QCommandLineOption julia(
        QStringLiteral("julia"),
        QStringLiteral("Draws the Julia set of the seed RE + IM i (IM positive above the real "
                       "axis) in the file's frame, instead of the Mandelbrot set or of the "
                       "Julia set a location file names."),
        QStringLiteral("RE,IM"));
    const QCommandLineOption smooth(
        QStringLiteral("smooth"),
        QStringLiteral("Smooth colours, as Options > Smooth Colours: each pixel's colour comes "
                       "from its continuous escape count through a gradient (the first built-in "
                       "one unless --palette names another). The counts are the same."));
    const QCommandLineOption palette(
        QStringLiteral("palette"),
        QStringLiteral("With --smooth: the gradient of a .map palette (256 lines R G B) or of a "
                       "Zentrova gradient file (.zgr, which also gives density, offset and "
                       "interior colour)."),
        QStringLiteral("FILE"));
    const QCommandLineOption density(
        QStringLiteral("density"),
        QStringLiteral("With --smooth: iterations per turn of the gradient, 0.01 to 1e9 "
                       "(default 32)."),
        QStringLiteral("N"));
    const QCommandLineOption offset(
        QStringLiteral("offset"),
        QStringLiteral("With --smooth: where the gradient starts, a fraction of a turn."),
        QStringLiteral("X"));
    const QCommandLineOption autoIterations(
        QStringLiteral("auto-iterations"),
        QStringLiteral("Chooses the iteration limit from the view, as Options > Automatic "
                       "Iterations does, in place of the file's; --stats prints it."));
    const QCommandLineOption distanceShading(
        QStringLiteral("distance-shading"),
        QStringLiteral("With --smooth: boundary shading, as the Colours window's Boundary "
                       "shading: pixels near the set are darkened by their estimated distance, "
                       "so thin filaments stay visible. --distance-shading=STRENGTH gives the "
                       "distance in pixels of the shading, 0.1 to 20 (default 1)."));
    const QCommandLineOption relief(
        QStringLiteral("relief"),
        QStringLiteral("With --smooth: relief lighting, as the Colours window's Relief "
                       "lighting: the picture lit as a landscape from the light's direction. "
                       "--relief=ANGLE gives it in degrees counterclockwise from the right "
                       "(default 45)."));
    // Every option must be added before parse(); options not in this list are parse errors.
    for (const QCommandLineOption& option :
         {help, version, stats, threads, size, supersample, deep, julia, zoomVideo, seconds, fps,
          smooth, palette, density, offset, autoIterations, distanceShading, relief})
        parser.addOption(option);
    parser.addPositionalArgument(
        QStringLiteral("INPUT.mnd"),
        QStringLiteral("The parameter file to draw, or a location file (a name ending in .kfr: "
                       "lines Re:, Im:, Zoom:, Iterations:, ...), also for --zoom-video."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT.bmp"),
                                 QStringLiteral("The picture file to write (.bmp, or .png)."));

    // Done before parse(), because the parser knows the shading options as switches and would
    // refuse "--relief=30".
    const OptionalValues optional = TakeOptionalValues(arguments);
    if (!parser.parse(optional.arguments)) {
        // An option left without its value is named as one with a bad value.
        const QString error = parser.errorText();
        // Each option with a value gets the message naming what it needs, in place of the parser's
        // text. The match is on the parser's exact "Missing value after '--NAME'." wording. The
        // film usage is shown when the raw arguments contain the plain "--zoom-video". Any other
        // parse error goes back in the parser's own words with the picture usage.
        for (const auto& [name, need] :
             {std::pair{"threads", kThreadsNeed}, std::pair{"size", kSizeNeed},
              std::pair{"supersample", kSupersampleNeed}, std::pair{"seconds", kSecondsNeed},
              std::pair{"fps", kFpsNeed}, std::pair{"zoom-video", kZoomVideoNeed},
              std::pair{"julia", kJuliaNeed}, std::pair{"palette", kPaletteNeed},
              std::pair{"density", "--density needs a decimal from 0.01 to 1e9"},
              std::pair{"offset", "--offset needs a decimal"}})
            if (error == QStringLiteral("Missing value after '--%1'.").arg(QLatin1String(name)))
                return UsageError(need, arguments.contains(QStringLiteral("--zoom-video")));
        return UsageError(Std(error));
    }
    RenderCommand command;
    // Help comes before version when both are given; only out is set.
    if (parser.isSet(help)) {
        command.out = Std(parser.helpText());
        return command;
    }
    if (parser.isSet(version)) {
        command.out = Std(QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion()) +
                      "\n";
        return command;
    }
    const QStringList paths = parser.positionalArguments();
    if (parser.isSet(zoomVideo)) {
        // A film takes just the view file; its output is the value of --zoom-video.
        if (paths.size() != 1)
            return UsageError("", true);
        RenderOptions options;
        options.zoomVideo = true;
        options.input = Std(paths[0]);
        options.output = Std(parser.value(zoomVideo));
        options.stats = parser.isSet(stats);
        // Reached with "--zoom-video=", which the parser accepts as an empty value.
        if (options.output.empty())
            return UsageError(kZoomVideoNeed, true);
        if (!zentrova::EndsInExtension(options.output, ".mp4"))
            return UsageError(kFilmName, true);
        if (parser.isSet(threads)) {
            options.threads = WholeNumber(parser.value(threads), 1, kMaxThreads);
            if (!options.threads)
                return UsageError(kThreadsNeed, true);
        }
        if (parser.isSet(size)) {
            // Split on lowercase 'x' only. "640X480" or "640x480x2" do not give two parts, so
            // width and height stay nullopt and the check below refuses them. "1920x1080" passes,
            // while "1921x1080" fails on the odd width.
            const QStringList sides = parser.value(size).split(QLatin1Char('x'));
            if (sides.size() == 2) {
                options.width = WholeNumber(sides[0], kMinSide, kMaxFilmSide);
                options.height = WholeNumber(sides[1], kMinSide, kMaxFilmSide);
            }
            // H.264's colour planes are half the size: the sides must be even.
            if (!options.width || !options.height || *options.width % 2 || *options.height % 2)
                return UsageError(kFilmSizeNeed, true);
        } else {
            // Default film size when --size is absent.
            options.width = 1280;
            options.height = 720;
        }
        // Left nullopt when absent; the help text describes the default length taken then.
        if (parser.isSet(seconds)) {
            options.seconds = Seconds(parser.value(seconds));
            if (!options.seconds)
                return UsageError(kSecondsNeed, true);
        }
        // Always checked, since the default "30" stands in when --fps is absent.
        const std::optional<int> rate = WholeNumber(parser.value(fps), 1, kMaxFps);
        if (!rate)
            return UsageError(kFpsNeed, true);
        options.fps = *rate;
        // isSet is true only when given, so the default "1" of --supersample never triggers this.
        if (parser.isSet(supersample))
            return UsageError("--supersample is not an option of --zoom-video", true);
        if (parser.isSet(julia))
            return UsageError("--julia is not an option of --zoom-video", true);
        if (parser.isSet(autoIterations))
            return UsageError("--auto-iterations is not an option of --zoom-video", true);
        if (const std::string problem =
                ReadColouring(parser, smooth, palette, density, offset, options);
            !problem.empty())
            return UsageError(problem, true);
        if (const std::string problem =
                ReadShading(parser, distanceShading, relief, optional, options);
            !problem.empty())
            return UsageError(problem, true);
        // Runs after both readers have filled `options`, so it sees every colouring and shading
        // option.
        if (const std::string problem = ColouringWithoutSmooth(options);
            !problem.empty() && !MaySwitchSmoothOn(options))
            return UsageError(problem, true);
        RenderCommand film;
        film.options = options;
        return film;
    }
    // A picture takes the input and the output; any other count gets the bare usage.
    if (paths.size() != 2)
        return UsageError("");

    RenderOptions options;
    options.input = Std(paths[0]);
    options.output = Std(paths[1]);
    options.stats = parser.isSet(stats);
    // The output's extension is checked before any option, so a bad name is reported first.
    if (!zentrova::EndsInExtension(options.output, ".bmp") &&
        !zentrova::EndsInExtension(options.output, ".png"))
        return UsageError(kPictureName);
    if (parser.isSet(threads)) {
        options.threads = WholeNumber(parser.value(threads), 1, kMaxThreads);
        if (!options.threads)
            return UsageError(kThreadsNeed);
    }
    // --seconds and --fps belong to films. Only an explicit --fps counts, despite its default. The
    // message uses the option's first name, e.g. "--seconds is an option of --zoom-video".
    for (const QCommandLineOption* filmOnly : {&seconds, &fps})
        if (parser.isSet(*filmOnly))
            return UsageError("--" + Std(filmOnly->names().constFirst()) +
                              " is an option of --zoom-video");
    if (parser.isSet(size)) {
        const QStringList sides = parser.value(size).split(QLatin1Char('x'));
        // Same split as for films, but up to kMaxSide and with no even-side rule.
        options.width =
            sides.size() == 2 ? WholeNumber(sides[0], kMinSide, kMaxSide) : std::nullopt;
        options.height =
            sides.size() == 2 ? WholeNumber(sides[1], kMinSide, kMaxSide) : std::nullopt;
        if (!options.width || !options.height)
            return UsageError(kSizeNeed);
    }
    // Checked even when absent, through the default "1"; the upper bound comes from
    // kMaxSupersample.
    const std::optional<int> samples =
        WholeNumber(parser.value(supersample), 1, zentrova::kMaxSupersample);
    if (!samples)
        return UsageError(kSupersampleNeed);
    options.supersample = *samples;
    options.deep = parser.isSet(deep);
    // Deep Zoom, a Julia seed and smooth colours each refuse only N above 1, so "--supersample 1"
    // passes with them.
    if (options.deep && options.supersample > 1)
        return UsageError(kDeepAlone);
    if (parser.isSet(julia)) {
        // "-1,0" splits into "-1" and "0". Each part is trimmed and must be nonempty and parse
        // with ParseReal, so "-1," or "1,2,3" fail. A bad seed is reported before the supersample
        // clash.
        const QStringList parts = parser.value(julia).split(QLatin1Char(','));
        const auto number = [](const QString& text) {
            return zentrova::ParseReal(text.trimmed().toStdString());
        };
        if (parts.size() != 2 || !number(parts[0]).ok() || !number(parts[1]).ok() ||
            parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
            return UsageError(kJuliaNeed);
        if (options.supersample > 1)
            return UsageError(kJuliaAlone);
        options.julia = std::pair{number(parts[0]).value, number(parts[1]).value};
        // The trimmed texts are kept beside the parsed values.
        options.juliaTexts = {parts[0].trimmed().toStdString(), parts[1].trimmed().toStdString()};
    }
    options.autoIterations = parser.isSet(autoIterations);
    // Refused before the colouring options are read, so this message takes precedence over any bad
    // --palette, --density or --offset.
    if (parser.isSet(smooth) && options.supersample > 1)
        return UsageError(kSmoothAlone);
    if (const std::string problem =
            ReadColouring(parser, smooth, palette, density, offset, options);
        !problem.empty())
        return UsageError(problem);
    if (const std::string problem = ReadShading(parser, distanceShading, relief, optional, options);
        !problem.empty())
        return UsageError(problem);
    // For a .kfr input a colouring or shading option is kept even without --smooth.
    if (const std::string problem = ColouringWithoutSmooth(options);
        !problem.empty() && !MaySwitchSmoothOn(options))
        return UsageError(problem);
    // `command` is the one made before the help check; only its options are set here.
    command.options = options;
    return command;
}

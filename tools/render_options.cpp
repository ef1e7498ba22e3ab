#include "render_options.h"

#include "render/supersample.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace {

constexpr int kMinSide = 20;
constexpr int kMaxSide = 2000;
constexpr int kMaxThreads = 1024;

// What each option with a value needs, said when its value is bad or missing.
const char* const kThreadsNeed = "--threads needs a whole number from 1 to 1024";
const char* const kSizeNeed =
    "--size needs a width and a height, WxH, each a whole number from 20 to 2000";
const char* const kSupersampleNeed = "--supersample needs a whole number from 1 to 16";
const char* const kDeepAlone = "--deep draws the program's own pixels and does not take --supersample";

// A whole number in decimal digits alone (no sign, no spaces) within min..max.
std::optional<int> WholeNumber(const QString& text, int min, int max) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::string Std(const QString& text) {
    return text.toStdString();
}

RenderCommand UsageError(const std::string& message) {
    RenderCommand command;
    command.exitCode = 2;
    command.err = (message.empty() ? "" : "zentrova-render: " + message + "\n") + RenderUsage();
    return command;
}

} // namespace

std::string RenderUsage() {
    return "usage: zentrova-render [--stats] [--threads N] [--size WxH] [--supersample N] "
           "[--deep] INPUT.mnd OUTPUT.bmp\n";
}

RenderCommand ParseRenderCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws the picture of a Zentrova parameter file exactly as the program would (the same "
        "checks, colour table and passes) and writes it as an uncompressed 24-bit bitmap, or as a "
        "PNG of the same pixels when OUTPUT ends in .png.\n"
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
    const QCommandLineOption supersample(
        QStringLiteral("supersample"),
        QStringLiteral("Averages N x N samples into each pixel (N from 1 to %1), for prints "
                       "without jagged edges. Such pictures are not the program's own pixels, "
                       "which are one point each.")
            .arg(zentrova::kMaxSupersample),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption deep(
        QStringLiteral("deep"),
        QStringLiteral("Draws with Deep Zoom on, as the program does with Options > Deep Zoom "
                       "checked: iteration limits up to 1000000, and views too deep for "
                       "doubles (pixel steps below 2^-40) drawn sharply by perturbation. Other "
                       "views give the same picture as without it. Not with --supersample."));
    for (const QCommandLineOption& option :
         {help, version, stats, threads, size, supersample, deep})
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("INPUT.mnd"),
                                 QStringLiteral("The parameter file to draw."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT.bmp"),
                                 QStringLiteral("The picture file to write (.bmp, or .png)."));

    if (!parser.parse(arguments)) {
        // An option left without its value is named as one with a bad value.
        const QString error = parser.errorText();
        for (const auto& [name, need] :
             {std::pair{"threads", kThreadsNeed}, std::pair{"size", kSizeNeed},
              std::pair{"supersample", kSupersampleNeed}})
            if (error == QStringLiteral("Missing value after '--%1'.").arg(QLatin1String(name)))
                return UsageError(need);
        return UsageError(Std(error));
    }
    RenderCommand command;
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
    if (paths.size() != 2)
        return UsageError("");

    RenderOptions options;
    options.input = Std(paths[0]);
    options.output = Std(paths[1]);
    options.stats = parser.isSet(stats);
    if (parser.isSet(threads)) {
        options.threads = WholeNumber(parser.value(threads), 1, kMaxThreads);
        if (!options.threads)
            return UsageError(kThreadsNeed);
    }
    if (parser.isSet(size)) {
        const QStringList sides = parser.value(size).split(QLatin1Char('x'));
        options.width =
            sides.size() == 2 ? WholeNumber(sides[0], kMinSide, kMaxSide) : std::nullopt;
        options.height =
            sides.size() == 2 ? WholeNumber(sides[1], kMinSide, kMaxSide) : std::nullopt;
        if (!options.width || !options.height)
            return UsageError(kSizeNeed);
    }
    const std::optional<int> samples =
        WholeNumber(parser.value(supersample), 1, zentrova::kMaxSupersample);
    if (!samples)
        return UsageError(kSupersampleNeed);
    options.supersample = *samples;
    options.deep = parser.isSet(deep);
    if (options.deep && options.supersample > 1)
        return UsageError(kDeepAlone);
    command.options = options;
    return command;
}

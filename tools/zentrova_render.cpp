// zentrova-render: draws the picture of a parameter file exactly as the program would and writes
// it as a 24-bit Windows bitmap.
//
//   zentrova-render [--stats] [--threads N] INPUT.mnd OUTPUT.bmp
//
// --threads N computes the points on N threads (default: every processor the process may run
// on); the picture is the same for every N.
// Exit codes: 0 written; 1 the input cannot be read or the output cannot be written; 2 a usage
// error or a parameter the start checks refuse.

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "files/record_file.h"
#include "files/safe_write.h"
#include "render/PictureImage.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <QByteArray>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace zentrova;

constexpr const char* kUsage =
    "usage: zentrova-render [--stats] [--threads N] INPUT.mnd OUTPUT.bmp";

// A thread count of 1 to 1024 written in decimal digits, or 0 when the text is anything else.
int ThreadCountOf(std::string_view text) {
    int value = 0;
    if (text.empty() || text.size() > 4)
        return 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value <= 1024 ? value : 0;
}

// The record's texts as the Parameters window would hold them after an open.
StartFields FieldsOf(const FractalRecord& record) {
    StartFields fields;
    fields.optimization = record.Optimization.Str();
    fields.iterations = record.Iteractions.Str();
    fields.colors = record.Colors.Str();
    fields.realPart = record.RealPart.Str();
    fields.imagPart = record.ImaginaryPart.Str();
    fields.magnitude = record.Magnitudo.Str();
    fields.width = record.Width.Str();
    fields.height = record.Height.Str();
    fields.bailout = record.Bailout.Str();
    fields.priority = record.Priority.Str();
    fields.aspect = record.AspectRatio.Str();
    return fields;
}

int Usage() {
    std::cerr << kUsage << '\n';
    return 2;
}

int Fail(int code, const std::string& message) {
    std::cerr << "zentrova-render: " << message << '\n';
    return code;
}

} // namespace

int main(int argc, char** argv) {
    bool stats = false;
    int threads = DefaultKernelThreads();
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--stats") {
            stats = true;
        } else if (arg == "--threads") {
            threads = i + 1 < argc ? ThreadCountOf(argv[++i]) : 0;
            if (threads == 0) {
                std::cerr << "zentrova-render: --threads needs a whole number from 1 to 1024\n";
                return Usage();
            }
        } else if (arg.starts_with("--"))
            return Usage();
        else
            paths.emplace_back(arg);
    }
    if (paths.size() != 2)
        return Usage();
    const std::string& input = paths[0];
    const std::string& output = paths[1];

    const auto read = ReadRecordFile(input);
    if (const auto* reason = std::get_if<std::string>(&read))
        return Fail(1, input + ": " + *reason);
    const FractalRecord& record = std::get<FractalRecord>(read);

    const StartCheck check = CheckStartFields(FieldsOf(record));
    if (check.error) {
        // The texts the program shows: a field error's two lines, or the integer error with the
        // full stop of the general error report.
        std::cerr << check.error->message
                  << (check.error->kind == StartError::Kind::NotInteger ? "." : "") << '\n';
        return 2;
    }
    const StartValues& values = *check.values;

    ColorTable table = BuildColorTable(check.fields.colors, values.maxIter);
    if (!table.schemeKnown)
        std::cerr << kUnknownSchemeMessage << '\n';

    DrawingSetup setup = MakeDrawingSetup(check.fields, values, std::move(table.entries));
    // No events run here, so the priority changes nothing but how often the passes would yield;
    // a nonzero interval lets them compute a column at a time.
    setup.refreshInterval = 1e-05;

    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    DrawingStats drawingStats;
    const auto start = std::chrono::steady_clock::now();
    KernelEngine engine(threads);
    RunPasses(engine, setup, picture, host, 0.0, &drawingStats);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    QImage image;
    CopyPictureToImage(picture, image);
    // Encoded whole in memory, then written completely or not at all.
    const QByteArray bytes = EncodePicture(image, "BMP");
    if (bytes.isEmpty())
        return Fail(1, output + ": the picture cannot be encoded");
    const std::string reason = WriteFileComplete(
        output, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          std::size_t(bytes.size())));
    if (!reason.empty())
        return Fail(1, output + ": " + reason);

    if (stats) {
        std::cout << "kernel calls: " << drawingStats.kernelCalls << '\n'
                  << "iterations: " << drawingStats.iterations << '\n'
                  << "seconds: " << seconds.count() << '\n';
    }
    return 0;
}

#pragma once
// The command line of zentrova-render, read by Qt's QCommandLineParser.

#include <QStringList>

#include <optional>
#include <string>
#include <utility>

struct RenderOptions {
    std::string input;
    std::string output;
    bool stats = false;
    // Threads that compute the points, 1..1024 (none: every processor the process may run on).
    std::optional<int> threads;
    // Another size for the file's view (same centre and magnitude), 20..2000 a side.
    std::optional<int> width;
    std::optional<int> height;
    // Samples a side averaged into each pixel; 1 draws the program's own pixels.
    int supersample = 1;
    // A zoom video instead of a picture: `output` is the film, `input` the view it dives to.
    bool zoomVideo = false;
    std::optional<double> seconds; // the film's length (none: from the depth of the view)
    int fps = 30;
    // Draws with Deep Zoom on, as the program does with Options > Deep Zoom checked.
    bool deep = false;
    // Draws the Julia set of this seed (real part, imaginary part up) instead of the Mandelbrot
    // set, in the file's frame; with --deep its texts are read in full.
    std::optional<std::pair<double, double>> julia;
    std::pair<std::string, std::string> juliaTexts;
    // Smooth colours: the picture coloured by a gradient from each pixel's continuous count,
    // with the gradient of a palette file (.map or our own) and the density and offset given.
    bool smooth = false;
    std::optional<std::string> palette;
    std::optional<double> density;
    std::optional<double> offset;
    // With smooth colours: boundary shading of this strength (pixels) and relief lighting from
    // this angle (degrees), as the Colours window's Distance shading group gives them.
    std::optional<double> distanceShading;
    std::optional<double> relief;
    // Chooses the iteration limit from the view, as Options > Automatic Iterations does.
    bool autoIterations = false;
};

// What the command line asks for: options to render with, or text to print and an exit code
// (0 after --help or --version on stdout, 2 after a bad option or argument on stderr).
struct RenderCommand {
    std::optional<RenderOptions> options;
    std::string out;
    std::string err;
    int exitCode = 0;
};

// "" when the options colour with smooth colours or ask for no colouring, else why they do not
// fit (--palette, --density, --offset, --distance-shading or --relief without --smooth).
std::string ColouringWithoutSmooth(const RenderOptions& options);

// The one-line usage, ending in a newline.
std::string RenderUsage();
// The one-line usage of a zoom video, ending in a newline.
std::string ZoomVideoUsage();

// `arguments` are the command line's, each byte one character (QString::fromLatin1), so that the
// file names in the options are the very bytes given. A film's name must end in .mp4, a
// picture's in .bmp or .png (any case).
RenderCommand ParseRenderCommand(const QStringList& arguments);

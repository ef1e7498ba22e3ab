#pragma once
// Every pixel iterated as a small difference from the reference orbit, in hardware floats (x87
// 80-bit, or doubles where their exponent range is safe: for the whole view, or in an 80-bit
// engine while a pixel's difference is large), with rebasing to the start of an orbit from 0
// and iteration skipping. Private to the core.

#include "deep/bla_table.h"
#include "deep/deep_view.h"
#include "deep/reference_orbit.h"
#include "model/escape_finish.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zentrova::deep {

// What the pixels of a drawing share; immutable once built, so any number of threads may count
// pixels with one engine at once.
class PixelEngine {
public:
    virtual ~PixelEngine() = default;
    // counts[i] := the escape count of pixels[i] (see DeepView::Count), and unless `finishes`
    // is empty finishes[i] := the end of its orbit, and unless `slopes` is empty slopes[i] :=
    // its slope (DeepView::Count); adds its work to stats.
    virtual void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                       std::span<EscapeFinish> finishes, std::span<EscapeSlope> slopes,
                       DeepStats* stats) const = 0;
    // The width of the vector lanes the pixels in doubles run in, 0 for none (DeepOptions::lanes).
    virtual int LaneWidth() const = 0;
};

struct EngineSetup {
    std::int32_t maxIter = 0;
    double bailout = 4.0;
    WideFloat stepRe;
    WideFloat stepIm;
    long double halfWidth = 0.0L;  // width / 2: pixel x lies (x - halfWidth) steps right of C
    long double halfHeight = 0.0L; // height / 2
    WideFloat dcMax;               // the largest |dc| the skipping tables are built for
    // A Julia set: a pixel starts on the orbit at its offset (dz_0 = the offset, no dc term).
    bool julia = false;
    DeepOptions options;
};

// The orbits an engine follows: pixels start on `start` (from Z_0 = 0 with c = the centre for
// the Mandelbrot set; from Z_0 = the centre with c = the seed for a Julia set) and rebase onto
// `rebase` (Z_0 = 0), which is `start` itself for the Mandelbrot set and the critical orbit of
// the seed (0, seed, seed^2 + seed, ...) for a Julia set.
struct EngineOrbits {
    const SharedOrbit* start = nullptr;
    const SharedOrbit* rebase = nullptr;
};

// An engine in doubles, in 80-bit floats or in wide floats (WideFloat, for steps below the
// 80-bit range) over `orbits`, whose iterates it shares (or converts, for doubles). Unless the
// options ask for 80-bit floats (Floats::Extended or Wide), an 80-bit engine, and the one a
// wide engine hands its pixels to, keeps an engine in doubles beside it for the pixels whose
// differences are large enough (orbits of up to 10 million iterates).
std::unique_ptr<PixelEngine> MakeDoubleEngine(const EngineOrbits& orbits, const EngineSetup& setup);
std::unique_ptr<PixelEngine> MakeExtendedEngine(const EngineOrbits& orbits,
                                                const EngineSetup& setup);
std::unique_ptr<PixelEngine> MakeWideEngine(const EngineOrbits& orbits, const EngineSetup& setup);

} // namespace zentrova::deep

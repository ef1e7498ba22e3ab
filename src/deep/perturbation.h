#pragma once
// Every pixel iterated as a small difference from the reference orbit, in hardware floats (x87
// 80-bit, or doubles where a benchmark asks and their exponent range is safe), with rebasing to
// the start of the reference and iteration skipping. Private to the core.

#include "deep/bla_table.h"
#include "deep/deep_view.h"
#include "deep/reference_orbit.h"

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
    // counts[i] := the escape count of pixels[i] (see DeepView::Count); adds its work to stats.
    virtual void Count(std::span<const DeepPixel> pixels, std::span<std::int32_t> counts,
                       DeepStats* stats) const = 0;
};

struct EngineSetup {
    std::int32_t maxIter = 0;
    double bailout = 4.0;
    WideFloat stepRe;
    WideFloat stepIm;
    long double halfWidth = 0.0L;  // width / 2: pixel x lies (x - halfWidth) steps right of C
    long double halfHeight = 0.0L; // height / 2
    WideFloat dcMax;               // the largest |dc| the skipping tables are built for
    DeepOptions options;
};

// An engine in doubles, in 80-bit floats or in wide floats (WideFloat, for steps below the
// 80-bit range) over `orbit`, which it takes over (or converts).
std::unique_ptr<PixelEngine> MakeDoubleEngine(ReferenceOrbit&& orbit, const EngineSetup& setup);
std::unique_ptr<PixelEngine> MakeExtendedEngine(ReferenceOrbit&& orbit, const EngineSetup& setup);
std::unique_ptr<PixelEngine> MakeWideEngine(ReferenceOrbit&& orbit, const EngineSetup& setup);

} // namespace zentrova::deep

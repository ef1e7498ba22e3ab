#pragma once
// The small picture of the Julia set of a point that follows the pointer over a Mandelbrot
// picture: the whole set, drawn through the engine's exact kernel paths.

#include "render/passes.h"

#include <cstdint>
#include <vector>

namespace zentrova {

class KernelEngine;

// The preview's iteration limit at most: it follows the pointer, so it stays quick.
inline constexpr std::int16_t kJuliaPreviewMaxIter = 1000;

// The drawing of the Julia set of (seedRe, seedIm) (imaginary part up) on a size x size picture
// centred on 0 and 3.2 units tall (magnitude 1/3.2), every pixel computed at its own point
// (optimization None); `colors` has maxIter + 1 entries.
DrawingSetup JuliaPreviewSetup(double seedRe, double seedIm, int size, std::int16_t maxIter,
                               double bailout, std::vector<std::uint32_t> colors);

// Draws the preview straight through, without events.
Picture DrawJuliaPreview(KernelEngine& engine, const DrawingSetup& setup);

} // namespace zentrova

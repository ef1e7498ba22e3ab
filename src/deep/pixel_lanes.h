#pragma once
// Pixels in doubles run eight at once in the lanes of AVX-512 vectors (four in AVX2), so that the
// latency of a perturbation step is shared by the pixels of the lanes. The lanes carry out the
// steps, the skipped blocks (each found in the engine's table) and the rebases onto the orbit a
// pixel is on, with the engine's arithmetic in the same order and without fused multiply-adds, so
// every pixel gets the count and finish of the one-at-a-time loop bit for bit. Each rarer iteration
// (an iterate near the bailout, the limit, a first rebase onto a Julia set's critical orbit) is
// left to the engine, one iteration of its own loop for that pixel. Private to the core.

#include "deep/bla_table.h"
#include "deep/deep_view.h"
#include "model/escape_finish.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace zentrova::deep {

// One level of a skipping table as the lanes read it: its blocks and how many there are.
struct LaneLevel {
    const BlaStep<double>* blocks = nullptr;
    std::int64_t count = 0;
};

// One orbit as the lanes read it: its iterates, the levels of its skipping table (levels[j - 1]
// as BlaTable::Level(j)) and the shortest blocks (BlaTable::Shortest).
struct LaneOrbit {
    const double* re = nullptr;
    const double* im = nullptr;
    std::int32_t last = 0;
    const LaneLevel* levels = nullptr;
    int levelCount = 0;
    const BlaStep<double>* shortest = nullptr;
    std::int64_t shortestCount = 0;
    int lowest = 1;
    std::int32_t startMask = 1;
};

// Where a pixel stands between two iterations, and where its results go (index into the
// caller's counts and finishes).
struct LanePixel {
    double dcRe = 0.0;
    double dcIm = 0.0;
    double dzRe = 0.0;
    double dzIm = 0.0;
    std::int32_t m = 0;
    std::int32_t k = 0;
    std::int32_t nextLook = 0;
    bool rebased = false;
    bool dcFits = false;   // the pixel may use the skipping tables (its |dc| is within theirs)
    bool dcReZero = false; // whether the parts of the pixel's 80-bit dc are zero (LaneSetup::back)
    bool dcImZero = false;
    std::size_t index = 0;
};

// One iteration of the engine's own loop for `pixel`: its count once it is done (and *finish,
// when given), else -1 with `pixel` moved on by that iteration.
using LaneIteration = std::int32_t (*)(const void* engine, LanePixel& pixel, DeepStats& stats,
                                       EscapeFinish* finish);

struct LaneSetup {
    LaneOrbit start;
    LaneOrbit rebase; // the same as start for the Mandelbrot set
    std::int32_t maxIter = 0;
    double nearLow = 0.0; // |z|^2 above this is tested by the engine
    bool rebasing = true;
    std::int32_t lookAgain = 1;
    const void* engine = nullptr;
    LaneIteration iteration = nullptr;
    // Pixels an 80-bit engine handed over: a pixel whose difference has a part below
    // doubleUntil (or zero with that part of its dc not) after an iteration is left to the engine
    // from before that iteration, to take it and go back to 80-bit floats.
    bool back = false;
    double doubleUntil = 0.0;
    int width = 8; // the lanes: 8 (AVX-512F) or 4 (AVX2), as PixelLaneWidth gives
};

// The width of the lanes the processor runs for `asked` (DeepOptions::laneWidth): 0 asks for
// the widest it has, 8 for AVX-512F, 4 for AVX2; 0 when it has none of them (or not the one
// asked for).
int PixelLaneWidth(int asked = 0);

// Runs every pixel from where it stands to its end: counts[p.index] := its count, and unless
// `finishes` is empty finishes[p.index] := its finish; adds the steps the lanes carry out to
// stats (the engine adds its own). Only for a width PixelLaneWidth gives.
void RunPixelLanes(const LaneSetup& setup, std::span<const LanePixel> pixels,
                   std::span<std::int32_t> counts, std::span<EscapeFinish> finishes,
                   DeepStats& stats);

// The same in raw pointers (finishes may be null), each built for its instruction set in its own
// file (pixel_lanes_loop.h).
void RunPixelLanesAvx512(const LaneSetup* setup, const LanePixel* pixels, std::size_t size,
                         std::int32_t* counts, EscapeFinish* finishes, DeepStats* stats);
void RunPixelLanesAvx2(const LaneSetup* setup, const LanePixel* pixels, std::size_t size,
                       std::int32_t* counts, EscapeFinish* finishes, DeepStats* stats);

} // namespace zentrova::deep

#pragma once
// Automatic Iterations at a start: the iteration limit chosen for a view by counting the points
// of its first pass at rising trial limits (colors/auto_iterations.h makes the choice).

#include "colors/auto_iterations.h"
#include "deep/deep_view.h"
#include "engine/fractal_kind.h"
#include "render/start_checks.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {

class KernelEngine;

// The pixels the first pass computes: the top-left pixel (16 i, 16 j) of every 16-pixel block,
// column by column.
std::vector<deep::DeepPixel> FirstPassProbes(int width, int height);

// The rule of a start: trial limits up to the most the start allows (16000, or 1,000,000 with
// Deep Zoom).
AutoIterationsRule StartLimitRule(StartOptions options);

struct StartLimit {
    AutoIterationsChoice choice; // valid when error is empty and not cancelled
    std::string error;           // a Deep Zoom preparation that failed: its message
    bool cancelled = false;      // *cancel became true
};

// Chooses the limit for the checked view of `fields` and `values` (its own limit is ignored).
// Each trial counts the first pass's pixels as the drawing would: on `engine`'s kernel while
// the trial is one the standard drawing takes, else (Deep Zoom on) by a Deep Zoom view of the
// trial limit. `cancel`, when given, is tested between trials and inside a Deep Zoom one. A
// Julia set (`kind`, its seed as the plane has it) is counted the same way, Deep Zoom reading
// the seed from `seedTexts` (imaginary part up) in full, or from the kind's doubles written
// in 17 significant digits when they are empty.
struct SeedTexts {
    std::string re;
    std::string im;
};
StartLimit ChooseStartLimit(KernelEngine& engine, const StartFields& fields,
                            const StartValues& values, StartOptions options,
                            const std::atomic<bool>* cancel = nullptr,
                            FractalKind kind = FractalKind::Mandelbrot(),
                            const SeedTexts& seedTexts = {});

} // namespace zentrova

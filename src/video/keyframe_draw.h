#pragma once
// One view of a dive drawn to a picture: the view's centre, at any magnitude and size, with its
// colours and limits. Views finer than doubles resolve are drawn by perturbation.

#include "colors/gradient.h"
#include "deep/deep_view.h"
#include "engine/x87_kernel.h"
#include "model/view_geometry.h"
#include "render/passes.h"
#include "render/picture.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentrova {
class KernelEngine;
}

namespace zentrova::video {

// The iteration limit (up to Deep Zoom's 1,000,000) and the bailout of every picture of a dive.
struct DiveLimits {
    std::int32_t maxIter = 0;
    double bailout = 4.0;
};

struct KeyframeRequest {
    // Centre and aspect as the standard drawing reads them (CenterIm negated); the magnitude
    // and size of the picture to draw.
    ViewParams view;
    // The centre texts as typed (imaginary part as displayed), read in full for deep views.
    std::string realText;
    std::string imagText;
    // The magnitude as a text when it lies beyond a double's range (view.MagnitudeValue is then
    // the largest double, which marks the view too deep for doubles), else empty.
    std::string magnitudeText;
    DiveLimits limits;
    // The reference orbit of the dive's centre, shared by its keyframes (DeepView::Prepare with
    // a reference); null: a drawing by perturbation computes its own.
    std::shared_ptr<const deep::DeepReference> reference;
    OptimizationMode mode = OptimizationMode::Normal;
    // Smooth colours: when set, the picture is this colouring of each pixel's continuous count
    // (the counts and the guessing are those of `colors` either way).
    std::optional<Colouring> smooth;
};

struct KeyframeResult {
    Picture picture;   // width x height when drawn
    std::string error; // why it could not be drawn, "" when drawn or cancelled
    bool cancelled = false;
};

// The Deep Zoom view of a request (its centre texts, magnitude, size, limit and bailout).
deep::DeepViewParams DeepParamsOf(const KeyframeRequest& request);

// Draws the view with the colour table `colors` (limits.maxIter + 1 entries, index = escape
// count). Every view is drawn by the passes, pixel for pixel the program's picture with Deep
// Zoom on: a view too deep for doubles, or a limit above the standard kernel's, takes its counts
// from a Deep Zoom view. The engine's threads compute the points. `cancel` (may be
// null) stops the drawing soon after it turns true.
KeyframeResult DrawKeyframe(KernelEngine& engine, const KeyframeRequest& request,
                            const std::vector<std::uint32_t>& colors,
                            const std::atomic<bool>* cancel = nullptr);

} // namespace zentrova::video

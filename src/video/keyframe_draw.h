#pragma once
// One view of a dive drawn to a picture: the view's centre, at any magnitude and size, with its
// colours and limits. Views finer than doubles resolve are drawn by perturbation.

#include "model/view_geometry.h"
#include "render/kernel.h"
#include "render/passes.h"
#include "render/picture.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace zentrova {
class KernelEngine;
}

namespace zentrova::video {

struct KeyframeRequest {
    // Centre and aspect as the standard drawing reads them (CenterIm negated); the magnitude
    // and size of the picture to draw.
    ViewParams view;
    // The centre texts as typed (imaginary part as displayed), read in full for deep views.
    std::string realText;
    std::string imagText;
    KernelLimits limits;
    OptimizationMode mode = OptimizationMode::Normal;
};

struct KeyframeResult {
    Picture picture;       // width x height when drawn
    std::string error;     // why it could not be drawn, "" when drawn or cancelled
    bool cancelled = false;
};

// Draws the view with the colour table `colors` (limits.maxIter + 1 entries, index = escape
// count; counts beyond the table take its last entry). A view the standard drawing places
// well is drawn by the passes, pixel for pixel the program's picture; a deeper one by Deep
// Zoom's counts over every pixel. The engine's threads compute the points. `cancel` (may be
// null) stops the drawing soon after it turns true.
KeyframeResult DrawKeyframe(KernelEngine& engine, const KeyframeRequest& request,
                            const std::vector<std::uint32_t>& colors,
                            const std::atomic<bool>* cancel = nullptr);

} // namespace zentrova::video

#pragma once
// A zoom video made from start to end: keyframes drawn as the frames need them, frames composed
// from them and encoded, the file in place only when the film is complete.

#include "engine/x87_kernel.h"
#include "files/safe_write.h"
#include "model/view_geometry.h"
#include "render/passes.h"
#include "render/start_checks.h"
#include "video/dive_plan.h"
#include "video/keyframe_draw.h"
#include "video/video_encoder.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentrova::video {

// The view a dive ends at, with what every picture of the dive is drawn with.
struct DiveTarget {
    ViewParams view; // centre (CenterIm negated), aspect and magnitude; the size is the film's
    std::string realText;
    std::string imagText;
    // The magnitude as a text when it lies beyond a double's range (view.MagnitudeValue is then
    // the largest double), else empty; the plan of such a dive comes from this text.
    std::string magnitudeText;
    DiveLimits limits;
    OptimizationMode mode = OptimizationMode::Normal;
    std::vector<std::uint32_t> colors; // limits.maxIter + 1 entries
    // Smooth colours: every picture of the dive is this colouring of its continuous counts.
    std::optional<Colouring> smooth;
};

// The target of the view that checked start fields describe, painted with `colors` (a magnitude
// field beyond a double's range, as a start with Deep Zoom reads it, becomes magnitudeText).
DiveTarget DiveTargetOf(const StartFields& fields, const StartValues& values,
                        std::vector<std::uint32_t> colors);

// The plan and the default length of a dive to `target`, from its magnitude text beyond a
// double's range, else from its double (MakeDivePlan, DefaultDiveSeconds).
std::variant<DivePlan, std::string> MakeDivePlan(const DiveTarget& target, int width, int height,
                                                 double seconds, int fps);
double DefaultDiveSeconds(const DiveTarget& target);

struct DiveProgress {
    int frames = 0;
    int framesDone = 0;
    int keyframes = 0; // the drawings the film needs, the exact last frame included
    int keyframesDone = 0;
    double secondsLeft = -1.0; // an estimate; negative while nothing is known
};

struct DiveOptions {
    int threads = 1;
    EncoderSettings encoder;
    FileOps* ops = nullptr; // the file's system calls (null: the real ones)
    std::function<void(const DiveProgress&)> progress; // after every keyframe and frame
    const std::atomic<bool>* cancel = nullptr;
    // The keyframes drawn by perturbation share one reference orbit, computed at the deepest
    // keyframe's precision; off, each computes its own (for comparison).
    bool shareReference = true;
};

struct DiveResult {
    std::string error; // "" when written or cancelled
    bool cancelled = false;
    double keyframeSeconds = 0.0;  // drawing the keyframes and the last frame
    double referenceSeconds = 0.0; // of which the shared reference orbit
    double composeSeconds = 0.0;   // making the frames from the keyframes
    double encodeSeconds = 0.0;    // encoding and writing
};

// The keyframe indices the plan's frames use, ascending: the outer and inner keyframe of each.
std::vector<int> KeyframesUsed(const DivePlan& plan);

// Writes the film of `plan` to `path` through a CompleteFile: on an error or a cancel no new
// file is left and an old one at `path` stays as it was. At most two keyframes are held at once.
DiveResult MakeZoomVideo(const std::string& path, const DiveTarget& target, const DivePlan& plan,
                         const DiveOptions& options);

} // namespace zentrova::video

/*
 * Builds a dive's target and plan, then writes its film. MakeZoomVideo opens a CompleteFile and an
 * encoder, then walks every frame but the last, holding only the outer and inner keyframe that the
 * current frame is composed from. Each keyframe is drawn when the frames first need it and is
 * reused as the outer one when they advance by one. The last frame is drawn exactly at the film's
 * size. Any error or cancel aborts the file; only a finished encoder leads to Commit.
 */
#include "video/zoom_dive.h"

#include "deep/deep_depth.h"
#include "engine/kernel_engine.h"
#include "engine/worker_pool.h"
#include "render/deep_start.h"
#include "video/frame_composer.h"
#include "video/keyframe_draw.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace zentrova::video {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Copies the target but takes the magnitude and picture size given; width and height are narrowed
// to std::int16_t.
KeyframeRequest RequestFor(const DiveTarget& target, const DiveMagnitude& magnitude, int width,
                           int height) {
    KeyframeRequest request;
    request.view = target.view;
    request.view.MagnitudeValue = magnitude.value;
    request.magnitudeText = magnitude.text;
    request.view.ImageWidth = static_cast<std::int16_t>(width);
    request.view.ImageHeight = static_cast<std::int16_t>(height);
    request.realText = target.realText;
    request.imagText = target.imagText;
    request.limits = target.limits;
    request.mode = target.mode;
    request.smooth = target.smooth;
    return request;
}

} // namespace

DiveTarget DiveTargetOf(const StartFields& fields, const StartValues& values,
                        std::vector<std::uint32_t> colors) {
    DiveTarget target;
    target.view = values.view;
    target.realText = fields.realPart;
    target.imagText = fields.imagPart;
    const deep::DeepMagnitude magnitude = deep::ReadDeepMagnitude(fields.magnitude);
    // magnitudeText is set only when the field reads correctly and does not fit a double;
    // otherwise the double in values.view is the magnitude.
    if (magnitude.ok && !magnitude.fitsDouble)
        target.magnitudeText = fields.magnitude;
    target.limits = {values.maxIter, values.bailout};
    target.mode = OptimizationFromText(fields.optimization);
    target.colors = std::move(colors);
    return target;
}

std::variant<DivePlan, std::string> MakeDivePlan(const DiveTarget& target, int width, int height,
                                                 double seconds, int fps) {
    if (!target.magnitudeText.empty())
        return MakeDivePlan(target.magnitudeText, width, height, seconds, fps);
    return MakeDivePlan(target.view.MagnitudeValue, width, height, seconds, fps);
}

double DefaultDiveSeconds(const DiveTarget& target) {
    if (!target.magnitudeText.empty())
        return DefaultDiveSeconds(target.magnitudeText);
    return DefaultDiveSeconds(target.view.MagnitudeValue);
}

// The last frame is excluded because it is drawn exactly rather than composed. A k not above the
// last one pushed is skipped, so the repeats of consecutive frames collapse; outer keyframes 0, 0,
// 1, 1 give 0, 1, 2.
std::vector<int> KeyframesUsed(const DivePlan& plan) {
    std::vector<int> used;
    for (int i = 0; i + 1 < plan.frames; ++i) {
        const int outer = plan.OuterKeyframe(i);
        for (const int k : {outer, outer + 1})
            if (used.empty() || used.back() < k)
                used.push_back(k);
    }
    return used;
}

DiveResult MakeZoomVideo(const std::string& path, const DiveTarget& target, const DivePlan& plan,
                         const DiveOptions& options) {
    DiveResult result;
    std::optional<CompleteFile> file;
    if (options.ops)
        file.emplace(path, *options.ops);
    else
        file.emplace(path);
    if (!file->Error().empty()) {
        result.error = file->Error();
        return result;
    }
    // Aborting leaves no new file, and the result returned is a copy carrying the reason.
    const auto fail = [&](std::string reason) {
        file->Abort();
        result.error = std::move(reason);
        return result;
    };
    const auto cancelled = [&] {
        file->Abort();
        result.cancelled = true;
        return result;
    };
    const auto stopRequested = [&] { return options.cancel && options.cancel->load(); };

    std::string error;
    std::unique_ptr<VideoEncoder> encoder =
        VideoEncoder::Open(*file, plan.width, plan.height, plan.fps, options.encoder, error);
    if (!encoder)
        return fail(error);

    // The engine's threads draw the keyframes; the pool's threads compose the frames.
    KernelEngine engine(options.threads);
    WorkerPool pool(options.threads);
    const std::vector<int> used = KeyframesUsed(plan);
    DiveProgress progress;
    progress.frames = plan.frames;
    // The extra one counts the exact drawing of the last frame.
    progress.keyframes = static_cast<int>(used.size()) + 1;
    const auto report = [&] {
        if (!options.progress)
            return;
        const int keysLeft = progress.keyframes - progress.keyframesDone;
        const int framesLeft = progress.frames - progress.framesDone;
        // Average time per keyframe times the keyframes left, plus average compose and encode time
        // per frame times the frames left. For example, 2 keyframes in 10 s with 3 left, plus 20
        // frames in 4 s with 80 left, gives 15 + 16 = 31 s.
        if (progress.keyframesDone > 0 && progress.framesDone > 0)
            progress.secondsLeft =
                result.keyframeSeconds / progress.keyframesDone * keysLeft +
                (result.composeSeconds + result.encodeSeconds) / progress.framesDone * framesLeft;
        options.progress(progress);
    };
    // The reference orbit the keyframes drawn by perturbation share: computed for the deepest
    // keyframe (the view at twice the frame's size) when the first of them is drawn.
    std::shared_ptr<const deep::DeepReference> reference;
    // Starting true when sharing is off means no shared orbit is ever computed.
    bool referenceTried = !options.shareReference;
    // Draws a keyframe or the last frame; false when it was cancelled or failed. The last frame
    // computes its own reference, so that it is the program's picture of the view pixel for
    // pixel (a shared orbit has more bits, which may move a pixel whose count rounding decides).
    const auto draw = [&](const DiveMagnitude& magnitude, int width, int height, Picture& into,
                          bool keyframe) {
        const auto start = Clock::now();
        KeyframeRequest request = RequestFor(target, magnitude, width, height);
        // The shared orbit is computed once, for the first keyframe drawn by perturbation, at the
        // final magnitude and keyframe size. If that fails, the reference stays null and each
        // keyframe computes its own.
        if (keyframe && !referenceTried && DrawsDeep(request.view, request.limits.maxIter)) {
            referenceTried = true;
            const deep::DeepReferencePrepared shared = deep::DeepView::PrepareReference(
                DeepParamsOf(
                    RequestFor(target, plan.FinalMagnitude(), plan.KeyWidth(), plan.KeyHeight())),
                options.cancel);
            // On an error the keyframe's own preparation says what is wrong.
            reference = shared.reference;
            result.referenceSeconds += shared.seconds;
        }
        if (keyframe)
            request.reference = reference;
        KeyframeResult drawn = DrawKeyframe(engine, request, target.colors, options.cancel);
        // Includes the time spent on the shared reference.
        result.keyframeSeconds += Since(start);
        if (drawn.cancelled || !drawn.error.empty()) {
            // A cancelled drawing leaves error empty; endOf then reports the cancel.
            error = drawn.error;
            return false;
        }
        into = std::move(drawn.picture);
        ++progress.keyframesDone;
        report();
        return true;
    };
    const auto addFrame = [&](const Picture& frame) {
        const auto start = Clock::now();
        error = encoder->AddFrame(frame);
        result.encodeSeconds += Since(start);
        if (!error.empty())
            return false;
        ++progress.framesDone;
        report();
        return true;
    };
    // A set cancel flag wins over an error, since a drawing stopped by the cancel may have failed
    // only because of it.
    const auto endOf = [&] { return stopRequested() ? cancelled() : fail(error); };

    // The two keyframes the current frames are made from; the outer one is dropped as soon as
    // the frames move past it.
    Keyframe outer, inner;
    // -1 means no keyframe has been drawn yet, so the first frame draws both of its keyframes.
    int outerIndex = -1;
    Picture frame(plan.width, plan.height);
    for (int i = 0; i + 1 < plan.frames; ++i) {
        const int wanted = plan.OuterKeyframe(i);
        if (outerIndex != wanted) {
            // On a step of one, the old inner keyframe becomes the outer one and only the new
            // inner keyframe is drawn. A jump draws both.
            if (outerIndex >= 0 && outerIndex + 1 == wanted) {
                outer = std::move(inner);
            } else {
                // The old picture is released before the new one is drawn, so at most two keyframe
                // pictures are held at once; the same applies to the inner picture below.
                outer.picture = Picture();
                if (!draw(plan.KeyMagnitude(wanted), plan.KeyWidth(), plan.KeyHeight(),
                          outer.picture, true))
                    return endOf();
            }
            inner.picture = Picture();
            if (!draw(plan.KeyMagnitude(wanted + 1), plan.KeyWidth(), plan.KeyHeight(),
                      inner.picture, true))
                return endOf();
            outerIndex = wanted;
            // The composer needs only the magnitudes' ratios, which hold beyond a double's range.
            outer.magnitude = plan.ComposeKeyMagnitude(wanted, wanted);
            inner.magnitude = plan.ComposeKeyMagnitude(wanted + 1, wanted);
        }
        // Checked here as well, because frames made from already drawn keyframes would otherwise
        // go on without a drawing that could stop them.
        if (stopRequested())
            return cancelled();
        const auto start = Clock::now();
        ComposeFrame(outer, &inner, plan.ComposeFrameMagnitude(i, outerIndex), frame, &pool);
        result.composeSeconds += Since(start);
        if (!addFrame(frame))
            return endOf();
    }
    // The keyframes are released before the full-size final drawing.
    outer = Keyframe();
    inner = Keyframe();
    // The last frame is the view itself, drawn exactly at the frame size.
    if (!draw(plan.FinalMagnitude(), plan.width, plan.height, frame, false) || !addFrame(frame))
        return endOf();

    const auto start = Clock::now();
    error = encoder->Finish();
    // The encoder is destroyed before Commit, so nothing writes through the file once it is
    // committed; Commit runs only if Finish succeeded.
    encoder.reset();
    if (error.empty())
        error = file->Commit();
    result.encodeSeconds += Since(start);
    if (!error.empty())
        return fail(error);
    return result;
}

} // namespace zentrova::video

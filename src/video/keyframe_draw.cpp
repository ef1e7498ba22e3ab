/*
 * Draws one keyframe of a dive without showing anything. DrawKeyframe builds a drawing setup from
 * the request and first prepares a deep view when the view needs one. It then runs the drawing
 * passes with a host that only watches the cancel flag. For smooth requests, it recolours the
 * picture from the counts collected. The result carries the picture, an error text or the
 * cancelled mark.
 */
#include "video/keyframe_draw.h"

#include "deep/deep_view.h"
#include "engine/kernel_engine.h"
#include "render/count_plane.h"
#include "render/deep_start.h"
#include "render/recolour_picture.h"
#include "render/start_checks.h"

#include <algorithm>

namespace zentrova::video {

namespace {

// Runs the passes straight through, stopping when the cancel flag turns true.
class QuietHost final : public DrawingHost {
public:
    explicit QuietHost(const std::atomic<bool>* cancel) : m_cancel(cancel) {}
    // The clock stays at zero and refreshing and event pumping do nothing, since nothing is on
    // screen.
    double Clock() override { return 0.0; }
    void Refresh(std::int16_t) override {}
    void PumpEvents() override {}
    // With a null cancel flag, the drawing never stops early.
    bool Stopped() override { return m_cancel && m_cancel->load(); }
    void Finish() override {}

private:
    const std::atomic<bool>* m_cancel;
};

std::string DeepErrorText(deep::DeepViewError error) {
    switch (error) {
    case deep::DeepViewError::RealPart:
        return "the real part of the centre does not read as a number";
    case deep::DeepViewError::ImaginaryPart:
        return "the imaginary part of the centre does not read as a number";
    case deep::DeepViewError::BadView:
        return "the view has no finite picture";
    case deep::DeepViewError::BadLimit:
        return "the iteration limit is beyond Deep Zoom's";
    case deep::DeepViewError::NotEnoughMemory:
        return "there is not enough memory for the view's reference orbit";
    // Any other value gets the general text; DrawKeyframe handles Cancelled before it reaches this
    // point.
    default:
        return "the view cannot be drawn";
    }
}

} // namespace

deep::DeepViewParams DeepParamsOf(const KeyframeRequest& request) {
    deep::DeepViewParams params =
        zentrova::DeepParamsOf(request.realText, request.imagText, request.view,
                               request.limits.maxIter, request.limits.bailout);
    // The magnitude text is also passed, so a view beyond a double's range keeps its full
    // magnitude.
    params.magnitudeText = request.magnitudeText;
    return params;
}

KeyframeResult DrawKeyframe(KernelEngine& engine, const KeyframeRequest& request,
                            const std::vector<std::uint32_t>& colors,
                            const std::atomic<bool>* cancel) {
    KeyframeResult result;
    DrawingSetup setup = DrawingSetupOf(request.view, request.limits.maxIter,
                                        request.limits.bailout, colors, request.mode);
    // Nothing waits for events here: a column at a time between the stop checks.
    setup.refreshInterval = 1e-05;
    if (DrawsDeep(request.view, request.limits.maxIter)) {
        const deep::DeepPrepared prepared =
            deep::DeepView::Prepare(DeepParamsOf(request), request.reference, cancel);
        // A cancel while the view is being prepared returns before any picture is made.
        if (prepared.error == deep::DeepViewError::Cancelled) {
            result.cancelled = true;
            return result;
        }
        if (!prepared.view) {
            result.error = DeepErrorText(prepared.error);
            return result;
        }
        setup.deep = prepared.view;
    }
    result.picture = Picture(setup.width, setup.height);
    QuietHost host(cancel);
    CountPlane plane;
    if (request.smooth) {
        setup.continuousCounts = true;
        // Slopes only for a shading: a smooth picture without one is computed as before.
        setup.slopes = request.smooth->shading.Any();
        // The count plane is sized and filled only for smooth requests, since RunPasses receives
        // it only then.
        plane = CountPlane(setup.width, setup.height, setup.slopes);
    }
    if (RunPasses(engine, setup, result.picture, host, 0.0, nullptr,
                  request.smooth ? &plane : nullptr) == DrawingEnd::Stopped) {
        // A stopped drawing returns its partly painted picture, marked cancelled.
        result.cancelled = true;
        return result;
    }
    // The plane's continuous counts and slopes are coloured through the smooth settings' gradient
    // and written into the picture.
    if (request.smooth)
        Recolour(plane.Values(), SlopeSpans{plane.Distances(), plane.Angles()}, plane.Width(),
                 plane.Height(), GradientTable(*request.smooth), result.picture);
    return result;
}

} // namespace zentrova::video

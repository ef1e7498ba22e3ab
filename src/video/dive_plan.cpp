/*
 * Plans a zoom video as a geometric dive. Magnitudes grow by one constant factor per frame from
 * kDiveStartMagnitude up to the view. Keyframes sit at the view's magnitude halved again and
 * again. MakeDivePlan builds the plan from a double or, beyond a double's range, from a text. In
 * the text case no magnitude list is stored, and the methods work in halvings below the view,
 * derived from octaves.
 */
#include "video/dive_plan.h"

#include "deep/deep_depth.h"
#include "deep/deep_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentrova::video {

namespace {

// log2 of a magnitude beyond a double's range, from its 64-bit mantissa and its exponent.
long double Log2Of(const deep::WideFloat& magnitude) {
    // The value is taken as mantissa times 2 to the exponent, so its log2 is the sum of the two.
    return std::log2(std::fabs(magnitude.Mantissa())) +
           static_cast<long double>(magnitude.Exponent());
}

std::string PlanRefusal(double seconds, int width, int height, int fps) {
    // The test !(seconds > 0.0) also refuses NaN. An empty string lets the plan go ahead.
    if (width < 2 || height < 2 || fps < 1 || !(seconds > 0.0) || !std::isfinite(seconds))
        return "the film needs a size, a frame rate and a length";
    return {};
}

} // namespace

double DefaultDiveSeconds(double finalMagnitude) {
    // This gives one second per decade. For example, 4e10 is 1e11 times 0.4, which gives 11
    // seconds; a view at 40 gives 2, which is raised to 5.
    const double decades = std::log10(finalMagnitude / kDiveStartMagnitude);
    return std::max(5.0, decades);
}

double DefaultDiveSeconds(const std::string& finalMagnitudeText) {
    const deep::DeepMagnitude read = deep::ReadDeepMagnitude(finalMagnitudeText);
    if (!read.ok)
        return 5.0;
    if (read.fitsDouble)
        return DefaultDiveSeconds(read.value);
    // The octaves are multiplied by log10(2) to turn them into decades.
    const long double decades =
        (Log2Of(read.wide) - std::log2(static_cast<long double>(kDiveStartMagnitude))) *
        std::log10(2.0L);
    return std::max(5.0, static_cast<double>(decades));
}

double DivePlan::FrameMagnitude(int frame) const {
    // The last frame returns the view's own value, not exp2's rounding of it.
    if (frame >= frames - 1)
        return finalMagnitude;
    // In 80-bit precision, so the factor between frames is the same to within a double's rounding.
    const long double t = static_cast<long double>(frame) / (frames - 1);
    // For example, a view at 409.6 has 10 octaves; with 11 frames, frame 5 is 0.4 * 2^5 = 12.8.
    const long double m = kDiveStartMagnitude * std::exp2(octaves * t);
    if (BeyondDoubles() && !(m < std::numeric_limits<double>::max()))
        return std::numeric_limits<double>::max();
    return static_cast<double>(m);
}

int DivePlan::OuterKeyframe(int frame) const {
    int outer = 0;
    if (BeyondDoubles()) {
        // Keyframe k lies Keyframes() - 1 - k halvings below the view, the frame `below` ones.
        const long double t = static_cast<long double>(frame) / (frames - 1);
        const long double below = octaves * (1.0L - t);
        // The outer keyframe is the deepest one at least `below` halvings under the view, hence
        // the ceiling. For example, 10.5 octaves give 12 keyframes; frame 0 has below = 10.5, so
        // outer is 12 - 1 - 11 = 0.
        outer = Keyframes() - 1 - static_cast<int>(std::ceil(below));
    } else {
        const double m = FrameMagnitude(frame);
        // upper_bound finds the first key above m, so the one before it is the last key at or
        // below m. With keys 0.4, 0.8 ... 409.6 and m = 12.8, that is index 5.
        const auto after = std::upper_bound(keyMagnitudes.begin(), keyMagnitudes.end(), m);
        outer = static_cast<int>(after - keyMagnitudes.begin()) - 1;
    }
    // The clamp keeps outer + 1 a valid keyframe, even for a frame at the last key's magnitude.
    return std::clamp(outer, 0, Keyframes() - 2);
}

DiveMagnitude DivePlan::KeyMagnitude(int key) const {
    if (!BeyondDoubles())
        return {keyMagnitudes[static_cast<std::size_t>(key)], {}};
    // Keyframes that fit a double come back as doubles with an empty text.
    const std::string text = deep::DeepHalvedMagnitude(finalMagnitudeText, Keyframes() - 1 - key);
    const deep::DeepMagnitude read = deep::ReadDeepMagnitude(text);
    if (read.ok && read.fitsDouble)
        return {read.value, {}};
    return {std::numeric_limits<double>::max(), text};
}

DiveMagnitude DivePlan::FinalMagnitude() const {
    return {finalMagnitude, finalMagnitudeText};
}

double DivePlan::ComposeKeyMagnitude(int key, int outer) const {
    if (!BeyondDoubles())
        return keyMagnitudes[static_cast<std::size_t>(key)];
    // The values are relative to keyframe outer: it is 1, and outer + 1 is 2.
    return std::ldexp(1.0, key - outer);
}

double DivePlan::ComposeFrameMagnitude(int frame, int outer) const {
    if (!BeyondDoubles())
        return FrameMagnitude(frame);
    const long double t = static_cast<long double>(frame) / (frames - 1);
    const long double below = octaves * (1.0L - t);
    // The frame lies `below` halvings under the view, and the outer keyframe lies Keyframes() - 1
    // - outer halvings under it. Their ratio is 2 raised to the difference; for example, 12
    // keyframes, outer 0 and below 10.5 give 2^0.5.
    return static_cast<double>(
        std::exp2(static_cast<long double>(Keyframes() - 1 - outer) - below));
}

std::variant<DivePlan, std::string> MakeDivePlan(double finalMagnitude, int width, int height,
                                                 double seconds, int fps) {
    if (!std::isfinite(finalMagnitude) || !(finalMagnitude > kDiveStartMagnitude))
        return std::string("the view's magnitude must be above 0.4, the whole set, for a dive");
    if (std::string refusal = PlanRefusal(seconds, width, height, fps); !refusal.empty())
        return refusal;
    DivePlan plan;
    plan.width = width;
    plan.height = height;
    plan.fps = fps;
    plan.finalMagnitude = finalMagnitude;
    plan.octaves = std::log2(static_cast<long double>(finalMagnitude) /
                             static_cast<long double>(kDiveStartMagnitude));
    // For example, 10 seconds at 25 fps give 250 frames.
    plan.frames = std::max(2, static_cast<int>(std::lround(seconds * fps)));
    // Halving is exact in binary, so every keyframe is the view at an exact power of two less.
    for (double m = finalMagnitude;; m /= 2.0) {
        plan.keyMagnitudes.push_back(m);
        // Because finalMagnitude is above the start, at least two magnitudes are pushed. The clamp
        // in OuterKeyframe to Keyframes() - 2 relies on this.
        if (m <= kDiveStartMagnitude)
            break;
    }
    // Halving produces the keys in descending order. After reversing, key 0 is the first at or
    // below the start and the last key is finalMagnitude.
    std::reverse(plan.keyMagnitudes.begin(), plan.keyMagnitudes.end());
    plan.keyframes = static_cast<int>(plan.keyMagnitudes.size());
    return plan;
}

std::variant<DivePlan, std::string> MakeDivePlan(const std::string& finalMagnitudeText, int width,
                                                 int height, double seconds, int fps) {
    const deep::DeepMagnitude read = deep::ReadDeepMagnitude(finalMagnitudeText);
    if (!read.ok)
        return std::string("the view's magnitude does not read as a number");
    // A text that fits a double gives a plan with an empty finalMagnitudeText, so BeyondDoubles()
    // is false for it.
    if (read.fitsDouble)
        return MakeDivePlan(read.value, width, height, seconds, fps);
    if (!(read.wide.Mantissa() > 0.0L))
        return std::string("the view's magnitude must be above 0.4, the whole set, for a dive");
    if (std::string refusal = PlanRefusal(seconds, width, height, fps); !refusal.empty())
        return refusal;
    DivePlan plan;
    plan.width = width;
    plan.height = height;
    plan.fps = fps;
    plan.finalMagnitude = std::numeric_limits<double>::max();
    plan.finalMagnitudeText = finalMagnitudeText;
    plan.octaves = Log2Of(read.wide) - std::log2(static_cast<long double>(kDiveStartMagnitude));
    plan.frames = std::max(2, static_cast<int>(std::lround(seconds * fps)));
    // As within a double's range: halvings of the view until the first at or below the start.
    plan.keyframes = static_cast<int>(std::ceil(plan.octaves)) + 1;
    return plan;
}

} // namespace zentrova::video

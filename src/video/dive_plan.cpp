#include "video/dive_plan.h"

#include <algorithm>
#include <cmath>

namespace zentrova::video {

double DefaultDiveSeconds(double finalMagnitude) {
    const double decades = std::log10(finalMagnitude / kDiveStartMagnitude);
    return std::max(5.0, decades);
}

double DivePlan::FrameMagnitude(int frame) const {
    if (frame >= frames - 1)
        return finalMagnitude;
    // In 80-bit precision, so the factor between frames is the same to within a double's rounding.
    const long double octaves = std::log2(static_cast<long double>(finalMagnitude) /
                                          static_cast<long double>(kDiveStartMagnitude));
    const long double t = static_cast<long double>(frame) / (frames - 1);
    return static_cast<double>(kDiveStartMagnitude * std::exp2(octaves * t));
}

int DivePlan::OuterKeyframe(int frame) const {
    const double m = FrameMagnitude(frame);
    const auto after = std::upper_bound(keyMagnitudes.begin(), keyMagnitudes.end(), m);
    const int outer = static_cast<int>(after - keyMagnitudes.begin()) - 1;
    return std::clamp(outer, 0, Keyframes() - 2);
}

std::variant<DivePlan, std::string> MakeDivePlan(double finalMagnitude, int width, int height,
                                                 double seconds, int fps) {
    if (!std::isfinite(finalMagnitude) || !(finalMagnitude > kDiveStartMagnitude))
        return std::string("the view's magnitude must be above 0.4, the whole set, for a dive");
    if (width < 2 || height < 2 || fps < 1 || !(seconds > 0.0) || !std::isfinite(seconds))
        return std::string("the film needs a size, a frame rate and a length");
    DivePlan plan;
    plan.width = width;
    plan.height = height;
    plan.fps = fps;
    plan.finalMagnitude = finalMagnitude;
    plan.frames = std::max(2, static_cast<int>(std::lround(seconds * fps)));
    // Halving is exact in binary, so every keyframe is the view at an exact power of two less.
    for (double m = finalMagnitude;; m /= 2.0) {
        plan.keyMagnitudes.push_back(m);
        if (m <= kDiveStartMagnitude)
            break;
    }
    std::reverse(plan.keyMagnitudes.begin(), plan.keyMagnitudes.end());
    return plan;
}

} // namespace zentrova::video

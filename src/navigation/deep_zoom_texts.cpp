/*
 * Connects the zoom tools to the deep text arithmetic: picks the magnitude text, builds a centre
 * view and target from a DeepZoomView, and hands them to the deep routines.
 */
#include "navigation/deep_zoom_texts.h"

#include "model/number_text.h"
#include "navigation/zoom.h"

#include <cmath>

namespace zentrova {

std::string DeepZoomMagnitude(const std::string& viewMagnitude, const std::string& standard,
                              double factor) {
    const RealParse view = ParseReal(viewMagnitude);
    const RealParse next = ParseReal(standard);
    // A standard magnitude of 0, or one beyond a double's range, or a view text that does not
    // parse, switches to scaling the view's own text.
    if (view.ok() && next.ok() && std::isfinite(next.value) && next.value != 0.0)
        return standard;
    return deep::DeepScaledMagnitude(viewMagnitude, factor);
}

double ZoomInFactor(int d, int height) {
    // Height 600 and d 50 give 600 / 100 = 6; a d of 1 or less gives 4.
    return d > 1 ? static_cast<double>(height) / (2.0 * d) : 4.0;
}

double ZoomWindowFactor(int d, int height) {
    return static_cast<double>(height) / static_cast<double>(d);
}

deep::DeepCentreTexts DeepZoomCentre(const DeepZoomView& from, int x, int y,
                                     const std::string& newMagnitude, bool aboutPixel) {
    const deep::DeepCentreView centre = DeepCentreOf(from.realText, from.imagText, from.view);
    const deep::DeepZoomTarget target{from.magnitudeText, newMagnitude, kMaxDeepZoomCentreLength};
    return aboutPixel ? deep::DeepZoomAboutPixel(centre, x, y, target)
                      : deep::DeepPixelCentre(centre, x, y, target);
}

deep::DeepCentreTexts DeepPanCentre(const DeepZoomView& from, int dx, int dy) {
    const deep::DeepCentreView centre = DeepCentreOf(from.realText, from.imagText, from.view);
    // A pan keeps the magnitude, so the target's new magnitude text is empty.
    const deep::DeepZoomTarget target{from.magnitudeText, {}, kMaxDeepZoomCentreLength};
    return deep::DeepMovedCentre(centre, dx, dy, target);
}

bool DeepZoomDrawable(const StartFields& fields) {
    return !CheckStartFields(fields, StartOptions{true}).error.has_value();
}

} // namespace zentrova

#pragma once
// The zoom tools and the wheel with Deep Zoom on, beyond what a parameter record holds: centre
// texts as long as the new view needs and magnitudes beyond a double's range.

#include "deep/deep_text.h"
#include "model/view_geometry.h"
#include "render/start_checks.h"

#include <string>

namespace zentrova {

// The longest centre text a zoom writes with Deep Zoom on: as long as a centre of a location
// file may be, so every view the zoom tools reach can be saved as a location.
inline constexpr int kMaxDeepZoomCentreLength = 200000;

// The warning of a Deep Zoom whose new centre would need more characters than that.
inline constexpr const char* kDeepZoomTooLongLocationMessage =
    "This zoom needs a centre of more than 200000 characters, more than a location file can "
    "hold. Deep Zoom cannot go deeper here.";

// The magnitude text of a zoom by `factor` with Deep Zoom on. While the view's magnitude text
// and `standard` (the text the zoom computes in doubles) both read as numbers, `standard`, so
// such zooms write what they always wrote; beyond a double's range the view's magnitude scaled
// by `factor` (17 significant digits, "4.0000000000000000E+0400"). Empty when neither works.
std::string DeepZoomMagnitude(const std::string& viewMagnitude, const std::string& standard,
                              double factor);

// The magnitude factor of a zoom-tool release: Zoom In by a band 2d tall (d > 1) gives
// height / (2d), a click 4; Zoom Window by a band d tall gives height / d; Zoom Out 1/4.
double ZoomInFactor(int d, int height);
double ZoomWindowFactor(int d, int height);
inline constexpr double kZoomOutFactor = 0.25;

// The view on the screen as Deep Zoom's texts see it: its centre and magnitude texts whole
// (also where the record holds them cut) with the view's numbers.
struct DeepZoomView {
    std::string realText;
    std::string imagText; // displayed imaginary part, as typed
    std::string magnitudeText;
    ViewParams view;
};

// The new centre of a view of magnitude `newMagnitude` (a text as DeepZoomMagnitude writes it):
// the point of pixel (x, y) (the zoom tools), or with `aboutPixel` the centre that keeps that
// point at (x, y) (the wheel). Texts up to kMaxDeepZoomCentreLength characters, else TooLong.
deep::DeepCentreTexts DeepZoomCentre(const DeepZoomView& from, int x, int y,
                                     const std::string& newMagnitude, bool aboutPixel);

// The centre of `from` moved by (dx, dy) pixels (a pan), at the same magnitude, with texts up
// to kMaxDeepZoomCentreLength characters, else TooLong.
deep::DeepCentreTexts DeepPanCentre(const DeepZoomView& from, int dx, int dy);

// True when a start with Deep Zoom on takes `fields` (a zoom writes nothing it would refuse).
bool DeepZoomDrawable(const StartFields& fields);

} // namespace zentrova

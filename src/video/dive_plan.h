#pragma once
// The plan of a zoom video: the magnitude of every frame, from the whole set down to a view, and
// the keyframes the frames are made from.

#include <string>
#include <variant>
#include <vector>

namespace zentrova::video {

// The magnitude a dive starts at: the whole set in the picture.
inline constexpr double kDiveStartMagnitude = 0.4;
// Keyframes are this many times the frame's size a side, so that a keyframe scaled up by up to
// two times between its magnitude and the next keyframe's still has a pixel for every frame pixel.
inline constexpr int kKeyframeScale = 2;

// The default length: 10 seconds for every factor of 1e10 of magnification, at least 5 seconds.
double DefaultDiveSeconds(double finalMagnitude);
// The same for a magnitude text, also beyond a double's range (the decades come from the text's
// exponent); 5 seconds for a text that does not read.
double DefaultDiveSeconds(const std::string& finalMagnitudeText);

// A magnitude as a drawing takes it: a double, or beyond a double's range a text (then `value`
// is the largest double, which marks the view too deep for doubles).
struct DiveMagnitude {
    double value = 0.0;
    std::string text; // empty when `value` is the magnitude
};

struct DivePlan {
    int width = 0; // frame size in pixels
    int height = 0;
    int fps = 0;
    int frames = 0; // at least 2: the first at kDiveStartMagnitude, the last the view itself
    double finalMagnitude = 0.0; // the largest double when the view lies beyond a double's range
    // The view's magnitude as a text when it lies beyond a double's range, else empty.
    std::string finalMagnitudeText;
    // log2(final magnitude / kDiveStartMagnitude).
    long double octaves = 0.0L;
    // Keyframe k is the view at 2^(Keyframes() - 1 - k) times less magnitude, the first at or
    // below the start. Within a double's range their magnitudes, ascending: finalMagnitude / 2^k.
    // Empty when the view lies beyond a double's range.
    std::vector<double> keyMagnitudes;
    int keyframes = 0;

    bool BeyondDoubles() const { return !finalMagnitudeText.empty(); }
    int KeyWidth() const { return width * kKeyframeScale; }
    int KeyHeight() const { return height * kKeyframeScale; }
    int Keyframes() const { return keyframes; }
    // Magnitude of frame i: the start times the same factor for every frame; the last frame is
    // exactly finalMagnitude. Beyond a double's range, the largest double where it does not fit.
    double FrameMagnitude(int frame) const;
    // The outer keyframe of frame i (0 .. Keyframes() - 2): the deepest keyframe whose magnitude
    // is at most the frame's; the next keyframe is the inner one. Not used for the last frame,
    // which is drawn on its own.
    int OuterKeyframe(int frame) const;
    // The magnitude keyframe k is drawn at: within a double's range keyMagnitudes[k]; beyond it
    // the view's text times 2^-(halvings) (DeepScaledMagnitude: 17 significant digits, a double
    // where the value fits one).
    DiveMagnitude KeyMagnitude(int key) const;
    // The magnitude the last frame is drawn at: the view's own.
    DiveMagnitude FinalMagnitude() const;
    // Magnitudes for composing frame i from keyframe `outer` and the next one: the frame's and
    // keyframe k's, in a common unit (the composer needs only their ratios). Within a double's
    // range the magnitudes themselves; beyond it relative to keyframe `outer`.
    double ComposeKeyMagnitude(int key, int outer) const;
    double ComposeFrameMagnitude(int frame, int outer) const;
};

// A plan, or the reason there is none. `finalMagnitude` must be above the start magnitude and
// finite; seconds and fps give round(seconds * fps) frames, at least 2.
std::variant<DivePlan, std::string> MakeDivePlan(double finalMagnitude, int width, int height,
                                                 double seconds, int fps);
// The same for a magnitude text as Deep Zoom reads it (ReadDeepMagnitude), also beyond a
// double's range; a text that reads as a double gives the plan of that double.
std::variant<DivePlan, std::string> MakeDivePlan(const std::string& finalMagnitudeText, int width,
                                                 int height, double seconds, int fps);

} // namespace zentrova::video

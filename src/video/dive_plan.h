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

struct DivePlan {
    int width = 0;  // frame size in pixels
    int height = 0;
    int fps = 0;
    int frames = 0; // at least 2: the first at kDiveStartMagnitude, the last the view itself
    double finalMagnitude = 0.0;
    // Keyframe magnitudes, ascending: finalMagnitude / 2^k, the first at or below the start.
    std::vector<double> keyMagnitudes;

    int KeyWidth() const { return width * kKeyframeScale; }
    int KeyHeight() const { return height * kKeyframeScale; }
    int Keyframes() const { return static_cast<int>(keyMagnitudes.size()); }
    // Magnitude of frame i: the start times the same factor for every frame; the last frame is
    // exactly finalMagnitude.
    double FrameMagnitude(int frame) const;
    // The outer keyframe of frame i (0 .. Keyframes() - 2): the deepest keyframe whose magnitude
    // is at most the frame's; the next keyframe is the inner one. Not used for the last frame,
    // which is drawn on its own.
    int OuterKeyframe(int frame) const;
};

// A plan, or the reason there is none. `finalMagnitude` must be above the start magnitude and
// finite; seconds and fps give round(seconds * fps) frames, at least 2.
std::variant<DivePlan, std::string> MakeDivePlan(double finalMagnitude, int width, int height,
                                                 double seconds, int fps);

} // namespace zentrova::video

#pragma once
// The arithmetic of the three zoom tools: the pressed point, the rubber band and the new view.

#include "deep/deep_text.h"
#include "model/view_geometry.h"

#include <string>

namespace zentrova {

enum class ZoomTool { None = 0, In = 1, Out = 2, Window = 3 };

// A rectangle in the scroll box's coordinates.
struct Band {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Band&) const = default;
};

// The warning of a zoom whose texts a start would refuse.
inline constexpr const char* kZoomBeyondRangeMessage =
    "This zoom goes beyond the range of numbers a picture can be drawn with.";

// The warning of a Deep Zoom move whose new centre needs more characters than a record field
// holds (the pan; the zoom tools and the wheel go on, see deep_zoom_texts.h).
inline constexpr const char* kDeepZoomTooLongMessage =
    "This zoom needs a centre of more than 255 characters, more than a parameter file can hold. "
    "Deep Zoom cannot go deeper here.";

// The text a zoom writes for a value: FloatToSciText's, with the digits cut instead of rounded
// for the few values just below the largest double whose rounded text would lie beyond it.
std::string ZoomText(long double value);

// True when a start would accept these centre and magnitude texts for a picture with the
// current view's size and aspect: each reads as a number, and the geometry is finite. A zoom
// writes nothing that fails this.
bool ZoomTextsDrawable(const std::string& realText, const std::string& imagText,
                       const std::string& magnitudeText, const ViewParams& current);

// The texts written at a press on pixel (x, y): real part, displayed imaginary part (80-bit,
// not rounded to double before formatting).
std::string PressRealText(const ViewGeometry& g, int x);
std::string PressImagText(const ViewGeometry& g, int y);

// Zoom-in band centred on the anchor, 2*|y - anchorY| tall, with the picture's proportions
// (width rounded halves to even); imageLeft/imageTop place the picture in the scroll box.
Band ZoomInBand(int imageLeft, int imageTop, int anchorX, int anchorY, int y, int pictureWidth,
                int pictureHeight);
// Zoom-window band with a corner at the anchor, |y - anchorY| tall, to the right when x > anchorX.
Band ZoomWindowBand(int imageLeft, int imageTop, int anchorX, int anchorY, int x, int y,
                    int pictureWidth, int pictureHeight);

// New magnifications, 80-bit rounded to double; d = |anchorY - releaseY|.
double ZoomInMagnification(int d, double stepIm, double magnitudeValue);
double ZoomOutMagnification(double magnitudeValue);
double ZoomWindowMagnification(int d, double stepIm);

// The zoom window's new centre: the band's centre in picture pixels by integer halving.
std::string BandCentreRealText(const ViewGeometry& g, const Band& band, int imageLeft);
std::string BandCentreImagText(const ViewGeometry& g, const Band& band, int imageTop);

// The texts the wheel writes: the view zoomed by 2 to the power `notches` (negative zooms out)
// about pixel (x, y), whose point stays at that pixel once the texts are drawn. Written as
// ZoomText writes them; ZoomTextsDrawable tells whether a start takes them.
struct ZoomTexts {
    std::string realPart;
    std::string imagPart; // displayed imaginary part
    std::string magnitude;
    bool operator==(const ZoomTexts&) const = default;
};
ZoomTexts WheelZoomTexts(const ViewParams& view, const ViewGeometry& g, int x, int y, int notches);

// The view on the screen as Deep Zoom's centre texts see it: the last start's centre texts
// (the displayed imaginary part, as typed) with the view's numbers.
deep::DeepCentreView DeepCentreOf(const std::string& realText, const std::string& imagText,
                                  const ViewParams& view);

} // namespace zentrova

/*
 * Renders the icon by running the escape-time kernel on each pixel of a fixed small window of the
 * plane. Counts below the limit are coloured with a periodic blue-to-gold ramp; points that reach
 * the limit are black.
 */
#include "resources/ProgramIcon.h"

#include "engine/x87_kernel.h"
#include "model/real.h"

namespace zentrova {
namespace {

constexpr std::int16_t kIconIterations = 200;

// Points inside the set are black; outside, a blue to gold ramp on the escape count.
QRgb iconColor(std::int16_t count) {
    if (count >= kIconIterations)
        return qRgb(0, 0, 0);
    // The count is scaled by 24 and folded into a 0..255..0 triangle. For example, count 15 gives
    // t = 360 and v = 151.
    const int t = (count * 24) % 512;
    const int v = t < 256 ? t : 511 - t;
    return qRgb(v, v * 3 / 4 + 32, 255 - v * 3 / 4);
}

} // namespace

QImage PaintProgramIcon() {
    QImage image(kProgramIconWidth, kProgramIconHeight, QImage::Format_RGB32);
    const Real centerRe = -0.7436L;
    const Real centerIm = 0.1318L;
    // The window is 0.05 wide; rows above the middle get a larger imaginary part, so the picture's
    // up is the plane's up.
    const Real step = 0.0500L / kProgramIconWidth;
    const KernelLimits limits{kIconIterations, 4.0};
    for (int y = 0; y < kProgramIconHeight; ++y) {
        const double im = double(centerIm + (kProgramIconHeight / 2 - y) * step);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kProgramIconWidth; ++x) {
            const double re = double(centerRe + (x - kProgramIconWidth / 2) * step);
            line[x] = iconColor(EscapeCount(re, im, limits));
        }
    }
    return image;
}

} // namespace zentrova

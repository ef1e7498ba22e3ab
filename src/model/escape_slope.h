#pragma once
// What boundary shading and relief lighting need of an escaped point: its distance to the set
// in pixels and the direction of the outward normal on the screen, both from the end of its
// orbit z and the derivative z' = dz/dc carried along it.

#include <cmath>
#include <limits>

namespace zentrova {

struct EscapeSlope {
    // The exterior distance estimate |z| ln|z| / |z'| in pixel widths; NaN for a point that
    // did not escape or whose derivative is not known (no shading there).
    float distance = std::numeric_limits<float>::quiet_NaN();
    // The direction in which the potential grows fastest, as an angle on the screen (x right,
    // y up) in radians, -pi..pi.
    float angle = 0.0f;

    bool Known() const { return !std::isnan(distance); }
};

// The slope of a point whose orbit ends at z with derivative d = sigma dz/dc for some sigma > 0,
// where one pixel right moves c by pixelRe * sigma and one row down by i pixelIm * sigma (the
// steps as the points are handed to the kernel, divided by sigma). The normal z / z' points
// where the potential ln|z| grows; its parts scaled by the steps give its direction in pixels,
// and rows grow down, so the screen's y is the negated row direction.
inline EscapeSlope SlopeOf(long double zRe, long double zIm, long double dRe, long double dIm,
                           long double pixelRe, long double pixelIm) {
    const long double zAbs = std::hypot(zRe, zIm);
    const long double dAbs = std::hypot(dRe, dIm);
    EscapeSlope slope;
    if (!(zAbs > 1.0L) || !(dAbs > 0.0L) || !std::isfinite(dAbs) || !std::isfinite(zAbs))
        return slope;
    const long double distance = zAbs * std::log(zAbs) / (dAbs * std::fabs(pixelRe));
    slope.distance = static_cast<float>(std::fmin(distance, 1e30L));
    // z / d = z conj(d) / |d|^2: only its direction is wanted.
    const long double uRe = zRe * dRe + zIm * dIm;
    const long double uIm = zIm * dRe - zRe * dIm;
    slope.angle = static_cast<float>(std::atan2(-uIm * pixelIm, uRe * pixelRe));
    return slope;
}

} // namespace zentrova

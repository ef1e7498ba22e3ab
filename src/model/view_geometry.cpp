/*
 * Builds the pixel-to-point mapping from the view numbers, doing each step in long double and
 * rounding to double before the next step reads it.
 */
#include "model/view_geometry.h"

#include "model/real.h"

#include <cmath>

namespace zentrova {

bool ViewGeometry::IsFinite() const {
    return std::isfinite(StepIm) && std::isfinite(StepRe) && std::isfinite(OriginRe) &&
           std::isfinite(OriginIm);
}

ViewGeometry DeriveViewGeometry(const ViewParams& p) {
    ViewGeometry g;
    // Height 400 at magnitude 1 gives StepIm 0.0025; the origin then lies half the image's extent
    // before the centre.
    g.StepIm = static_cast<double>(1.0L / (Real(p.ImageHeight) * Real(p.MagnitudeValue)));
    g.StepRe = static_cast<double>(Real(g.StepIm) * Real(p.AspectValue));
    g.OriginRe = static_cast<double>(Real(p.CenterRe) - Real(p.ImageWidth) * Real(g.StepRe) / 2.0L);
    g.OriginIm =
        static_cast<double>(Real(p.CenterIm) - Real(p.ImageHeight) * Real(g.StepIm) / 2.0L);
    return g;
}

double PixelToRe(const ViewGeometry& g, int x) {
    return static_cast<double>(Real(g.OriginRe) + Real(x) * Real(g.StepRe));
}

double PixelToIm(const ViewGeometry& g, int y) {
    // The negation gives the displayed imaginary part.
    return static_cast<double>(-(Real(g.OriginIm) + Real(y) * Real(g.StepIm)));
}

} // namespace zentrova

#pragma once
// The numeric copies of the record's view texts and the geometry that maps pixels to points.

#include <cstdint>

namespace zentrova {

// Numeric copies of the parameter texts; CenterIm holds the imaginary part negated.
struct ViewParams {
    double AspectValue = 0.0;
    double MagnitudeValue = 0.0;
    double CenterRe = 0.0;
    double CenterIm = 0.0;
    std::int16_t ImageWidth = 0;
    std::int16_t ImageHeight = 0;
    bool operator==(const ViewParams&) const = default;
};

// Pixel (x, y) stands for (OriginRe + x*StepRe, OriginIm + y*StepIm); the imaginary part is
// negated.
struct ViewGeometry {
    double StepIm = 0.0;
    double StepRe = 0.0;
    double OriginRe = 0.0;
    double OriginIm = 0.0;
    bool operator==(const ViewGeometry&) const = default;

    // Every step finite (false after a magnitude of 0, say).
    bool IsFinite() const;
};

// Each step in 80-bit precision, stored as a double before the next step reads it.
ViewGeometry DeriveViewGeometry(const ViewParams& params);

// Real coordinate of pixel column x, rounded to double.
double PixelToRe(const ViewGeometry& g, int x);
// Displayed imaginary coordinate of pixel row y: -(OriginIm + y*StepIm), rounded to double.
double PixelToIm(const ViewGeometry& g, int y);

} // namespace zentrova

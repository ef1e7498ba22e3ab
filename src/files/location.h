#pragma once
// A view as location text (.kfr lines) carries it: the centre, the zoom and the iteration limit
// that deep-zoom programs share, the record's other view fields, colouring and a Julia seed.

#include <string>

namespace zentrova {

// Every member is a text as it stands after "Key:" with surrounding spaces trimmed; an empty
// text means the key is absent. Only re, im and zoom are always present in a location that was
// read or built by the functions of this folder.
struct Location {
    std::string re;         // Re: real part of the centre, decimal text
    std::string im;         // Im: imaginary part of the centre, positive above the real axis
                            // (the record's ImaginaryPart text, not its negated numeric copy)
    std::string zoom;       // Zoom: Z > 0, the picture is 4/Z units of the imaginary axis tall
    std::string iterations; // Iterations: the iteration limit, a whole number

    // The record's other view fields, under the record's names.
    std::string width;        // Width
    std::string height;       // Height
    std::string aspectRatio;  // AspectRatio
    std::string bailout;      // Bailout
    std::string colors;       // Colors: one of the fifteen scheme names
    std::string optimization; // Optimization: "None", "Normal" or "Turbo"
    std::string priority;     // Priority: "Very Hight", "Hight", "Medium", "Low", "Background"

    // Colouring and the Julia seed: texts whose grammar the colouring and the engine define.
    std::string smoothColours;  // SmoothColours
    std::string gradient;       // Gradient
    std::string density;        // Density
    std::string densityMode;    // DensityMode
    std::string offset;         // Offset
    std::string interiorColour; // InteriorColour
    std::string autoIterations; // AutoIterations
    std::string julia;          // Julia
    std::string juliaRe;        // JuliaRe
    std::string juliaIm;        // JuliaIm

    // Boundary shading and relief lighting: present only while on (their grammar is the
    // colouring's).
    std::string distanceShading; // DistanceShading
    std::string relief;          // Relief

    bool operator==(const Location&) const = default;
};

} // namespace zentrova

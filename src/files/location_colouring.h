#pragma once
// The colouring of a view in location text: the keys Gradient, Density, DensityMode, Offset,
// InteriorColour, the switches SmoothColours and AutoIterations and, while they are on,
// DistanceShading and Relief, filled from the program's colour settings when a location is saved
// and read back when one is opened.

#include "colors/gradient.h"
#include "files/location.h"

#include <string>

namespace zentrova {

// The colour settings a view carries.
struct ViewColouring {
    bool smooth = false;
    bool autoIterations = false;
    Colouring colouring;
    bool operator==(const ViewColouring&) const = default;
};

// Writes every colouring key and both switches of `settings` into `location`.
void FillColouringKeys(const ViewColouring& settings, Location& location);

// Reads the keys `location` holds over `settings`: a key that is absent keeps its value. "" when
// every key present was read, else the first problem ("Key: what is wrong"), and `settings` is
// left as it was.
std::string ReadColouringKeys(const Location& location, ViewColouring& settings);

} // namespace zentrova

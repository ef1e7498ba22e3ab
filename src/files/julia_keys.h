#pragma once
// The Julia seed in a location text: "Julia: 1" with "JuliaRe:" and "JuliaIm:", the seed's
// real part and its imaginary part (positive above the real axis) as decimal texts.

#include "files/location.h"

#include <optional>
#include <string>
#include <variant>

namespace zentrova {

// A seed as its texts, and as the numbers they read.
struct JuliaSeed {
    std::string realText;
    std::string imagText; // positive above the real axis, as the Parameters window's Im
    double re = 0.0;
    double im = 0.0;
    bool operator==(const JuliaSeed&) const = default;
};

// The seed of two texts, or none when either is not a number the number reader takes.
std::optional<JuliaSeed> JuliaSeedOf(const std::string& realText, const std::string& imagText);

// The seed a location names: none for a location of the Mandelbrot set (no Julia key, or
// "Julia: 0"), or why it cannot be read: "The Julia value is not 0 or 1.", "The location has
// no JuliaIm.", "The JuliaRe value is not a valid number (character 3).".
std::variant<std::optional<JuliaSeed>, std::string> JuliaSeedOfLocation(const Location& location);

// Writes the seed's keys into `location` ("Julia: 1", JuliaRe, JuliaIm), or clears them for
// the Mandelbrot set.
void SetJuliaSeed(Location& location, const std::optional<JuliaSeed>& seed);

} // namespace zentrova

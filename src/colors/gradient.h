#pragma once
// A cyclic gradient of colour stops and how continuous escape counts run through it.

#include "colors/quick_log.h"
#include "colors/shading.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrova {

// One colour stop: a position within a turn of the gradient (0..1) and a colour 0x00BBGGRR.
struct ColourStop {
    double position = 0.0;
    std::uint32_t colour = 0;
    bool operator==(const ColourStop&) const = default;
};

// Colour stops in order of position. The gradient is cyclic: after the last stop it runs on to
// the first one, one turn later. Stops may share a position, which makes a hard edge.
struct Gradient {
    std::vector<ColourStop> stops;
    bool operator==(const Gradient&) const = default;
};

// How counts map onto turns of the gradient.
enum class DensityMode : std::uint8_t {
    Linear,      // turns = count / density
    Logarithmic, // turns = log2(1 + count / density): each turn spans twice the counts before it
};

// Everything that turns a continuous escape count into a colour.
struct Colouring {
    Gradient gradient;
    double density = 32.0; // iterations per turn of the gradient (> 0), never a share of the limit
    DensityMode mode = DensityMode::Linear;
    double offset = 0.0;        // a fraction of a turn added to every position, 0 <= offset < 1
    std::uint32_t interior = 0; // colour 0x00BBGGRR of the points that never escape
    Shading shading;            // boundary shading and relief lighting, both off by default
    bool operator==(const Colouring&) const = default;
};

// Limits a gradient keeps to: at least one stop, at most this many.
inline constexpr std::size_t kMaxColourStops = 1024;
// The densities a colouring accepts, in iterations per turn.
inline constexpr double kMinDensity = 0.01;
inline constexpr double kMaxDensity = 1e9;

// The stops sorted by position (stable, so stops that share a position keep their order), each
// position clamped to 0..1.
Gradient SortedGradient(Gradient gradient);

// The colour at position u (0 <= u < 1) of a sorted gradient: linear interpolation of each 8-bit
// component between the last stop at or before u and the next stop (the first stop, one turn
// later, after the last), rounded to nearest. Black when there is no stop.
std::uint32_t GradientColourAt(const Gradient& sorted, double u);

// Position of a continuous count within its turn (0 <= result < 1), offset included, for a
// colouring whose density is > 0 and offset 0..1, with the density mode fixed at compile time
// (a loop over many pixels tests the mode once).
template <DensityMode kMode>
inline double TurnPositionIn(double count, double invDensity, double offset) {
    double turns = count * invDensity;
    if constexpr (kMode == DensityMode::Logarithmic)
        turns = QuickLog2(1.0 + turns);
    turns += offset;
    // Every double from 2^52 on is a whole number; below, truncation is the floor (turns >= 0).
    if (!(turns >= 0.0 && turns < 4503599627370496.0))
        return 0.0;
    return turns - static_cast<double>(static_cast<std::int64_t>(turns));
}
// The same for any mode. Direct colouring and recolouring both use it.
inline double TurnPosition(double count, double invDensity, DensityMode mode, double offset) {
    return mode == DensityMode::Logarithmic
               ? TurnPositionIn<DensityMode::Logarithmic>(count, invDensity, offset)
               : TurnPositionIn<DensityMode::Linear>(count, invDensity, offset);
}

} // namespace zentrova

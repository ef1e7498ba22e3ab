/*
 * Sorts a gradient's stops and reads colours from it. SortedGradient clamps the stops and puts
 * them in order once; GradientColourAt then uses a binary search to find the two stops around a
 * position, wrapping past either end by one turn, and mixes those two stops one component at a
 * time.
 */
#include "colors/gradient.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace zentrova {

Gradient SortedGradient(Gradient gradient) {
    for (ColourStop& stop : gradient.stops)
        stop.position = std::clamp(stop.position, 0.0, 1.0);
    std::stable_sort(
        gradient.stops.begin(), gradient.stops.end(),
        [](const ColourStop& a, const ColourStop& b) { return a.position < b.position; });
    return gradient;
}

namespace {

int Component(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFFu);
}

// a + (b - a) * w for one 8-bit component, rounded to nearest (w in 0..1).
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double w, int shift) {
    const double ca = Component(a, shift);
    const double cb = Component(b, shift);
    const double value = ca + (cb - ca) * w;
    return static_cast<std::uint32_t>(static_cast<int>(value + 0.5)) << shift;
}

} // namespace

std::uint32_t GradientColourAt(const Gradient& sorted, double u) {
    const auto& stops = sorted.stops;
    if (stops.empty())
        return 0;
    const auto after =
        std::upper_bound(stops.begin(), stops.end(), u, [](double value, const ColourStop& stop) {
            return value < stop.position;
        });
    ColourStop from;
    ColourStop to;
    // When u lies before the first stop, the mix starts from the last stop moved one turn back;
    // e.g. stops at 0.2 and 0.7 with u = 0.1 give from -0.3, to 0.2, w = 0.8.
    if (after == stops.begin()) {
        from = stops.back();
        from.position -= 1.0;
        to = stops.front();
    } else {
        from = *(after - 1);
        if (after == stops.end()) {
            to = stops.front();
            to.position += 1.0;
        } else {
            to = *after;
        }
    }
    const double span = to.position - from.position;
    // The span can be zero, e.g. for stops at 0 and 1 and u below 0; w then stays 0 and the colour
    // is that of from.
    const double w = span > 0.0 ? std::clamp((u - from.position) / span, 0.0, 1.0) : 0.0;
    return Mix(from.colour, to.colour, w, 0) | Mix(from.colour, to.colour, w, 8) |
           Mix(from.colour, to.colour, w, 16);
}

} // namespace zentrova

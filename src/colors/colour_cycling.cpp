/*
 * Reduces the start offset and the distance travelled (turns per second times seconds) to
 * fractions of a turn, then adds them and reduces again, so the result lies in 0..1.
 */
#include "colors/colour_cycling.h"

#include <cmath>

namespace zentrova {

namespace {

double FractionOf(double value) {
    if (!std::isfinite(value))
        return 0.0;
    const double fraction = value - std::floor(value);
    return fraction < 1.0 ? fraction : 0.0; // -1e-20 - floor gives 1.0 after rounding
}

} // namespace

double CyclingOffset(double startOffset, double turnsPerSecond, double seconds) {
    const double start = FractionOf(startOffset);
    if (!std::isfinite(turnsPerSecond) || !std::isfinite(seconds))
        return start;
    return FractionOf(start + FractionOf(turnsPerSecond * seconds));
}

} // namespace zentrova

#pragma once
// Colour cycling: the offset of the gradient moves on with time.

namespace zentrova {

// The offset (0 <= result < 1) `seconds` after cycling began at `startOffset`, moving
// `turnsPerSecond` turns a second (negative runs backwards). Non-finite inputs give startOffset
// reduced to 0..1 (or 0).
double CyclingOffset(double startOffset, double turnsPerSecond, double seconds);

} // namespace zentrova

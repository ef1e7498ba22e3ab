#pragma once
// The program's icon: a small picture of a detail of the Mandelbrot set, computed by the kernel.

#include <QImage>

namespace zentrova {

inline constexpr int kProgramIconWidth = 64;
inline constexpr int kProgramIconHeight = 58;

// A 64 x 58 true-colour picture of the set's edge near the seahorse valley.
QImage PaintProgramIcon();

} // namespace zentrova

#pragma once
// Fonts of the tool windows, mapped from the classic Windows faces to the fonts of this system.

#include <QFont>

namespace zentrova::toolwindows {

// "Arial" at the given pixel size, served by the metric-compatible "Liberation Sans".
QFont arialFont(int pixelSize);

// "System" and "MS Sans Serif" at the given pixel size, served by the system's default sans face.
QFont systemFont(int pixelSize);

} // namespace zentrova::toolwindows

#pragma once
// The 14 x 14 glyphs of the tool-window caption bar, painted at start-up.

#include <QIcon>

namespace zentrova::toolwindows {

// A black X on a raised light grey face.
QIcon closeGlyph();

// A black bar above a triangle pointing up, on a raised light grey face.
QIcon rollUpGlyph();

// A triangle pointing down above a black bar, on a raised light grey face.
QIcon unrollGlyph();

} // namespace zentrova::toolwindows

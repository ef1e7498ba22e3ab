#pragma once
// The check-mark picture of an OK button.

#include <QPixmap>

namespace zentrova {

// An 18 x 18 green check mark on a transparent ground.
QPixmap PaintOkGlyph();

} // namespace zentrova

#pragma once
// The 16 x 16 pictures of the Toolbox buttons, painted at start-up, each with a greyed variant.

#include <QIcon>

namespace zentrova::toolwindows {

enum class ToolGlyph {
    CheckMark,         // start: a check mark
    PauseSign,         // pause: two bars in a frame
    Diskette,          // save image
    SheetWithRays,     // open file
    SheetIntoDiskette, // save file: a sheet and an arrow into a diskette
    LensPlus,          // zoom in: a lens with a red plus
    LensMinus,         // zoom out: a lens with a red minus
    Lens,              // zoom window: a plain lens
};

// The picture as an icon: the normal variant, and with withDisabled also the greyed one used
// while the button is disabled.
QIcon toolGlyph(ToolGlyph kind, bool withDisabled = true);

} // namespace zentrova::toolwindows

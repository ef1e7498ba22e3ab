#pragma once
// The three lens pointer shapes of the zoom tools, painted at start-up and kept by number.

#include <QBitmap>
#include <QCursor>

namespace zentrova {

// Numbers of the lens cursors in the program's cursor table.
enum LensCursorNumber : int {
    crLensPlus = 1,  // "LEN_PLUS": a plus sign in the lens (zoom in)
    crLensMinus = 2, // "LEN_MINUS": a bar in the lens (zoom out)
    crLens = 3,      // "LEN": an empty lens (zoom window)
};

inline constexpr int kLensCursorSize = 32;
inline constexpr int kLensHotSpot = 3;

// The two planes of a lens cursor: bitmap 1 and mask 1 black, 0 and 1 white, 0 and 0
// transparent, 1 and 0 inverts the screen.
struct CursorPlanes {
    QBitmap bitmap;
    QBitmap mask;
};

// Paints the planes of cursor 1..3: a 7 x 7 inverting cross on the hot spot, an oval black
// ring with a white inner edge (columns 3..28, rows 3..19), a handle to the lower right corner.
CursorPlanes PaintLensCursor(int number);

// Registers the three cursors under 1..3; later calls do nothing. Needs a QGuiApplication.
void RegisterLensCursors();

// The registered cursor of a number 1..3 (hot spot 3,3); 0 or anything else is the arrow.
QCursor CursorFor(int number);

} // namespace zentrova

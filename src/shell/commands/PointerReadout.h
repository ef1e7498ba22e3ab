#pragma once
// The point under the pointer, shown in the status bar while the pointer is over the picture,
// with as many digits as the view on the screen needs.

#include "shell/commands/CommandViews.h"

#include <QString>

class DrawingControl;

class PointerReadout {
public:
    PointerReadout(const CommandViews& views, DrawingControl& drawing);

    // The texts shown for picture pixel (x, y): "Re <real part>\nIm <imaginary part>"; empty
    // while nothing is drawn or a drawing runs (the gauge shows its progress then).
    QString TextAt(int x, int y) const;

private:
    MainDocument m_doc;
    PictureView& m_picture;
    DrawingControl& m_drawing;
};

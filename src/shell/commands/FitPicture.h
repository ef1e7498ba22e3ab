#pragma once
// View > Fit Picture to Window: the picture's size becomes the picture area's.

#include <QSize>

struct CommandViews;
class DrawingControl;

// The picture size that fills an area of that size, each side within the 20..2000 a start draws.
QSize FittedPictureSize(QSize area);

// Writes the area's size into Width and Height and starts a drawing of the view on the screen
// (its centre and magnitude) at that size; a drawing in progress gives way to it.
void FitPictureToWindow(const CommandViews& views, DrawingControl& drawing);

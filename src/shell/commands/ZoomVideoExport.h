#pragma once
// File > Export Zoom Video...: a film of the dive from the whole set to the view on the screen.

#include "colors/gradient.h"

struct CommandViews;
class DrawingControl;

// Asks for the film's name, length and size, then makes it on a worker thread while a progress
// dialog with Cancel shows how far it has got and the windows go on repainting. A cancelled or
// failed film leaves no file (an old one stays); a failure is reported.
// With `smooth`, every picture of the film is that colouring of its continuous counts.
void ExportZoomVideo(const CommandViews& views, DrawingControl& drawing,
                     const zentrova::Colouring* smooth = nullptr);

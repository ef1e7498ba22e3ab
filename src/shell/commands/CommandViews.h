#pragma once
// The narrow views a command is handed instead of the main window: the program's data, the
// Parameters window as whole values, the picture, the dialogs and the kernel engine.

#include "model/fractal_record.h"

#include <cstdint>

class Dialogs;
class ParametersView;
class PictureView;
class QAction;
namespace zentrova {
class KernelEngine;
}

// The main window's data the commands read and write.
struct MainDocument {
    zentrova::FractalRecord& Record;
    std::int16_t& NameCounter;
    // Time between screen refreshes of a running drawing, in days.
    double& RefreshInterval;
    // The picture pixel a zoom tool was pressed at; -1 while none is.
    std::int16_t& ZoomAnchorX;
    std::int16_t& ZoomAnchorY;
};

struct CommandViews {
    MainDocument document;
    ParametersView& parameters;
    PictureView& picture;
    Dialogs& dialogs;
    zentrova::KernelEngine& engine;
    // The Back and Forward items, greyed while they lead nowhere.
    QAction& back;
    QAction& forward;
};

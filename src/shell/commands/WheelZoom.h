#pragma once
// The mouse wheel over the picture: forward zooms in two times, back zooms out two times,
// about the point under the pointer. Notches that come in quick succession make one drawing.

#include "shell/commands/CommandViews.h"

#include <QTimer>

class DrawingControl;

class WheelZoom {
public:
    // Time the wheel may rest between notches that still make one zoom, in milliseconds.
    static constexpr int kGatherMilliseconds = 200;

    WheelZoom(const CommandViews& views, DrawingControl& drawing);

    // One turn of the wheel at picture pixel (x, y), in eighths of a degree.
    void Image1Wheel(int x, int y, int angleDelta);

private:
    // Writes the texts of the gathered zoom and starts its drawing.
    void Zoom();

    MainDocument m_doc;
    ParametersView& m_params;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    QTimer m_timer;
    int m_angle = 0; // eighths of a degree not yet used
    int m_notches = 0;
    int m_x = 0;
    int m_y = 0;
};

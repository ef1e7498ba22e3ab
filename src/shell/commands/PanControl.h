#pragma once
// Moving around the picture: dragging it with the middle button or with Shift and the left
// button, the arrow keys (a quarter of the picture), and + and - (two times in or out about the
// centre). A pan keeps the pixels still on the screen and computes only the strips that come
// into view.

#include "shell/commands/CommandViews.h"

#include <QImage>
#include <QPoint>

#include <memory>
#include <string>
#include <vector>

class DrawingControl;
class QShortcut;
class ZoomControl;

class PanControl {
public:
    // Listens to the picture's mouse and to keys on the main window; a zoom tool in use takes
    // the mouse as the zoom tools define it.
    PanControl(const CommandViews& views, DrawingControl& drawing, const ZoomControl& zoom);
    ~PanControl();

    // Moves the view by (dx, dy) pixels: pixel (x, y) of the new picture shows what pixel
    // (x + dx, y + dy) shows now.
    void Pan(int dx, int dy);
    // Zooms two times in (notches 1) or out (-1) about the centre of the view on the screen.
    void ZoomAboutCentre(int notches);
    // The arrow keys: a quarter of the picture to the left, right, up or down.
    void PanLeft();
    void PanRight();
    void PanUp();
    void PanDown();

private:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // Nothing drawn yet: no view to move.
    bool HasView() const;
    void Warn(const char* text);
    // Writes the centre and magnitude texts and starts their drawing.
    void Draw(const std::string& re, const std::string& im, const std::string& magnitude);
    // Whether a Deep Zoom start takes these texts with the other fields as they are.
    bool DeepDrawable(const std::string& re, const std::string& im,
                      const std::string& magnitude) const;

    MainDocument m_doc;
    ParametersView& m_params;
    PictureView& m_picture;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    const ZoomControl& m_zoom;
    std::vector<std::unique_ptr<QShortcut>> m_keys;
    bool m_dragging = false;
    bool m_panRefused = false; // the last Pan wrote nothing
    QPoint m_pressed;
    QImage m_before; // the picture as it was when the drag began
};

#pragma once
// The zoom tools on the picture: choosing a tool, the press, the rubber band and the release.

#include "navigation/zoom.h"
#include "shell/commands/CommandViews.h"

#include <Qt>

#include <string>

class DrawingControl;

class ZoomControl {
public:
    // Listens to the main window's picture and band; a completed zoom runs the start command.
    ZoomControl(const CommandViews& views, DrawingControl& drawing);

    void ZoomIn1Click() { ChooseTool(zentrova::ZoomTool::In); }
    void ZoomOut1Click() { ChooseTool(zentrova::ZoomTool::Out); }
    void ZoomWindow1Click() { ChooseTool(zentrova::ZoomTool::Window); }

    // Mouse handlers in picture pixels; every button works alike.
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);
    // The pointer over the band: the band loses its area so the moves reach the picture again.
    void Shape1MouseMove();

    zentrova::ZoomTool Tool() const { return m_tool; }

private:
    // Warns when nothing has been drawn; otherwise selects the tool and its lens pointer.
    void ChooseTool(zentrova::ZoomTool tool);
    void SetTool(zentrova::ZoomTool tool);
    void PutAway();
    void Warn(const char* text);
    // The new view would hold a number no field can take, or no finite picture.
    void WarnBeyondRange();
    // With Deep Zoom on: the centre of pixel (x, y) of the view on the screen, computed from
    // its centre texts in full precision and written with the digits a view of `magnitudeText`
    // needs. False, after a warning, when no such texts can be written.
    bool DeepCentre(int x, int y, const std::string& magnitudeText, std::string& re,
                    std::string& im);
    // With Deep Zoom on: the new magnitude text of a zoom by `factor`, `standard` while the
    // view's magnitude is a double (see DeepZoomMagnitude).
    std::string DeepMagnitude(const std::string& standard, double factor) const;

    // Write the centre texts, or the magnitude text, into the Parameters window.
    void WriteCentre(const std::string& re, const std::string& im);
    void WriteMagnitude(const std::string& text);

    MainDocument m_doc;
    ParametersView& m_params;
    PictureView& m_picture;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    zentrova::ZoomTool m_tool = zentrova::ZoomTool::None;
};

#pragma once
// What the tool windows ask of the main window: its commands and its View menu check marks.

class MainCommands {
public:
    virtual ~MainCommands() = default;

    // The main window's command handlers that the Toolbox and the Parameters window run.
    virtual void Start1Click() = 0;
    virtual void Pause1Click() = 0;
    virtual void SaveImage1Click() = 0;
    virtual void Open1Click() = 0;
    virtual void Save1Click() = 0;
    virtual void ZoomIn1Click() = 0;
    virtual void ZoomOut1Click() = 0;
    virtual void ZoomWindow1Click() = 0;
    virtual void DefaultValues1Click() = 0;
    virtual void Restoreoldvalues1Click() = 0;

    // Keeps the View menu item of a tool window in step with its visibility.
    enum class ToolWindow { Toolbox, Parameters };
    virtual void SetViewChecked(ToolWindow window, bool checked) = 0;
};

#pragma once
// What the commands see of the Parameters window and the Toolbox beside it: the start fields as
// one value in and out, the Info page, and the tool windows' style around a dialog.

#include "shell/commands/StartFieldSource.h"

class ParametersView : public StartFieldSource {
public:
    // Writes every field whose text differs from `fields`, in the order an open fills them:
    // centre, magnitude, iterations, colours, optimization, width, height, bailout, priority,
    // aspect. A field whose text is unchanged raises no change event.
    virtual void SetStartFields(const zentrova::StartFields& fields) = 0;
    // Fills the Info page with the parameters of a view shown again; Restore stays as it is.
    virtual void ShowInfo(const zentrova::StartFields& fields) = 0;
    // Switches the Toolbox and the Parameters window between normal and stay-on-top style. Back
    // on top, the keyboard returns to the main window, whose command opened a dialog.
    virtual void SetToolWindowsOnTop(bool on) = 0;
    // With Deep Zoom on, the centre and magnitude fields take texts as long as a location
    // holds, and show a text too wide for them whole on hover; off, they are as they always were.
    virtual void AllowLongTexts(bool on) = 0;
};

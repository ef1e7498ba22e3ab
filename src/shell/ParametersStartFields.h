#pragma once
// The Parameters window as the place a start takes its texts from and the commands write whole
// values to; with Auto Hide checked the tool windows give way to the drawing.

#include "shell/commands/ParametersView.h"

class TMainForm;

class ParametersStartFields final : public ParametersView {
public:
    // The Parameters window, the Toolbox and the Auto Hide item are the form's.
    explicit ParametersStartFields(TMainForm& form) : m_form(form) {}

    zentrova::StartFields ReadStartFields() const override;
    void WriteClamps(const zentrova::StartFields& fields) override;
    void ShowStarted(const zentrova::StartFields& fields) override;
    void HideForDrawing() override;
    void ShowAfterDrawing() override;
    void SetStartFields(const zentrova::StartFields& fields) override;
    void ShowInfo(const zentrova::StartFields& fields) override;
    void SetToolWindowsOnTop(bool on) override;
    void AllowLongTexts(bool on) override;

private:
    TMainForm& m_form;
};

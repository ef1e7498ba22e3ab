#pragma once
// The Parameters window as the place a start takes its texts from; with Auto Hide checked the
// tool windows give way to the drawing.

#include "shell/commands/StartFieldSource.h"

class TMainForm;

class ParametersStartFields final : public StartFieldSource {
public:
    // The Parameters window, the Toolbox and the Auto Hide item are the form's.
    explicit ParametersStartFields(TMainForm& form) : m_form(form) {}

    zentrova::StartFields ReadStartFields() const override;
    void WriteClamps(const zentrova::StartFields& fields) override;
    void ShowStarted(const zentrova::StartFields& fields) override;
    void HideForDrawing() override;
    void ShowAfterDrawing() override;

private:
    TMainForm& m_form;
};

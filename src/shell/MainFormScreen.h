#pragma once
// The main window and the Toolbox as the screen the drawing commands report to.

#include "render/DrawingScreen.h"

#include <QImage>

class TMainForm;

class MainFormScreen final : public DrawingScreen {
public:
    explicit MainFormScreen(TMainForm& form) : m_form(form) {}

    void ShowRenderState(std::uint8_t code) override;
    void SetImageSize(std::int16_t width, std::int16_t height) override;
    void ShowPicture(const zentrova::Picture* picture) override;
    bool StatusBarShown() const override;
    QString CronoText() const override;
    void SetCronoText(const QString& text) override;
    void SetGauge(std::int16_t percent) override;
    void ShowRunning(bool running) override;
    void ShowPaused(bool paused) override;
    bool PauseCaptionShown() const override;
    void ShowBusy(bool busy) override;
    void ShowNotice(const QString& text) override;
    void PumpEvents(bool wait) override;
    void Post(std::function<void()> command) override;

private:
    TMainForm& m_form;
    QImage m_spareImage; // the refresh's second picture buffer
};

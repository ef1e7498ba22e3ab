#pragma once
// The main window and the Toolbox as the screen the drawing commands report to, and the
// picture the commands see.

#include "shell/commands/PictureView.h"

#include <QImage>

class TMainForm;

class MainFormScreen final : public PictureView {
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
    void ShowReferenceProgress(int percent) override;
    void PumpEvents(bool wait) override;
    void Post(std::function<void()> command) override;

    const QImage& Picture() const override;
    void ShowImage(const QImage& image) override;
    TImage& Image() override;
    TShape& Band() override;
    QSize AreaSize() const override;
    QWidget& Window() override;
    void SetCloseGuard(std::function<bool()> guard) override;
    void ShowFilmWritten(const QString& path) override;
    void ShowPointerNote(const QString& text) override;
    void ShowGaugeNote(const QString& text) override;

private:
    TMainForm& m_form;
    QImage m_spareImage; // the refresh's second picture buffer
    // What the last refresh wrote: the picture's columns painted since the refresh before,
    // and the cache keys of the image it wrote and of the one it wrote the time before.
    int m_lastLeft = 0;
    int m_lastRight = 0;
    qint64 m_shownKey = 0;
    qint64 m_spareKey = 0;
    QString m_gaugeNote; // shown over the gauge whenever no drawing runs
};

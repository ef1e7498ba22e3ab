#include "shell/MainFormScreen.h"

#include "shell/commands/FilmExportSupport.h"

#include "shell/MainFormViews.h"
#include "shell/Percent.h"
#include "shell/StatusNotes.h"
#include "shell/Unit1.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"
#include "toolwindows/Unit3.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <utility>

void MainFormScreen::ShowRenderState(std::uint8_t code) {
    m_form.SetRenderState(code);
}

void MainFormScreen::SetImageSize(std::int16_t width, std::int16_t height) {
    m_form.SetImageSize(width, height);
}

void MainFormScreen::ShowPicture(const zentrova::Picture* picture) {
    if (picture) {
        // Two images take turns: the one the picture control showed until now is free again
        // once it shows the new one, so no refresh allocates a picture's worth of memory.
        std::swap(m_form.Bitmap, m_spareImage);
        // The image about to be written holds the picture as the refresh before last left it,
        // unless anything has changed it since: then only the columns painted since then
        // need copying. A new picture counts as painted everywhere.
        int left = picture->PaintedLeft();
        int right = picture->PaintedRight();
        if (m_form.Bitmap.isNull() || m_form.Bitmap.cacheKey() != m_spareKey) {
            left = 0;
            right = picture->Width();
        } else if (m_lastLeft < m_lastRight) {
            left = std::min(left, m_lastLeft);
            right = std::max(right, m_lastRight);
        }
        CopyPictureColumns(*picture, m_form.Bitmap, left, right);
        m_lastLeft = picture->PaintedLeft();
        m_lastRight = picture->PaintedRight();
        m_spareKey = m_shownKey;
        m_shownKey = m_form.Bitmap.cacheKey();
    }
    m_form.Image1->SetPicture(m_form.Bitmap);
}

bool MainFormScreen::StatusBarShown() const {
    return !m_form.Panel1->isHidden();
}

QString MainFormScreen::CronoText() const {
    return m_form.Crono->text();
}

void MainFormScreen::SetCronoText(const QString& text) {
    m_form.Crono->setText(text);
}

void MainFormScreen::SetGauge(std::int16_t percent) {
    m_form.gauge1->SetPercentShaded(percent);
    m_form.gauge1->update();
}

void MainFormScreen::ShowRunning(bool running) {
    const QString caption = running ? QStringLiteral("&Stop") : QStringLiteral("&Start");
    if (TToolbox* toolbox = m_form.Toolbox) {
        toolbox->BitBtn1->setText(caption);
        toolbox->BitBtn2->setEnabled(running);
    }
    m_form.Start1->setText(caption);
    // The gauge shows the drawing's progress: nothing covers it while a drawing runs.
    if (running)
        ShowPointerNote(QString());
    ShowStatusNote(m_form.Panel1, m_form.gauge1->geometry(), "GaugeNote",
                   running ? QString() : m_gaugeNote);
}

void MainFormScreen::ShowPaused(bool paused) {
    m_form.Pause1->setText(paused ? QStringLiteral("&Continue") : QStringLiteral("&Pause"));
    if (TToolbox* toolbox = m_form.Toolbox)
        toolbox->BitBtn2->setText(paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
}

bool MainFormScreen::PauseCaptionShown() const {
    return m_form.Pause1->text() == QStringLiteral("&Pause");
}

void MainFormScreen::ShowBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainFormScreen::ShowNotice(const QString& text) {
    // A box without modality that closes itself when dismissed: the drawing runs on beneath it.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Information"), text,
                                QMessageBox::Ok, &m_form);
    box->setObjectName(QStringLiteral("Notice"));
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Above the tool windows, which stay on top of the program's windows.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->show();
}

void MainFormScreen::ShowReferenceProgress(int percent) {
    TPERCENT& gauge = *m_form.gauge1;
    if (percent < 0) {
        gauge.SetShowPercent(true);
        gauge.SetPercentShaded(0);
        return;
    }
    gauge.SetCaption(QStringLiteral("Reference orbit %1%").arg(percent));
    gauge.SetShowPercent(false);
    gauge.SetPercentShaded(static_cast<std::int16_t>(percent));
}

void MainFormScreen::PumpEvents(bool wait) {
    QCoreApplication::processEvents(wait ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents
                                         : QEventLoop::AllEvents);
}

void MainFormScreen::Post(std::function<void()> command) {
    QTimer::singleShot(0, &m_form, std::move(command));
}

const QImage& MainFormScreen::Picture() const {
    return m_form.Image1->Picture();
}

void MainFormScreen::ShowImage(const QImage& image) {
    m_form.Bitmap = image;
    m_form.Image1->SetPicture(m_form.Bitmap);
    m_form.FormResize();
}

TImage& MainFormScreen::Image() {
    return *m_form.Image1;
}

TShape& MainFormScreen::Band() {
    return *m_form.Shape1;
}

QSize MainFormScreen::AreaSize() const {
    return m_form.ScrollBox1->maximumViewportSize();
}

QWidget& MainFormScreen::Window() {
    return m_form;
}

void MainFormScreen::SetCloseGuard(std::function<bool()> guard) {
    m_form.SetCloseGuard(std::move(guard));
}

void MainFormScreen::ShowFilmWritten(const QString& path) {
    ::ShowFilmWritten(m_form.Panel1, m_form.gauge1, path);
}

void MainFormScreen::ShowPointerNote(const QString& text) {
    ShowStatusNote(m_form.Panel1, QRect(QPoint(0, 0), m_form.Panel1->size()), "PointerNote", text);
}

void MainFormScreen::ShowGaugeNote(const QString& text) {
    m_gaugeNote = text;
    ShowStatusNote(m_form.Panel1, m_form.gauge1->geometry(), "GaugeNote", text);
}

std::unique_ptr<PictureView> MakeMainFormScreen(TMainForm& form) {
    return std::make_unique<MainFormScreen>(form);
}

#include "render/DrawingControl.h"

#include "colors/color_table.h"
#include "model/real.h"
#include "model/render_state.h"
#include "render/ElapsedText.h"
#include "render/PictureImage.h"
#include "render/speed_test.h"
#include "shell/Dialogs.h"
#include "shell/Percent.h"
#include "shell/PictureControls.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/spin_edit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <new>

using namespace zentrova;

namespace {

std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}
QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

// A drawing's private state: everything it paints with and the picture it paints into.
struct DrawingControl::ActiveDrawing {
    DrawingSetup setup;
    Picture picture;
    bool stopRequested = false; // its passes return at their next stop test
    bool ended = false;         // finished or stopped: the screen no longer shows its picture
};

namespace {

// Adds the time of its own lifetime to a total, in seconds.
class Timed {
public:
    explicit Timed(double& total) : m_total(total) { m_timer.start(); }
    ~Timed() { m_total += static_cast<double>(m_timer.nsecsElapsed()) * 1e-9; }

private:
    double& m_total;
    QElapsedTimer m_timer;
};

} // namespace

// What the passes of one drawing see of the program.
class DrawingControl::Host : public DrawingHost {
public:
    Host(DrawingControl& control, ActiveDrawing& drawing)
        : m_control(control), m_drawing(drawing) {}
    double Clock() override { return m_control.Clock(); }
    void Refresh(std::int16_t progress) override {
        const Timed timed(m_control.m_overhead);
        m_control.RenderRefresh(progress);
    }
    void PumpEvents() override {
        const Timed timed(m_control.m_overhead);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    bool Stopped() override { return m_drawing.stopRequested || m_control.m_closing; }
    void Finish() override {
        const Timed timed(m_control.m_overhead);
        m_control.RenderFinish();
        m_drawing.ended = true;
    }

private:
    DrawingControl& m_control;
    ActiveDrawing& m_drawing;
};

DrawingControl::DrawingControl(TMainForm& form, KernelEngine& engine)
    : m_form(form), m_engine(engine) {
    m_timer.start();
}

double DrawingControl::Clock() const {
    if (m_clock)
        return m_clock();
    // Hundredths of a second, like the clock the refresh interval was designed for.
    return static_cast<double>(m_timer.elapsed() / 10) / 8640000.0;
}

void DrawingControl::SetView(const ViewParams& view, const ViewGeometry& geometry) {
    m_view = view;
    m_geometry = geometry;
}

bool DrawingControl::RunningByState() const {
    const std::uint8_t state = m_form.Record.State;
    return state == std::uint8_t(RenderState::OnCourse) ||
           state == std::uint8_t(RenderState::Paused);
}

bool DrawingControl::DrawingLive() const {
    return m_active && !m_active->stopRequested && !m_active->ended;
}

void DrawingControl::Stop() {
    ActiveDrawing* drawing = m_active;
    if (drawing)
        drawing->stopRequested = true;
    RenderFinish();
    if (drawing)
        drawing->ended = true;
    m_form.SetRenderState(std::uint8_t(RenderState::Stopped));
}

bool DrawingControl::StopIfRunning() {
    if (!RunningByState() && !DrawingLive())
        return false;
    Stop();
    return true;
}

void DrawingControl::Start1Click() {
    if (RunningByState()) {
        Stop();
        return;
    }
    // A drawing whose State code was changed under it (a save sets "Saved") is still running:
    // it gives way to the new one.
    if (DrawingLive())
        Stop();
    if (m_active) {
        // The passes of a stopped drawing are still on the stack: start once they have returned.
        m_startPending = true;
        return;
    }
    do {
        m_startPending = false;
        StartDrawing();
    } while (m_startPending && !m_closing);
}

StartFields DrawingControl::ReadFields() const {
    const TRUParameters& p = *m_form.RUParameters;
    StartFields f;
    f.optimization = Bytes(p.ComboBox2->currentText());
    f.iterations = Bytes(p.edIter->text());
    f.colors = Bytes(p.ComboBox1->currentText());
    f.realPart = Bytes(p.edRPoc->text());
    f.imagPart = Bytes(p.edIPoC->text());
    f.magnitude = Bytes(p.edMagnit->text());
    f.width = Bytes(p.edWidth->text());
    f.height = Bytes(p.edHeight->text());
    f.bailout = Bytes(p.edBailout->text());
    f.priority = Bytes(p.ComboBox3->currentText());
    f.aspect = Bytes(p.edAspectR->text());
    return f;
}

void DrawingControl::WriteBackClamps(const StartFields& f) {
    TRUParameters& p = *m_form.RUParameters;
    TRUParameters::SetFieldText(p.edIter, Text(f.iterations));
    TRUParameters::SetFieldText(p.edWidth, Text(f.width));
    TRUParameters::SetFieldText(p.edHeight, Text(f.height));
    TRUParameters::SetFieldText(p.edBailout, Text(f.bailout));
}

void DrawingControl::StartDrawing() {
    const StartFields typed = ReadFields();
    const StartCheck check = CheckStartFields(typed);
    WriteBackClamps(check.fields);

    // The colour table comes right after the Iterations field, before the centre is read, so
    // its messages come before those of the later fields. A failed start throws it away.
    ColorTable table;
    if (check.maxIter) {
        try {
            table = BuildColorTable(check.fields.colors, *check.maxIter);
        } catch (const std::bad_alloc&) {
            m_form.dialogs().Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                                     QStringLiteral("Not enough memory"), Dialogs::Buttons::Ok);
            return;
        }
        if (!table.schemeKnown)
            m_form.dialogs().Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                                     Text(std::string(kUnknownSchemeMessage)),
                                     Dialogs::Buttons::Ok);
    }
    if (check.error) {
        if (check.error->kind == StartError::Kind::Field)
            m_form.dialogs().Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                                     Text(check.error->message), Dialogs::Buttons::Ok);
        else
            m_form.dialogs().ReportError(Text(check.error->message));
        return;
    }
    const StartValues& values = *check.values;

    ApplyStart(check.fields, values);

    ActiveDrawing drawing;
    drawing.setup = MakeDrawingSetup(check.fields, values, std::move(table.entries));
    drawing.picture = Picture(values.view.ImageWidth, values.view.ImageHeight);

    const double lastRefresh = Clock();
    m_form.Crono->setText(QStringLiteral("0.00.00"));
    m_startTime = Clock();

    Host host(*this, drawing);
    m_active = &drawing;
    // The drawing lives on this stack frame: nothing may point at it once the frame is gone.
    struct Release {
        ActiveDrawing*& active;
        ~Release() { active = nullptr; }
    } release{m_active};
    m_stats = {};
    m_overhead = 0.0;
    QElapsedTimer whole;
    whole.start();
    RunPasses(m_engine, drawing.setup, drawing.picture, host, lastRefresh, &m_stats);
    m_drawingSeconds = static_cast<double>(whole.nsecsElapsed()) * 1e-9;
}

void DrawingControl::ApplyStart(const StartFields& f, const StartValues& values) {
    FractalRecord& r = m_form.Record;
    r.Optimization.Assign(f.optimization);
    r.Iteractions.Assign(f.iterations);
    r.Colors.Assign(f.colors);
    r.RealPart.Assign(f.realPart);
    r.ImaginaryPart.Assign(f.imagPart);
    r.Magnitudo.Assign(f.magnitude);
    m_form.SetImageSize(values.view.ImageWidth, values.view.ImageHeight);
    r.Width.Assign(f.width);
    r.Height.Assign(f.height);
    r.Bailout.Assign(f.bailout);
    r.Priority.Assign(f.priority);
    m_form.RefreshInterval = values.refreshInterval;
    r.AspectRatio.Assign(f.aspect);
    r.ImageFile.Assign("None");

    TRUParameters& p = *m_form.RUParameters;
    p.SetInfo({Text(f.realPart), Text(f.imagPart), Text(f.magnitude), Text(f.iterations),
               Text(f.optimization), Text(f.colors), Text(f.width), Text(f.height), Text(f.aspect),
               Text(f.bailout)});
    p.EnableRestore();
    if (m_form.AutoHide1->isChecked()) {
        m_form.RUParameters->hide();
        m_form.Toolbox->hide();
    }

    m_form.NameCounter = static_cast<std::int16_t>((m_form.NameCounter + 1) % 100);
    const int n = m_form.NameCounter;
    r.DefaultName.Assign((n < 10 ? "Orvik0" : "Orvik") + std::to_string(n));
    r.Creator.Assign("Zentrova 1.00");
    m_form.SetRenderState(std::uint8_t(RenderState::OnCourse));
    SetStartCaptions();
    m_progressTotal = ProgressTotal(values.view.ImageWidth);
    m_form.gauge1->SetPercentShaded(0);
    m_view = values.view;
    m_geometry = values.geometry;
}

void DrawingControl::SetStartCaptions() {
    m_form.Toolbox->BitBtn1->setText(QStringLiteral("&Stop"));
    m_form.Toolbox->BitBtn2->setEnabled(true);
    m_form.Start1->setText(QStringLiteral("&Stop"));
}

void DrawingControl::RenderRefresh(std::int16_t progress) {
    if (!m_form.Panel1->isHidden()) {
        m_form.Crono->setText(ElapsedText(Clock() - m_startTime));
        // With no drawing started yet there is nothing to count: a finish shows it complete.
        const long long percent =
            m_progressTotal > 0 ? RoundEven(Real(progress) / Real(m_progressTotal) * 100.0L) : 100;
        m_form.gauge1->SetPercentShaded(
            static_cast<std::int16_t>(std::clamp(percent, -1LL, 101LL)));
        m_form.gauge1->update();
    }
    if (m_active && !m_active->ended) {
        // Two images take turns: the one the picture control showed until now is free again
        // once it shows the new one, so no refresh allocates a picture's worth of memory.
        std::swap(m_form.Bitmap, m_spareImage);
        CopyPictureToImage(m_active->picture, m_form.Bitmap);
    }
    m_form.Image1->SetPicture(m_form.Bitmap);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A drawing stopped during the wait returns even if the code reads "Paused" again by then.
    while (m_form.Record.State == std::uint8_t(RenderState::Paused) && !m_closing &&
           !(m_active && m_active->stopRequested))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The colour table lives in the drawing that painted with it and goes with its frame.
void DrawingControl::RenderFinish() {
    m_form.SetRenderState(std::uint8_t(RenderState::Done));
    m_form.Toolbox->BitBtn1->setText(QStringLiteral("&Start"));
    m_form.Toolbox->BitBtn2->setEnabled(false);
    if (m_form.AutoHide1->isChecked()) {
        m_form.RUParameters->show();
        m_form.RUParameters->raise();
        m_form.Toolbox->show();
        m_form.Toolbox->raise();
    }
    m_form.Start1->setText(QStringLiteral("&Start"));
    m_form.Record.Crono.Assign(Bytes(m_form.Crono->text()));
    RenderRefresh(m_progressTotal);
    if (m_form.Pause1->text() != QStringLiteral("&Pause")) {
        m_form.Pause1->setText(QStringLiteral("&Pause"));
        m_form.Toolbox->BitBtn2->setText(QStringLiteral("Pause"));
    }
}

void DrawingControl::Pause1Click() {
    if (m_form.Record.State != std::uint8_t(RenderState::Paused)) {
        m_form.Pause1->setText(QStringLiteral("&Continue"));
        m_form.Toolbox->BitBtn2->setText(QStringLiteral("Continue"));
        m_form.SetRenderState(std::uint8_t(RenderState::Paused));
    } else {
        m_form.Pause1->setText(QStringLiteral("&Pause"));
        m_form.Toolbox->BitBtn2->setText(QStringLiteral("Pause"));
        m_form.SetRenderState(std::uint8_t(RenderState::OnCourse));
    }
}

void DrawingControl::TestSpeed1Click() {
    const auto answer = m_form.dialogs().Message(
        Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
        QStringLiteral("Test will take about 9\""), Dialogs::Buttons::OkCancel);
    if (answer != Dialogs::Button::Ok)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A drawing suspended under the test keeps its own limits: the test uses constants of its own.
    const SpeedTestResult result = RunSpeedTest([this] { return Clock(); });
    QApplication::restoreOverrideCursor();
    m_form.dialogs().Message(Dialogs::MessageKind::Information, QStringLiteral("Information"),
                             QStringLiteral("Iteractions for second:%1").arg(result.rate),
                             Dialogs::Buttons::Ok);
}

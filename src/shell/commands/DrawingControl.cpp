#include "shell/commands/DrawingControl.h"

#include "colors/color_table.h"
#include "model/real.h"
#include "render/auto_limit.h"
#include "render/deep_start.h"
#include "render/speed_test.h"
#include "shell/commands/ColourControl.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingScreen.h"
#include "shell/commands/ElapsedText.h"
#include "shell/commands/StartFieldSource.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <utility>

using namespace zentrova;

namespace {

QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Sets a flag for the lifetime of the guard and puts back what it held.
class Raised {
public:
    explicit Raised(bool& flag) : m_flag(flag), m_previous(std::exchange(flag, true)) {}
    ~Raised() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

// Adds the time of its own lifetime to a total, in seconds.
class Timed {
public:
    explicit Timed(double& total) : m_total(total) { m_timer.start(); }
    ~Timed() { m_total += static_cast<double>(m_timer.nsecsElapsed()) * 1e-9; }

private:
    double& m_total;
    QElapsedTimer m_timer;
};

// Per cent of the reference orbit computed, 0 to 100.
int ReferencePercent(std::int32_t done, std::int32_t limit) {
    if (limit <= 0)
        return 100;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(done) * 100 / limit, 0, 100));
}

} // namespace

// A drawing's private state: everything it paints with and the picture it paints into.
struct DrawingControl::ActiveDrawing {
    DrawingSetup setup;
    Picture picture;
    bool stopRequested = false; // its passes return at their next stop test
    bool finishing = false;     // its passes are complete and its finish is running
    bool ended = false;         // finished or stopped: the screen no longer shows its picture
    bool smooth = false;        // coloured by the gradient from its count plane
};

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
        m_control.m_screen.PumpEvents(false);
    }
    bool Stopped() override { return m_drawing.stopRequested || m_control.m_closing; }
    void Finish() override {
        const Timed timed(m_control.m_overhead);
        // A start handled during the finish's last refresh waits for it to end.
        const Raised ending(m_control.m_ending);
        m_drawing.finishing = true;
        m_control.RenderFinish();
        m_drawing.ended = true;
    }

private:
    DrawingControl& m_control;
    ActiveDrawing& m_drawing;
};

DrawingControl::DrawingControl(DrawingDocument document, StartFieldSource& fields,
                               DrawingScreen& screen, Dialogs& dialogs, KernelEngine& engine)
    : m_doc(document), m_fields(fields), m_screen(screen), m_dialogs(dialogs), m_engine(engine) {
    m_timer.start();
}

double DrawingControl::Clock() const {
    if (m_clock)
        return m_clock();
    // Hundredths of a second, like the clock the refresh interval was designed for.
    return static_cast<double>(m_timer.elapsed() / 10) / 8640000.0;
}

void DrawingControl::ShowNotice(const QString& text) {
    m_screen.ShowNotice(text);
}

void DrawingControl::SetView(const ViewParams& view, const ViewGeometry& geometry) {
    m_view = view;
    m_geometry = geometry;
}

StartFields DrawingControl::ShownFields() const {
    StartFields fields = FieldsOfRecord(m_doc.Record);
    // A text is taken whole only where the record holds exactly its first 255 bytes, so a
    // record replaced since (an open) keeps its own texts.
    const auto whole = [](std::string& stored, const std::string& full) {
        if (full.size() > ShortString::kCapacity &&
            stored == std::string_view(full).substr(0, ShortString::kCapacity))
            stored = full;
    };
    whole(fields.realPart, m_shownTexts.realPart);
    whole(fields.imagPart, m_shownTexts.imagPart);
    whole(fields.magnitude, m_shownTexts.magnitude);
    whole(fields.iterations, m_shownTexts.iterations);
    whole(fields.width, m_shownTexts.width);
    whole(fields.height, m_shownTexts.height);
    whole(fields.bailout, m_shownTexts.bailout);
    whole(fields.aspect, m_shownTexts.aspect);
    return fields;
}

void DrawingControl::KeepPixelsForNextStart(Picture picture, PixelRect kept,
                                            const ViewGeometry& geometry) {
    m_keptPixels = KeptPixels{std::move(picture), kept, geometry, std::nullopt};
}

const CountPlane* DrawingControl::FinishedCounts() const {
    return m_finishedSmooth && m_colours ? &m_colours->Plane() : nullptr;
}

bool DrawingControl::ShowCounts(const CountPlane& counts) {
    if (!m_colours)
        return false;
    m_finishedSmooth = false; // the counts kept for the screen are no drawing's now
    m_colours->BeginDrawingFrom(counts);
    return true;
}

void DrawingControl::KeepCountsForNextStart(const QImage& shown, int dx, int dy) {
    if (m_keptPixels && m_colours && m_colours->ShowsCounts(shown) &&
        m_colours->Plane().Width() == m_keptPixels->picture.Width() &&
        m_colours->Plane().Height() == m_keptPixels->picture.Height())
        m_keptPixels->plane = ShiftedPlane(m_colours->Plane(), dx, dy);
}

std::optional<DrawingControl::KeptPixels> DrawingControl::Fitting(std::optional<KeptPixels> kept,
                                                                  const DrawingSetup& setup) {
    // The kept pixels show the new view's points only when its pixels have the same size.
    // Kept counts go with smooth colours only, and smooth colours need them; kept slopes go
    // with a drawing that computes slopes.
    if (!kept || kept->plane.has_value() != setup.continuousCounts ||
        (kept->plane && kept->plane->HasSlopes() != setup.slopes) ||
        kept->picture.Width() != setup.width || kept->picture.Height() != setup.height ||
        kept->geometry.StepRe != setup.geometry.StepRe ||
        kept->geometry.StepIm != setup.geometry.StepIm)
        return std::nullopt;
    return kept;
}

void DrawingControl::SetRenderState(RenderState state) {
    const auto code = static_cast<std::uint8_t>(state);
    m_doc.Record.State = code;
    m_screen.ShowRenderState(code);
}

void DrawingControl::Warn(const std::string& text) {
    m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"), Text(text),
                      Dialogs::Buttons::Ok);
}

bool DrawingControl::RunningByState() const {
    const std::uint8_t state = m_doc.Record.State;
    return state == std::uint8_t(RenderState::OnCourse) ||
           state == std::uint8_t(RenderState::Paused);
}

bool DrawingControl::DrawingLive() const {
    return m_active && !m_active->stopRequested && !m_active->finishing && !m_active->ended;
}

void DrawingControl::Stop() {
    // The finish's last refresh runs events: a start handled there waits for the stop to end.
    const Raised ending(m_ending);
    ActiveDrawing* drawing = m_active;
    if (drawing)
        drawing->stopRequested = true;
    RenderFinish();
    if (drawing)
        drawing->ended = true;
    SetRenderState(RenderState::Stopped);
}

bool DrawingControl::StopIfRunning() {
    if (!RunningByState() && !DrawingLive())
        return false;
    Stop();
    // A start asked for during the stop comes after the command that stopped.
    if (m_startPending && !m_active && !m_ending)
        m_screen.Post([this] { RunPendingStarts(); });
    return true;
}

void DrawingControl::Start1Click() {
    if (RunningByState()) {
        Stop();
        RunPendingStarts();
        return;
    }
    // A drawing whose State code was changed under it (a save sets "Saved") is still running:
    // it gives way to the new one.
    if (DrawingLive())
        Stop();
    if (m_active || m_ending) {
        // The passes of a stopped drawing are still on the stack, or a stop or finish is
        // running events: start once they have returned.
        m_startPending = true;
        return;
    }
    m_startPending = false;
    StartDrawing();
    RunPendingStarts();
}

void DrawingControl::RunPendingStarts() {
    // With passes on the stack or a stop or finish running events, the frame below runs them.
    while (m_startPending && !m_active && !m_ending && !m_closing) {
        m_startPending = false;
        StartDrawing();
    }
}

void DrawingControl::StartDrawing() {
    std::optional<KeptPixels> offered = std::exchange(m_keptPixels, std::nullopt);
    const StartOptions options{m_deepZoom};
    StartFields startFields = m_fields.ReadStartFields();
    m_chosenLimit.reset();
    if (m_colours && m_colours->AutoIterations() && !ChooseLimit(startFields, options))
        return;
    const StartCheck check = CheckStartFields(startFields, options);
    m_fields.WriteClamps(check.fields);

    // The colour table comes right after the Iterations field, before the centre is read, so
    // its messages come before those of the later fields. A failed start throws it away.
    ColorTable table;
    if (check.maxIter) {
        std::optional<ColorTable> built = BuildTable(check.fields.colors, *check.maxIter);
        if (!built)
            return;
        table = std::move(*built);
        if (!table.schemeKnown)
            Warn(std::string(kUnknownSchemeMessage));
    }
    if (check.error) {
        if (check.error->kind == StartError::Kind::Field)
            Warn(check.error->message);
        else
            m_dialogs.ReportError(Text(check.error->message));
        return;
    }
    const StartValues& values = *check.values;

    ApplyStart(check.fields, values);

    ActiveDrawing drawing;
    drawing.setup = MakeDrawingSetup(check.fields, values, std::move(table.entries));
    if (m_julia)
        drawing.setup.kind = FractalKind::Julia(m_julia->re, m_julia->im);
    // Smooth colours: the passes keep each pixel's continuous count, which the screen shows
    // through the gradient; the guessing keeps only cells inside the set. A pan keeps the
    // pixels with their counts, moved with the picture.
    const bool smooth = m_colours && m_colours->Smooth();
    drawing.setup.continuousCounts = smooth;
    // Boundary shading and relief need each point's slope, computed only while one is on.
    drawing.setup.slopes = smooth && m_colours->WantsSlopes();
    std::optional<KeptPixels> kept = Fitting(std::move(offered), drawing.setup);
    drawing.picture =
        kept ? std::move(kept->picture) : Picture(values.view.ImageWidth, values.view.ImageHeight);
    m_lastDrewStrips = kept.has_value();

    m_screen.SetCronoText(QStringLiteral("0.00.00"));
    m_startTime = Clock();

    m_active = &drawing;
    // The drawing lives on this stack frame: nothing may point at it once the frame is gone.
    struct Release {
        ActiveDrawing*& active;
        ~Release() { active = nullptr; }
    } release{m_active};
    m_stats = {};
    m_overhead = 0.0;
    m_prepareSeconds = 0.0;
    m_deepInfo = {};
    QElapsedTimer whole;
    whole.start();
    if (DrawsDeep(values, options)) {
        deep::DeepViewParams params = DeepParamsOf(check.fields, values);
        if (m_julia) {
            // The seed as its texts give it: a deep Julia view keeps every digit.
            params.julia = true;
            params.seedReText = m_julia->realText;
            params.seedImText = m_julia->imagText;
        }
        if (!PrepareDeepView(drawing, params))
            return;
    } else if (!options.deepZoom && TooDeepForStandard(values) && !m_deepNoticeShown) {
        m_deepNoticeShown = true;
        m_screen.ShowNotice(Text(std::string(kDeepZoomNotice)));
    }

    CountPlane* plane = nullptr;
    if (smooth) {
        drawing.smooth = true;
        plane = kept ? &m_colours->BeginDrawingFrom(std::move(*kept->plane))
                     : &m_colours->BeginDrawing(drawing.setup.width, drawing.setup.height,
                                                drawing.setup.slopes);
    }

    const double lastRefresh = Clock();
    Host host(*this, drawing);
    DrawingEnd end = DrawingEnd::Stopped;
    if (kept) {
        // The kept pixels are on the screen at once (with smooth colours, coloured from their
        // counts as the drawing began); only the strips are computed.
        if (!smooth)
            m_screen.ShowPicture(&drawing.picture);
        drawing.picture.ForgetPainted();
        end = RunStripPasses(m_engine, drawing.setup, drawing.picture, kept->kept, host,
                             lastRefresh, &m_stats, plane);
    } else {
        end =
            RunPasses(m_engine, drawing.setup, drawing.picture, host, lastRefresh, &m_stats, plane);
    }
    m_drawingSeconds = static_cast<double>(whole.nsecsElapsed()) * 1e-9;
    m_finishedSmooth =
        end == DrawingEnd::Finished && !drawing.stopRequested && !m_closing && drawing.smooth;
    if (end == DrawingEnd::Finished && !drawing.stopRequested && !m_closing && m_onFinished)
        m_onFinished(drawing.smooth ? m_colours->Shown() : drawing.picture);
}

std::optional<ColorTable> DrawingControl::BuildTable(const std::string& scheme,
                                                     std::int32_t maxIter) {
    // Tables up to the standard limits take milliseconds; longer ones (Deep Zoom's long counts,
    // hundreds of megabytes at the highest limits) are built on a worker thread while the window
    // keeps running events.
    constexpr std::int32_t kBuiltAside = 1000000;
    struct Work {
        ColorTable table;
        bool outOfMemory = false;
        std::atomic<bool> done{false};
    };
    const auto build = [scheme, maxIter](Work& work) {
        try {
            work.table = BuildColorTable(scheme, maxIter);
        } catch (const std::bad_alloc&) {
            work.outOfMemory = true;
        }
        work.done.store(true, std::memory_order_release);
    };
    auto work = std::make_shared<Work>();
    if (maxIter <= kBuiltAside) {
        build(*work);
    } else {
        // A start asked for meanwhile waits for this one.
        const Raised ending(m_ending);
        std::thread worker([work, build] { build(*work); });
        do {
            m_screen.PumpEvents(false);
            if (!work->done.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (!work->done.load(std::memory_order_acquire) && !m_closing);
        if (m_closing) {
            // The window is going: the table is not waited for; the worker owns its share.
            worker.detach();
            return std::nullopt;
        }
        worker.join();
    }
    if (work->outOfMemory) {
        Warn("Not enough memory");
        return std::nullopt;
    }
    return std::move(work->table);
}

bool DrawingControl::ChooseLimit(StartFields& fields, StartOptions options) {
    const StartCheck check = CheckStartFields(fields, options);
    if (!check.values)
        return true; // the start's own checks report the field
    // A Julia set's probes count the Julia set, Deep Zoom's with the seed's texts.
    const FractalKind kind =
        m_julia ? FractalKind::Julia(m_julia->re, m_julia->im) : FractalKind::Mandelbrot();
    const SeedTexts seedTexts =
        m_julia ? SeedTexts{m_julia->realText, m_julia->imagText} : SeedTexts{};
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    StartLimit chosen;
    {
        // A start asked for meanwhile waits for this one; the window keeps running events.
        const Raised ending(m_ending);
        std::jthread worker([&] {
            chosen = ChooseStartLimit(m_engine, check.fields, *check.values, options, &cancel, kind,
                                      seedTexts);
            done.store(true, std::memory_order_release);
        });
        struct CancelOnExit {
            std::atomic<bool>& cancel;
            ~CancelOnExit() { cancel = true; }
        } cancelOnExit{cancel};
        while (!done.load(std::memory_order_acquire)) {
            if (m_closing) {
                cancel = true;
                break;
            }
            m_screen.PumpEvents(false);
            if (!done.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (m_closing || chosen.cancelled)
        return false;
    if (!chosen.error.empty()) {
        Warn(chosen.error);
        return false;
    }
    m_chosenLimit = chosen.choice.limit;
    fields = check.fields;
    fields.iterations = std::to_string(chosen.choice.limit);
    return true;
}

bool DrawingControl::PrepareDeepView(ActiveDrawing& drawing, const deep::DeepViewParams& params) {
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::atomic<std::int32_t> referenceDone{0};
    deep::DeepPrepared prepared;
    QElapsedTimer timer;
    timer.start();
    int shownPercent = -1;
    {
        std::jthread worker([&] {
            prepared = deep::DeepView::Prepare(params, &cancel, &referenceDone);
            done.store(true, std::memory_order_release);
        });
        // The worker is joined when this block ends, also when an event handler throws.
        struct CancelOnExit {
            std::atomic<bool>& cancel;
            ~CancelOnExit() { cancel = true; }
        } cancelOnExit{cancel};
        while (!done.load(std::memory_order_acquire)) {
            if (drawing.stopRequested || m_closing) {
                cancel = true;
                break;
            }
            if (m_screen.StatusBarShown()) {
                m_screen.SetCronoText(ElapsedText(Clock() - m_startTime));
                // The reference orbit's share of the iteration limit, in the gauge.
                const int percent = ReferencePercent(referenceDone.load(), params.maxIter);
                if (percent != shownPercent)
                    m_screen.ShowReferenceProgress(shownPercent = percent);
            }
            m_screen.PumpEvents(false);
            if (!done.load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    m_prepareSeconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    if (shownPercent >= 0)
        m_screen.ShowReferenceProgress(-1);
    if (drawing.stopRequested || m_closing)
        return false; // the stop has ended the drawing
    if (!prepared.view) {
        const std::string message = DeepPrepareMessage(prepared);
        Stop();
        if (!message.empty())
            Warn(message);
        return false;
    }
    m_deepInfo = prepared.view->Info();
    drawing.setup.deep = prepared.view;
    return true;
}

void DrawingControl::ApplyStart(const StartFields& f, const StartValues& values) {
    FractalRecord& r = m_doc.Record;
    r.Optimization.Assign(f.optimization);
    r.Iteractions.Assign(f.iterations);
    r.Colors.Assign(f.colors);
    r.RealPart.Assign(f.realPart);
    r.ImaginaryPart.Assign(f.imagPart);
    r.Magnitudo.Assign(f.magnitude);
    m_screen.SetImageSize(values.view.ImageWidth, values.view.ImageHeight);
    r.Width.Assign(f.width);
    r.Height.Assign(f.height);
    r.Bailout.Assign(f.bailout);
    r.Priority.Assign(f.priority);
    m_doc.RefreshInterval = values.refreshInterval;
    r.AspectRatio.Assign(f.aspect);
    r.ImageFile.Assign("None");
    m_shownTexts = f;

    m_fields.ShowStarted(f);
    m_fields.HideForDrawing();

    m_doc.NameCounter = static_cast<std::int16_t>((m_doc.NameCounter + 1) % 100);
    const int n = m_doc.NameCounter;
    r.DefaultName.Assign((n < 10 ? "Orvik0" : "Orvik") + std::to_string(n));
    r.Creator.Assign("Zentrova 1.00");
    SetRenderState(RenderState::OnCourse);
    m_screen.ShowRunning(true);
    m_progressTotal = ProgressTotal(values.view.ImageWidth);
    m_screen.SetGauge(0);
    m_view = values.view;
    m_geometry = values.geometry;
}

void DrawingControl::RenderRefresh(std::int16_t progress) {
    if (m_screen.StatusBarShown()) {
        m_screen.SetCronoText(ElapsedText(Clock() - m_startTime));
        // With no drawing started yet there is nothing to count: a finish shows it complete.
        const long long percent =
            m_progressTotal > 0 ? RoundEven(Real(progress) / Real(m_progressTotal) * 100.0L) : 100;
        m_screen.SetGauge(static_cast<std::int16_t>(std::clamp(percent, -1LL, 101LL)));
    }
    if (m_active && !m_active->ended) {
        if (m_active->smooth)
            m_colours->ShowDrawing(m_active->picture);
        else
            m_screen.ShowPicture(&m_active->picture);
        m_active->picture.ForgetPainted(); // the screen has them now
    } else {
        m_screen.ShowPicture(nullptr);
    }
    m_screen.PumpEvents(false);
    // A drawing stopped during the wait returns even if the code reads "Paused" again by then.
    while (m_doc.Record.State == std::uint8_t(RenderState::Paused) && !m_closing &&
           !(m_active && m_active->stopRequested))
        m_screen.PumpEvents(true);
}

// The colour table lives in the drawing that painted with it and goes with its frame.
void DrawingControl::RenderFinish() {
    SetRenderState(RenderState::Done);
    m_screen.ShowRunning(false);
    m_fields.ShowAfterDrawing();
    m_doc.Record.Crono.Assign(m_screen.CronoText().toUtf8().toStdString());
    RenderRefresh(m_progressTotal);
    if (!m_screen.PauseCaptionShown())
        m_screen.ShowPaused(false);
}

void DrawingControl::Pause1Click() {
    if (m_doc.Record.State != std::uint8_t(RenderState::Paused)) {
        m_screen.ShowPaused(true);
        SetRenderState(RenderState::Paused);
    } else {
        m_screen.ShowPaused(false);
        SetRenderState(RenderState::OnCourse);
    }
}

void DrawingControl::TestSpeed1Click() {
    const auto answer =
        m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                          QStringLiteral("Test will take about 9\""), Dialogs::Buttons::OkCancel);
    if (answer != Dialogs::Button::Ok)
        return;
    m_screen.ShowBusy(true);
    m_screen.PumpEvents(false);
    // A drawing suspended under the test keeps its own limits: the test uses constants of its own.
    const SpeedTestResult result = RunSpeedTest([this] { return Clock(); });
    m_screen.ShowBusy(false);
    m_dialogs.Message(Dialogs::MessageKind::Information, QStringLiteral("Information"),
                      QStringLiteral("Iteractions for second:%1").arg(result.rate),
                      Dialogs::Buttons::Ok);
}

#pragma once
// Starting, refreshing, pausing, stopping and finishing a drawing, and the speed test: the
// main window's drawing commands on top of the core's passes. They read the start fields from
// a StartFieldSource and show everything through a DrawingScreen, so no window is known here.

#include "colors/color_table.h"
#include "files/julia_keys.h"
#include "model/fractal_record.h"
#include "model/render_state.h"
#include "model/view_geometry.h"
#include "render/pan_strips.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <QElapsedTimer>
#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>

class ColourControl;
class Dialogs;
class DrawingScreen;
class StartFieldSource;
namespace zentrova {
class KernelEngine;
}

// The program's data a start writes: the parameter record (its State code included), the
// counter of the default names and the refresh interval of the last start.
struct DrawingDocument {
    zentrova::FractalRecord& Record;
    std::int16_t& NameCounter;
    double& RefreshInterval;
};

class DrawingControl {
public:
    // The drawings take their texts from fields, show themselves on screen, ask through
    // dialogs and compute their points on engine.
    DrawingControl(DrawingDocument document, StartFieldSource& fields, DrawingScreen& screen,
                   Dialogs& dialogs, zentrova::KernelEngine& engine);

    // Start while idle; stop while a drawing runs or is paused (State "On Course" or "Paused").
    // A start never runs nested inside another drawing's frame: one asked for while the passes
    // of another drawing are still on the stack, or while a stop or a finish is running events,
    // runs once they have returned (a drawing still running is stopped first).
    void Start1Click();
    // Toggles between paused and running by the State code alone.
    void Pause1Click();
    // Measures the kernel's iterations per second for 8.64 s and reports them.
    void TestSpeed1Click();

    // Deep Zoom: the starts that follow take iteration limits up to 1,000,000 and draw views
    // too deep for doubles by perturbation. Off by default.
    void SetDeepZoom(bool on) { m_deepZoom = on; }
    bool DeepZoom() const { return m_deepZoom; }
    // A note over the window that does not wait for an answer.
    void ShowNotice(const QString& text);
    // Fractal > Julia Set: the starts that follow draw the Julia set of `seed`, or the
    // Mandelbrot set with none. With Deep Zoom on, a Julia view too deep for doubles is drawn
    // by perturbation with the seed's texts.
    void SetJulia(std::optional<zentrova::JuliaSeed> seed) { m_julia = std::move(seed); }
    const std::optional<zentrova::JuliaSeed>& Julia() const { return m_julia; }
    // Smooth colours and Automatic Iterations, as `colours` says at each start (none: both off).
    void SetColours(ColourControl* colours) { m_colours = colours; }
    // The iteration limit the last start chose with Automatic Iterations (none: it did not).
    const std::optional<std::int32_t>& LastChosenLimit() const { return m_chosenLimit; }
    // Seconds the last Deep Zoom drawing spent preparing its view (0 for a standard drawing),
    // and how it was prepared.
    double LastPrepareSeconds() const { return m_prepareSeconds; }
    const zentrova::deep::DeepViewInfo& LastDeepInfo() const { return m_deepInfo; }

    // The stop path: when a drawing runs or is paused, by the State code or by passes still
    // drawing whatever the code says, finish it and set "Stopped"; true then. A start asked for
    // meanwhile runs after the caller's handler has returned.
    bool StopIfRunning();
    // Shows elapsed time, progress and the picture, runs pending events, waits while paused.
    void RenderRefresh(std::int16_t progress);
    // Returns the interface to the idle state, with a last refresh.
    void RenderFinish();
    // The program is ending: any drawing returns at its next stop test, a pause ends.
    void RequestClose() { m_closing = true; }

    // Runs after a drawing's passes ran to the end (neither stopped nor closing), with the
    // finished picture; the screen shows it and View() and Geometry() are its own.
    void SetFinishedListener(std::function<void(const zentrova::Picture&)> listener) {
        m_onFinished = std::move(listener);
    }

    // The continuous counts of the last drawing that finished, when it had smooth colours and
    // they are still the ones kept for the screen; else null.
    const zentrova::CountPlane* FinishedCounts() const;
    // Shows a picture of continuous counts through the current colouring, to be recoloured by
    // the next change of it as a drawing's are. False, showing nothing, without smooth colours'
    // control.
    bool ShowCounts(const zentrova::CountPlane& counts);

    // The next start keeps the pixels of `picture` inside `kept` and computes only the others,
    // when it draws a picture of the same size with `geometry`'s steps (a pan of the picture on
    // the screen); any other start draws in full. Every start forgets it.
    void KeepPixelsForNextStart(zentrova::Picture picture, zentrova::PixelRect kept,
                                const zentrova::ViewGeometry& geometry);
    // With smooth colours: when `shown` is the coloured picture of the counts kept for the
    // screen, the kept pixels take those counts moved by (dx, dy) too, so that the next start
    // with smooth colours keeps them; without them such a start draws in full, and so does a
    // start without smooth colours from kept counts.
    void KeepCountsForNextStart(const QImage& shown, int dx, int dy);
    // Pixels the last drawing computed itself: all of them, or those outside the kept rectangle.
    bool LastDrewStrips() const { return m_lastDrewStrips; }

    // True while passes are on the stack.
    bool PassesRunning() const { return m_active != nullptr; }

    // The numeric copies and the geometry of the picture on the screen (last start or open).
    const zentrova::ViewParams& View() const { return m_view; }
    const zentrova::ViewGeometry& Geometry() const { return m_geometry; }
    void SetView(const zentrova::ViewParams& view, const zentrova::ViewGeometry& geometry);

    // The texts of the view on the screen: the record's, with each text the record had to cut
    // (a centre longer than 255 characters) taken whole from the texts it was started or shown
    // with. The zoom tools, Save Location and the history read the view from here.
    zentrova::StartFields ShownFields() const;
    // The texts of a view shown again without a start (Back, Forward): they replace those of
    // the last start as the source of the record's cut texts.
    void SetShownTexts(const zentrova::StartFields& fields) { m_shownTexts = fields; }

    // Time in days with hundredths of a second resolution, never going backwards.
    double Clock() const;
    // Replaces the clock (tests use a scripted one).
    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

    // Kernel calls and iterations of the last drawing that ran.
    const zentrova::DrawingStats& LastStats() const { return m_stats; }
    // Seconds the last drawing took in all, and of those the seconds spent refreshing the
    // screen and running events (a pause included).
    double LastDrawingSeconds() const { return m_drawingSeconds; }
    double LastOverheadSeconds() const { return m_overhead; }

private:
    struct ActiveDrawing;
    class Host;

    // Runs the starts asked for, one after the other, unless a frame below still draws or ends
    // a drawing (that frame runs them when it returns).
    void RunPendingStarts();
    // Runs one drawing from the start fields; returns when it ends or stops.
    void StartDrawing();
    // State "On Course" or "Paused".
    bool RunningByState() const;
    // Passes on the stack that have been neither stopped nor finished, nor are finishing.
    bool DrawingLive() const;
    // Finish, the running passes told to return, then "Stopped".
    void Stop();
    void SetRenderState(zentrova::RenderState state);
    void ApplyStart(const zentrova::StartFields& fields, const zentrova::StartValues& values);
    void Warn(const std::string& text);
    // Prepares the drawing's Deep Zoom view on a thread of its own while the window keeps
    // running events; a stop cancels it. False when the drawing ends here (stopped or failed).
    bool PrepareDeepView(ActiveDrawing& drawing, const zentrova::deep::DeepViewParams& params);
    // Automatic Iterations: chooses the limit of the fields' view and writes it into
    // fields.iterations. Fields the start refuses are left to its checks. False when the start
    // ends here (closing, or a Deep Zoom preparation that failed, with its message).
    bool ChooseLimit(zentrova::StartFields& fields, zentrova::StartOptions options);
    // The colour table of a start, or nothing when memory ran out (said) or the window closed.
    std::optional<zentrova::ColorTable> BuildTable(const std::string& scheme, std::int32_t maxIter);

    // The pixels a pan keeps, for the next start.
    struct KeptPixels {
        zentrova::Picture picture;
        zentrova::PixelRect kept;
        zentrova::ViewGeometry geometry;
        std::optional<zentrova::CountPlane> plane; // the kept pixels' counts, with smooth colours
    };
    // The kept pixels when they fit the drawing `setup` describes, else none.
    static std::optional<KeptPixels> Fitting(std::optional<KeptPixels> offered,
                                             const zentrova::DrawingSetup& setup);

    DrawingDocument m_doc;
    std::optional<KeptPixels> m_keptPixels;
    bool m_lastDrewStrips = false;
    bool m_finishedSmooth = false; // the last drawing finished with smooth colours
    StartFieldSource& m_fields;
    DrawingScreen& m_screen;
    Dialogs& m_dialogs;
    zentrova::KernelEngine& m_engine;
    zentrova::ViewParams m_view;
    zentrova::ViewGeometry m_geometry;
    zentrova::StartFields m_shownTexts; // the whole texts of the last start or view shown
    std::int16_t m_progressTotal = 0;
    double m_startTime = 0.0;
    ActiveDrawing* m_active = nullptr;
    bool m_startPending = false;
    bool m_ending = false; // a stop or a finish is running its last refresh
    bool m_closing = false;
    bool m_deepZoom = false;
    std::optional<zentrova::JuliaSeed> m_julia;
    ColourControl* m_colours = nullptr;
    std::optional<std::int32_t> m_chosenLimit;
    bool m_deepNoticeShown = false; // the notice about a view too deep for doubles, once a run
    double m_prepareSeconds = 0.0;
    zentrova::deep::DeepViewInfo m_deepInfo;
    zentrova::DrawingStats m_stats;
    double m_drawingSeconds = 0.0;
    double m_overhead = 0.0;
    QElapsedTimer m_timer;
    std::function<double()> m_clock;
    std::function<void(const zentrova::Picture&)> m_onFinished;
};

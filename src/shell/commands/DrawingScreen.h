#pragma once
// What the drawing commands tell the screen: the State panel, the picture, the status bar, the
// captions of the drawing commands, and the event pump a drawing yields to.

#include "render/picture.h"

#include <QString>

#include <cstdint>
#include <functional>

class DrawingScreen {
public:
    virtual ~DrawingScreen() = default;

    // The State panel shows the text of a code that the record already holds.
    virtual void ShowRenderState(std::uint8_t code) = 0;
    // The picture becomes width x height pixels, all white, and is shown.
    virtual void SetImageSize(std::int16_t width, std::int16_t height) = 0;
    // Shows a snapshot of `picture`; null shows the picture the screen holds once more. The
    // screen may copy only the columns the picture reports painted since the last snapshot,
    // so the caller has it forget them afterwards.
    virtual void ShowPicture(const zentrova::Picture* picture) = 0;

    // The status bar is visible: the elapsed time and the gauge are updated only then.
    virtual bool StatusBarShown() const = 0;
    // The elapsed-time text of the Crono panel.
    virtual QString CronoText() const = 0;
    virtual void SetCronoText(const QString& text) = 0;
    // The gauge's percentage (the gauge clamps it to 0..100) and a repaint.
    virtual void SetGauge(std::int16_t percent) = 0;

    // Start and Stop: "&Stop" with the pause button enabled while a drawing runs, else
    // "&Start" with the pause button disabled.
    virtual void ShowRunning(bool running) = 0;
    // Pause and Continue: "&Continue"/"Continue" while paused, else "&Pause"/"Pause".
    virtual void ShowPaused(bool paused) = 0;
    // The Pause command reads "&Pause".
    virtual bool PauseCaptionShown() const = 0;
    // The wait pointer over every window while the speed test runs.
    virtual void ShowBusy(bool busy) = 0;
    // Tells the user something without waiting for an answer: the drawing goes on.
    virtual void ShowNotice(const QString& text) = 0;

    // The progress of a Deep Zoom reference orbit in the gauge, 0 to 100 per cent, with words
    // that say what is being computed; -1 gives the gauge back to the drawing's percentage.
    // Screens that show no such progress ignore it.
    virtual void ShowReferenceProgress(int /*percent*/) {}

    // Runs the pending window events once; with `wait`, first waits until there is one.
    virtual void PumpEvents(bool wait) = 0;
    // Runs `command` from the event loop after the handler now running has returned.
    virtual void Post(std::function<void()> command) = 0;
};

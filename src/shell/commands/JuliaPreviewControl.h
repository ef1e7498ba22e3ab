#pragma once
// View > Julia Preview: while the pointer moves over a Mandelbrot picture, the preview window
// shows the Julia set of the point under it. Moves that come faster than frames are drawn
// make one frame, of the latest point.

#include "shell/commands/CommandViews.h"

#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

class DrawingControl;
class JuliaPreviewView;

class JuliaPreviewControl {
public:
    // The preview's picture is this many pixels a side.
    static constexpr int kSize = 200;

    JuliaPreviewControl(const CommandViews& views, DrawingControl& drawing,
                        JuliaPreviewView& preview);

    // Draws the Julia set of (re, im) (imaginary part up) into the preview at once.
    void ShowSeed(double re, double im);
    // Seconds the last frame took to draw.
    double LastFrameSeconds() const { return m_lastSeconds; }

private:
    void PointerAt(int x, int y);

    MainDocument m_doc;
    DrawingControl& m_drawing;
    JuliaPreviewView& m_preview;
    zentrova::KernelEngine& m_engine;
    QTimer m_timer;
    double m_re = 0.0;
    double m_im = 0.0;
    double m_lastSeconds = 0.0;
    // The colour table of the last frame, kept while scheme and limit stay.
    std::string m_scheme;
    std::int16_t m_maxIter = 0;
    std::vector<std::uint32_t> m_colors;
};

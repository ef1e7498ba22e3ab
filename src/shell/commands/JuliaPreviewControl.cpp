/*
 * Turns pointer moves over a Mandelbrot picture into Julia previews. Each move stores the point
 * under the pointer and restarts a single-shot timer with no delay. Moves handled before the timer
 * fires therefore give one ShowSeed call, with the latest point. ShowSeed draws kSize pixels a
 * side with the document's colours, limit and bailout. It reuses the colour table while the scheme
 * and the limit stay the same.
 */
#include "shell/commands/JuliaPreviewControl.h"

#include "colors/color_table.h"
#include "model/number_text.h"
#include "model/render_state.h"
#include "render/julia_preview.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/JuliaPreviewView.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace zentrova;

JuliaPreviewControl::JuliaPreviewControl(const CommandViews& views, DrawingControl& drawing,
                                         JuliaPreviewView& preview)
    : m_doc(views.document), m_drawing(drawing), m_preview(preview), m_engine(views.engine) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    // The lambda reads m_re and m_im when the timer fires, not when it was started, so the frame
    // is of the last point stored.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { ShowSeed(m_re, m_im); });
    TImage* image = &views.picture.Image();
    QObject::connect(image, &TImage::MouseMove, image,
                     [this](Qt::KeyboardModifiers, int x, int y) { PointerAt(x, y); });
}

void JuliaPreviewControl::PointerAt(int x, int y) {
    // Over a Mandelbrot picture only: a Julia set's points are no seeds.
    if (!m_preview.PreviewShown() || m_drawing.Julia() ||
        m_doc.Record.State == std::uint8_t(RenderState::None) || !m_drawing.Geometry().IsFinite())
        return;
    m_re = PixelToRe(m_drawing.Geometry(), x);
    m_im = PixelToIm(m_drawing.Geometry(), y);
    // Restarting a running single-shot timer only moves its firing, so a burst of moves still
    // yields one frame.
    m_timer.start();
}

void JuliaPreviewControl::ShowSeed(double re, double im) {
    QElapsedTimer timer;
    timer.start();
    // The limit and colours of the view on the screen, the limit at most the preview's own.
    const std::string scheme = m_doc.Record.Colors.Str();
    const std::optional<int> limit = ParseInteger(m_doc.Record.Iteractions.Str());
    // A missing or unreadable limit counts as 100, and the result is clamped between 20 and
    // kJuliaPreviewMaxIter. For example, a limit of "10" gives 20.
    const auto maxIter =
        static_cast<std::int16_t>(std::clamp<int>(limit.value_or(100), 20, kJuliaPreviewMaxIter));
    // The table is rebuilt only on the first frame, or when the scheme text or the clamped limit
    // has changed.
    if (m_colors.empty() || scheme != m_scheme || maxIter != m_maxIter) {
        m_colors = BuildColorTable(scheme, maxIter).entries;
        m_scheme = scheme;
        m_maxIter = maxIter;
    }
    const RealParse bailout = ParseReal(m_doc.Record.Bailout.Str());
    const DrawingSetup setup = JuliaPreviewSetup(
        re, im, kSize, maxIter, bailout.ok() ? std::max(bailout.value, 1.0) : 4.0, m_colors);
    QImage image;
    CopyPictureToImage(DrawJuliaPreview(m_engine, setup), image);
    // The time counts any colour table rebuild, but not the caption or showing the picture.
    m_lastSeconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    // The caption gives each part to 8 significant digits.
    m_preview.ShowPreview(image, QStringLiteral("%1, %2").arg(re, 0, 'g', 8).arg(im, 0, 'g', 8));
}

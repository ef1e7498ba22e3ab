/*
 * Moves and zooms the view by rewriting the centre and magnitude start fields and starting a new
 * drawing. Drags, arrow keys and the + and - keys end in Pan or ZoomAboutCentre. Under Deep Zoom
 * these work from the full-precision shown texts, otherwise from the double geometry. They warn
 * and stop when the result cannot be drawn, and otherwise go through Draw. Before drawing, Pan
 * hands the drawing control the shifted finished picture and its counts, so that only the
 * uncovered strips need computing.
 */
#include "shell/commands/PanControl.h"

#include "deep/deep_text.h"
#include "model/real.h"
#include "model/render_state.h"
#include "navigation/deep_zoom_texts.h"
#include "navigation/pan.h"
#include "navigation/zoom.h"
#include "render/pan_strips.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/commands/ZoomControl.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"

#include <QPainter>
#include <QShortcut>

#include <cmath>

using namespace zentrova;

namespace {

// The texts a start reads besides the centre and the magnitude are those the picture on the
// screen was drawn with: its kept pixels then fit the new drawing.
bool SameDrawing(const StartFields& a, const StartFields& b) {
    // Centre and magnitude are left out, since they are what a pan changes. Any other difference,
    // such as a new iteration limit typed in, would make the kept pixels wrong.
    return a.iterations == b.iterations && a.colors == b.colors && a.width == b.width &&
           a.height == b.height && a.bailout == b.bailout && a.aspect == b.aspect;
}

} // namespace

PanControl::PanControl(const CommandViews& views, DrawingControl& drawing, const ZoomControl& zoom)
    : m_doc(views.document), m_params(views.parameters), m_picture(views.picture),
      m_dialogs(views.dialogs), m_drawing(drawing), m_zoom(zoom) {
    TImage* image = &m_picture.Image();
    QObject::connect(image, &TImage::MouseDown, image,
                     [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                         MouseDown(button, shift, x, y);
                     });
    QObject::connect(image, &TImage::MouseMove, image,
                     [this](Qt::KeyboardModifiers, int x, int y) { MouseMove(x, y); });
    QObject::connect(
        image, &TImage::MouseUp, image,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { MouseUp(x, y); });

    const std::pair<QKeySequence, void (PanControl::*)()> keys[] = {
        {QKeySequence(Qt::Key_Left), &PanControl::PanLeft},
        {QKeySequence(Qt::Key_Right), &PanControl::PanRight},
        {QKeySequence(Qt::Key_Up), &PanControl::PanUp},
        {QKeySequence(Qt::Key_Down), &PanControl::PanDown},
    };
    QWidget* window = &m_picture.Window();
    // Each shortcut is kept in m_keys so it stays alive with this control. The window context lets
    // it fire while the main window is active.
    const auto addKey = [&](const QKeySequence& key, std::function<void()> command) {
        auto shortcut = std::make_unique<QShortcut>(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut.get(), &QShortcut::activated, window, std::move(command));
        m_keys.push_back(std::move(shortcut));
    };
    for (const auto& [key, handler] : keys)
        addKey(key, [this, handler = handler] { (this->*handler)(); });
    // "+" with or without Shift (on many keyboards it shares the "=" key) and on the keypad.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
                                    QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)})
        addKey(key, [this] { ZoomAboutCentre(1); });
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)})
        addKey(key, [this] { ZoomAboutCentre(-1); });
}

PanControl::~PanControl() = default;

bool PanControl::HasView() const {
    // A state of None means nothing is drawn, and a geometry that is not finite maps no pixel to a
    // point. A zero width would make the arrow steps zero.
    return m_doc.Record.State != std::uint8_t(RenderState::None) &&
           m_drawing.Geometry().IsFinite() && m_drawing.View().ImageWidth > 0;
}

void PanControl::Warn(const char* text) {
    m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                      QString::fromLatin1(text), Dialogs::Buttons::Ok);
}

void PanControl::PanLeft() {
    // The division is integer division: a 640-pixel-wide picture pans by 160 pixels, and one under
    // 4 pixels wide gives 0, which Pan ignores.
    Pan(-m_drawing.View().ImageWidth / 4, 0);
}
void PanControl::PanRight() {
    Pan(m_drawing.View().ImageWidth / 4, 0);
}
void PanControl::PanUp() {
    Pan(0, -m_drawing.View().ImageHeight / 4);
}
void PanControl::PanDown() {
    Pan(0, m_drawing.View().ImageHeight / 4);
}

void PanControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    // With a zoom tool chosen every button is that tool's, as before.
    if (m_zoom.Tool() != ZoomTool::None || !HasView())
        return;
    const bool middle = button == Qt::MiddleButton;
    const bool shiftLeft = button == Qt::LeftButton && (shift & Qt::ShiftModifier);
    if (!middle && !shiftLeft)
        return;
    m_dragging = true;
    m_pressed = QPoint(x, y);
    // Every move redraws from this picture as it was at the press, not from an already shifted
    // one.
    m_before = m_picture.Picture();
}

void PanControl::MouseMove(int x, int y) {
    if (!m_dragging)
        return;
    // The picture follows the pointer; what comes into view is white until it is drawn.
    QImage moved(m_before.size(), QImage::Format_RGB32);
    moved.fill(Qt::white);
    {
        QPainter painter(&moved);
        // The old picture is offset by the pointer's travel. A move 30 right and 10 down leaves a
        // white strip on the left and at the top.
        painter.drawImage(QPoint(x, y) - m_pressed, m_before);
    }
    m_picture.ShowImage(moved);
}

void PanControl::MouseUp(int x, int y) {
    if (!m_dragging)
        return;
    m_dragging = false;
    const QPoint moved = QPoint(x, y) - m_pressed;
    // A click without movement puts back the unshifted picture and starts nothing.
    if (moved.isNull()) {
        m_picture.ShowImage(m_before);
    } else {
        // The picture moved with the pointer, so the view moves the other way. Dragging 30 pixels
        // right gives Pan(-30, 0).
        Pan(-moved.x(), -moved.y());
        // A pan refused leaves the picture where it was.
        if (m_panRefused)
            m_picture.ShowImage(m_before);
    }
    // Emptying it makes later key pans take their pixels from the screen.
    m_before = QImage();
}

void PanControl::Pan(int dx, int dy) {
    // This is set first so that every early return counts as refused, which MouseUp reads.
    m_panRefused = true;
    if (!HasView() || (dx == 0 && dy == 0))
        return;
    const ViewParams& view = m_drawing.View();
    const ViewGeometry geometry = m_drawing.Geometry();
    std::string re;
    std::string im;
    std::string magnitude = m_doc.Record.Magnitudo.Str();
    if (m_drawing.DeepZoom()) {
        // The new centre from the centre and magnitude texts whole, in full precision, also
        // where the record holds them cut.
        const StartFields shown = m_drawing.ShownFields();
        const deep::DeepCentreTexts texts =
            DeepPanCentre({shown.realPart, shown.imagPart, shown.magnitude, view}, dx, dy);
        // A centre text longer than a location holds gets its own message; any other failure
        // counts as beyond range.
        if (texts.error == deep::DeepTextError::TooLong) {
            Warn(kDeepZoomTooLongLocationMessage);
            return;
        }
        if (!texts.ok()) {
            Warn(kZoomBeyondRangeMessage);
            return;
        }
        re = texts.realText;
        im = texts.imagText;
        // The magnitude comes from the shown fields because the record may hold it cut.
        magnitude = shown.magnitude;
        // The new texts are checked together with every other field, as a Deep Zoom start would
        // read them.
        if (!DeepDrawable(re, im, magnitude)) {
            Warn(kZoomBeyondRangeMessage);
            return;
        }
    } else {
        const CentreTexts texts = PanCentreTexts(view, geometry, dx, dy);
        re = texts.realPart;
        im = texts.imagPart;
        if (!ZoomTextsDrawable(re, im, magnitude, view)) {
            Warn(kZoomBeyondRangeMessage);
            return;
        }
    }
    m_panRefused = false;
    // Only a finished picture of the view on the screen has pixels worth keeping.
    const std::uint8_t state = m_doc.Record.State;
    // Pixels of a picture still in its passes, or not Done or Saved, are not kept.
    const bool finished =
        (state == std::uint8_t(RenderState::Done) || state == std::uint8_t(RenderState::Saved)) &&
        !m_drawing.PassesRunning();
    const QImage& shown = m_before.isNull() ? m_picture.Picture() : m_before;
    // During a drag, m_before is the unshifted picture, while keys use the screen. Both the size
    // and the other fields must match, or the new drawing computes every pixel.
    if (finished && shown.size() == QSize(view.ImageWidth, view.ImageHeight) &&
        SameDrawing(m_params.ReadStartFields(), m_drawing.ShownFields())) {
        // The old picture is shifted by (dx, dy), and KeptRect is the part of the new frame it
        // still covers.
        m_drawing.KeepPixelsForNextStart(ShiftedPicture(PictureOfImage(shown), dx, dy),
                                         KeptRect(view.ImageWidth, view.ImageHeight, dx, dy),
                                         geometry);
        m_drawing.KeepCountsForNextStart(shown, dx, dy);
    }
    Draw(re, im, magnitude);
}

void PanControl::ZoomAboutCentre(int notches) {
    if (!HasView())
        return;
    const ViewParams& view = m_drawing.View();
    std::string magnitude =
        ZoomText(static_cast<double>(std::ldexp(Real(view.MagnitudeValue), notches)));
    // The centre stays exactly as its texts give it, whole.
    const StartFields shown = m_drawing.ShownFields();
    const std::string re = shown.realPart;
    const std::string im = shown.imagPart;
    if (m_drawing.DeepZoom()) {
        // Beyond a double's range the magnitude text itself is scaled.
        magnitude = DeepZoomMagnitude(shown.magnitude, magnitude, std::ldexp(1.0, notches));
        if (magnitude.empty() || !DeepDrawable(re, im, magnitude)) {
            Warn(kZoomBeyondRangeMessage);
            return;
        }
    } else if (!ZoomTextsDrawable(re, im, magnitude, view)) {
        Warn(kZoomBeyondRangeMessage);
        return;
    }
    Draw(re, im, magnitude);
}

bool PanControl::DeepDrawable(const std::string& re, const std::string& im,
                              const std::string& magnitude) const {
    // Only the centre and magnitude are replaced; the other fields are taken as they now read.
    StartFields fields = m_params.ReadStartFields();
    fields.realPart = re;
    fields.imagPart = im;
    fields.magnitude = magnitude;
    return DeepZoomDrawable(fields);
}

void PanControl::Draw(const std::string& re, const std::string& im, const std::string& magnitude) {
    StartFields fields = m_params.ReadStartFields();
    fields.realPart = re;
    fields.imagPart = im;
    fields.magnitude = magnitude;
    // The fields are written before the stop and the start, so Start1Click reads the new centre
    // and magnitude.
    m_params.SetStartFields(fields);
    // A drawing in progress gives way to the moved one.
    m_drawing.StopIfRunning();
    m_drawing.Start1Click();
}

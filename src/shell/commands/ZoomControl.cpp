/*
 * Drives the three zoom tools through a press, a drag and a release. Choosing a tool sets its
 * cursor. The press writes the clicked point into the Parameters window's centre fields and stores
 * the pixel as the anchor in the shared document. Moves draw a rubber band from that anchor. The
 * release computes the new magnitude (and, for the window tool, the band's centre), writes the
 * texts only when a start would accept them, and starts a drawing. Each release puts the tool away
 * and resets the anchor to -1, so every zoom needs its tool chosen again. With Deep Zoom on, the
 * centre and magnitude texts are computed from the shown texts in full precision rather than from
 * the double geometry.
 */
#include "shell/commands/ZoomControl.h"

#include "deep/deep_text.h"
#include "model/number_text.h"
#include "model/render_state.h"
#include "navigation/deep_zoom_texts.h"
#include "navigation/sci_text.h"
#include "resources/Cursors.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureControls.h"

#include <cstdlib>

using namespace zentrova;

namespace {} // namespace

// The picture and the band are the connections' context objects. Button and modifier arguments are
// dropped.
ZoomControl::ZoomControl(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_picture(views.picture),
      m_dialogs(views.dialogs), m_drawing(drawing) {
    TImage* image = &m_picture.Image();
    TShape* band = &m_picture.Band();
    QObject::connect(
        image, &TImage::MouseDown, image,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    QObject::connect(image, &TImage::MouseMove, image,
                     [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    QObject::connect(
        image, &TImage::MouseUp, image,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseUp(x, y); });
    QObject::connect(band, &TShape::MouseMove, band,
                     [this](Qt::KeyboardModifiers, int, int) { Shape1MouseMove(); });
}

// Reads all fields and writes them all back, so only the two centre texts change.
void ZoomControl::WriteCentre(const std::string& re, const std::string& im) {
    StartFields fields = m_params.ReadStartFields();
    fields.realPart = re;
    fields.imagPart = im;
    m_params.SetStartFields(fields);
}

void ZoomControl::WriteMagnitude(const std::string& text) {
    StartFields fields = m_params.ReadStartFields();
    fields.magnitude = text;
    m_params.SetStartFields(fields);
}

void ZoomControl::Warn(const char* text) {
    m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                      QString::fromLatin1(text), Dialogs::Buttons::Ok);
}

void ZoomControl::WarnBeyondRange() {
    Warn(kZoomBeyondRangeMessage);
}

bool ZoomControl::DeepCentre(int x, int y, const std::string& magnitudeText, std::string& re,
                             std::string& im) {
    // The centre texts whole, also where the record holds them cut.
    const StartFields shown = m_drawing.ShownFields();
    const deep::DeepCentreTexts texts =
        DeepZoomCentre({shown.realPart, shown.imagPart, shown.magnitude, m_drawing.View()}, x, y,
                       magnitudeText, false);
    // A text too long to write gets its own message. Any other failure gets the range warning. re
    // and im are assigned only on success.
    if (texts.error == deep::DeepTextError::TooLong) {
        Warn(kDeepZoomTooLongLocationMessage);
        return false;
    }
    if (!texts.ok()) {
        WarnBeyondRange();
        return false;
    }
    re = texts.realText;
    im = texts.imagText;
    return true;
}

std::string ZoomControl::DeepMagnitude(const std::string& standard, double factor) const {
    return DeepZoomMagnitude(m_drawing.ShownFields().magnitude, standard, factor);
}

void ZoomControl::ChooseTool(ZoomTool tool) {
    // Only this path refuses before anything is drawn; PutAway calls SetTool directly to clear the
    // tool.
    if (m_doc.Record.State == std::uint8_t(RenderState::None)) {
        Warn("You must draw a fractal before");
        return;
    }
    SetTool(tool);
}

void ZoomControl::SetTool(ZoomTool tool) {
    m_tool = tool;
    const QCursor cursor = CursorFor(static_cast<int>(tool));
    // The band gets the same pointer as the picture, so the pointer does not change as it crosses
    // the band.
    m_picture.Image().setCursor(cursor);
    m_picture.Band().setCursor(cursor);
}

void ZoomControl::PutAway() {
    SetTool(ZoomTool::None);
    // -1 marks "no press"; the move and release handlers test for it.
    m_doc.ZoomAnchorX = -1;
    m_doc.ZoomAnchorY = -1;
}

void ZoomControl::Image1MouseDown(int x, int y) {
    // A press with no tool chosen sets no anchor, so the following release does nothing.
    if (m_tool == ZoomTool::None)
        return;
    const ViewGeometry& g = m_drawing.Geometry();
    std::string re;
    std::string im;
    if (m_drawing.DeepZoom()) {
        // The pressed point with the digits of the view on the screen; the release writes it
        // again with those of the new view.
        if (!DeepCentre(x, y, m_drawing.ShownFields().magnitude, re, im))
            return;
    } else {
        re = PressRealText(g, x);
        if (re.size() > 1 && re[1] == '?') {
            Warn("The incredible Bug strikes again!");
            re = PressRealText(g, x);
        }
        im = PressImagText(g, y);
    }
    // A point no field can hold is never written: the press does not take.
    if (!ParseReal(re).ok() || !ParseReal(im).ok()) {
        WarnBeyondRange();
        return;
    }
    // The press point becomes the new centre at once. Zoom In and Zoom Out keep it, and the
    // release reads it back from the Parameters window.
    WriteCentre(re, im);
    m_doc.ZoomAnchorX = static_cast<std::int16_t>(x);
    m_doc.ZoomAnchorY = static_cast<std::int16_t>(y);
}

void ZoomControl::Image1MouseMove(int x, int y) {
    // Only In and Window draw a band, and only after an accepted press.
    if (m_doc.ZoomAnchorX == -1 || (m_tool != ZoomTool::In && m_tool != ZoomTool::Window))
        return;
    const QPoint image = m_picture.Image().pos();
    const int w = m_picture.Image().width();
    const int h = m_picture.Image().height();
    // The In band comes from the anchor and the vertical position alone; the Window band uses both
    // coordinates of the pointer.
    const Band band =
        m_tool == ZoomTool::In
            ? ZoomInBand(image.x(), image.y(), m_doc.ZoomAnchorX, m_doc.ZoomAnchorY, y, w, h)
            : ZoomWindowBand(image.x(), image.y(), m_doc.ZoomAnchorX, m_doc.ZoomAnchorY, x, y, w,
                             h);
    m_picture.Band().hide();
    m_picture.Band().setGeometry(band.left, band.top, band.width, band.height);
    m_picture.Band().show();
    // Raising keeps the band above the picture after it is shown again.
    m_picture.Band().raise();
}

void ZoomControl::Shape1MouseMove() {
    m_picture.Band().resize(0, 0);
}

void ZoomControl::Image1MouseUp(int /*x: the release column plays no part*/, int y) {
    // A press refused with a warning leaves the anchor at -1, so its release is ignored.
    if (m_doc.ZoomAnchorY == -1 || m_tool == ZoomTool::None)
        return;
    // Only the vertical drag counts: a press at y 100 and a release at y 160 give d = 60. d sets
    // the magnification for In and Window.
    const int d = std::abs(m_doc.ZoomAnchorY - y);
    const ViewGeometry& g = m_drawing.Geometry();
    const double magnitude = m_drawing.View().MagnitudeValue;
    // These are the centre texts the press wrote.
    const StartFields pressed = m_params.ReadStartFields();
    std::string re = pressed.realPart;
    std::string im = pressed.imagPart;
    const bool deep = m_drawing.DeepZoom();
    // The anchor is copied because PutAway resets it before writeCentre runs.
    const int anchorX = m_doc.ZoomAnchorX;
    const int anchorY = m_doc.ZoomAnchorY;
    // With Deep Zoom on, the pressed point's texts carry the digits the new view needs.
    auto writeCentre = [&](const std::string& magnitudeText) {
        if (!DeepCentre(anchorX, anchorY, magnitudeText, re, im))
            return false;
        WriteCentre(re, im);
        return true;
    };
    // The texts are written only when the start that follows will accept them; with Deep Zoom
    // on a start takes more.
    auto drawable = [this, deep](const std::string& r, const std::string& i, const std::string& m) {
        if (ZoomTextsDrawable(r, i, m, m_drawing.View()))
            return true;
        StartFields fields = m_params.ReadStartFields();
        fields.realPart = r;
        fields.imagPart = i;
        fields.magnitude = m;
        if (deep && DeepZoomDrawable(fields))
            return true;
        WarnBeyondRange();
        return false;
    };
    const int height = m_drawing.View().ImageHeight;
    auto writeMagnitude = [this](const std::string& text) { WriteMagnitude(text); };
    switch (m_tool) {
    case ZoomTool::In: {
        // The standard magnification comes from d, the vertical pixel step and the current
        // magnitude. With Deep Zoom on it is replaced by a text scaled by a factor from d and the
        // image height.
        std::string text = ZoomText(ZoomInMagnification(d, g.StepIm, magnitude));
        if (deep)
            text = DeepMagnitude(text, ZoomInFactor(d, height));
        // The tool is put away before any check, so a refused zoom still ends the tool.
        PutAway();
        m_picture.Band().hide();
        // With Deep Zoom on, the centre is rewritten with the digits the new magnitude needs; if
        // that fails, nothing starts.
        if (deep && !writeCentre(text))
            break;
        if (drawable(re, im, text)) {
            writeMagnitude(text);
            m_drawing.Start1Click();
        }
        break;
    }
    case ZoomTool::Out: {
        // Zoom Out ignores the drag, and its centre is the pressed point.
        std::string text = ZoomText(ZoomOutMagnification(magnitude));
        if (deep)
            text = DeepMagnitude(text, kZoomOutFactor);
        PutAway();
        if (deep && !writeCentre(text))
            break;
        if (drawable(re, im, text)) {
            writeMagnitude(text);
            m_drawing.Start1Click();
        }
        break;
    }
    case ZoomTool::Window: {
        // The band's geometry is read before it is hidden. It is in the parent's coordinates, so
        // the picture's position is subtracted below to get picture pixels.
        const QRect r = m_picture.Band().geometry();
        const Band band{r.x(), r.y(), r.width(), r.height()};
        const QPoint image = m_picture.Image().pos();
        PutAway();
        m_picture.Band().hide();
        // A drag of 0 or 1 pixels makes no window zoom, but the tool is still put away.
        if (d > 1) {
            std::string text = ZoomText(ZoomWindowMagnification(d, g.StepIm));
            if (deep)
                text = DeepMagnitude(text, ZoomWindowFactor(d, height));
            std::string bandRe;
            std::string bandIm;
            if (deep) {
                // The band's centre pixel, by the same integer halving as the standard texts.
                if (!DeepCentre(band.width / 2 + band.left - image.x(),
                                band.height / 2 + band.top - image.y(), text, bandRe, bandIm))
                    break;
            } else {
                bandRe = BandCentreRealText(g, band, image.x());
                bandIm = BandCentreImagText(g, band, image.y());
            }
            if (drawable(bandRe, bandIm, text)) {
                writeMagnitude(text);
                // Both writes read the fields afresh, so writing the magnitude first does not lose
                // the centre.
                WriteCentre(bandRe, bandIm);
                m_drawing.Start1Click();
            }
        }
        break;
    }
    // Not reached, because the check at the top returns when no tool is chosen.
    case ZoomTool::None:
        break;
    }
}

#include "shell/commands/ZoomControl.h"

#include "deep/deep_text.h"
#include "model/number_text.h"
#include "model/render_state.h"
#include "navigation/sci_text.h"
#include "shell/commands/DrawingControl.h"
#include "resources/Cursors.h"
#include "shell/commands/Dialogs.h"
#include "shell/picture/PictureControls.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit4.h"

#include <QLineEdit>

#include <cstdlib>

using namespace zentrova;

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}
std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

ZoomControl::ZoomControl(TMainForm& form, DrawingControl& drawing)
    : m_form(form), m_drawing(drawing) {
    QObject::connect(
        form.Image1, &TImage::MouseDown, form.Image1,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(x, y); });
    QObject::connect(form.Image1, &TImage::MouseMove, form.Image1,
                     [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); });
    QObject::connect(
        form.Image1, &TImage::MouseUp, form.Image1,
        [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseUp(x, y); });
    QObject::connect(form.Shape1, &TShape::MouseMove, form.Shape1,
                     [this](Qt::KeyboardModifiers, int, int) { Shape1MouseMove(); });
}

void ZoomControl::Warn(const char* text) {
    m_form.dialogs().Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                             QString::fromLatin1(text), Dialogs::Buttons::Ok);
}

void ZoomControl::WarnBeyondRange() {
    Warn(kZoomBeyondRangeMessage);
}

bool ZoomControl::DeepCentre(int x, int y, const std::string& magnitudeText, std::string& re,
                             std::string& im) {
    const ViewParams& view = m_drawing.View();
    const deep::DeepCentreView centre =
        DeepCentreOf(m_form.Record.RealPart.Str(), m_form.Record.ImaginaryPart.Str(), view);
    const deep::DeepCentreTexts texts =
        deep::DeepPixelCentre(centre, x, y, ParseReal(magnitudeText).value);
    if (texts.error == deep::DeepTextError::TooLong) {
        Warn(kDeepZoomTooLongMessage);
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

void ZoomControl::ChooseTool(ZoomTool tool) {
    if (m_form.Record.State == std::uint8_t(RenderState::None)) {
        Warn("You must draw a fractal before");
        return;
    }
    SetTool(tool);
}

void ZoomControl::SetTool(ZoomTool tool) {
    m_tool = tool;
    const QCursor cursor = CursorFor(static_cast<int>(tool));
    m_form.Image1->setCursor(cursor);
    m_form.Shape1->setCursor(cursor);
}

void ZoomControl::PutAway() {
    SetTool(ZoomTool::None);
    m_form.ZoomAnchorX = -1;
    m_form.ZoomAnchorY = -1;
}

void ZoomControl::Image1MouseDown(int x, int y) {
    if (m_tool == ZoomTool::None)
        return;
    const ViewGeometry& g = m_drawing.Geometry();
    std::string re;
    std::string im;
    if (m_drawing.DeepZoom()) {
        // The pressed point with the digits of the view on the screen; the release writes it
        // again with those of the new view.
        if (!DeepCentre(x, y, m_form.Record.Magnitudo.Str(), re, im))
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
    TRUParameters& p = *m_form.RUParameters;
    TRUParameters::SetFieldText(p.edRPoc, Text(re));
    TRUParameters::SetFieldText(p.edIPoC, Text(im));
    m_form.ZoomAnchorX = static_cast<std::int16_t>(x);
    m_form.ZoomAnchorY = static_cast<std::int16_t>(y);
}

void ZoomControl::Image1MouseMove(int x, int y) {
    if (m_form.ZoomAnchorX == -1 || (m_tool != ZoomTool::In && m_tool != ZoomTool::Window))
        return;
    const QPoint image = m_form.Image1->pos();
    const int w = m_form.Image1->width();
    const int h = m_form.Image1->height();
    const Band band =
        m_tool == ZoomTool::In
            ? ZoomInBand(image.x(), image.y(), m_form.ZoomAnchorX, m_form.ZoomAnchorY, y, w, h)
            : ZoomWindowBand(image.x(), image.y(), m_form.ZoomAnchorX, m_form.ZoomAnchorY, x, y, w,
                             h);
    m_form.Shape1->hide();
    m_form.Shape1->setGeometry(band.left, band.top, band.width, band.height);
    m_form.Shape1->show();
    m_form.Shape1->raise();
}

void ZoomControl::Shape1MouseMove() {
    m_form.Shape1->resize(0, 0);
}

void ZoomControl::Image1MouseUp(int /*x: the release column plays no part*/, int y) {
    if (m_form.ZoomAnchorY == -1 || m_tool == ZoomTool::None)
        return;
    const int d = std::abs(m_form.ZoomAnchorY - y);
    const ViewGeometry& g = m_drawing.Geometry();
    const double magnitude = m_drawing.View().MagnitudeValue;
    TRUParameters& p = *m_form.RUParameters;
    std::string re = Bytes(p.edRPoc->text());
    std::string im = Bytes(p.edIPoC->text());
    const bool deep = m_drawing.DeepZoom();
    const int anchorX = m_form.ZoomAnchorX;
    const int anchorY = m_form.ZoomAnchorY;
    // With Deep Zoom on, the pressed point's texts carry the digits the new view needs.
    auto writeCentre = [&](const std::string& magnitudeText) {
        if (!DeepCentre(anchorX, anchorY, magnitudeText, re, im))
            return false;
        TRUParameters::SetFieldText(p.edRPoc, Text(re));
        TRUParameters::SetFieldText(p.edIPoC, Text(im));
        return true;
    };
    // The texts are written only when the start that follows will accept them.
    auto drawable = [this](const std::string& r, const std::string& i, const std::string& m) {
        if (ZoomTextsDrawable(r, i, m, m_drawing.View()))
            return true;
        WarnBeyondRange();
        return false;
    };
    auto writeMagnitude = [&p](const std::string& text) {
        TRUParameters::SetFieldText(p.edMagnit, Text(text));
    };
    switch (m_tool) {
    case ZoomTool::In: {
        const std::string text = ZoomText(ZoomInMagnification(d, g.StepIm, magnitude));
        PutAway();
        m_form.Shape1->hide();
        if (deep && !writeCentre(text))
            break;
        if (drawable(re, im, text)) {
            writeMagnitude(text);
            m_form.Start1Click();
        }
        break;
    }
    case ZoomTool::Out: {
        const std::string text = ZoomText(ZoomOutMagnification(magnitude));
        PutAway();
        if (deep && !writeCentre(text))
            break;
        if (drawable(re, im, text)) {
            writeMagnitude(text);
            m_form.Start1Click();
        }
        break;
    }
    case ZoomTool::Window: {
        const QRect r = m_form.Shape1->geometry();
        const Band band{r.x(), r.y(), r.width(), r.height()};
        const QPoint image = m_form.Image1->pos();
        PutAway();
        m_form.Shape1->hide();
        if (d > 1) {
            const std::string text = ZoomText(ZoomWindowMagnification(d, g.StepIm));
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
                TRUParameters::SetFieldText(p.edRPoc, Text(bandRe));
                TRUParameters::SetFieldText(p.edIPoC, Text(bandIm));
                m_form.Start1Click();
            }
        }
        break;
    }
    case ZoomTool::None:
        break;
    }
}

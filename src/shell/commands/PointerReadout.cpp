/*
 * Shows the complex point under the pointer in the status bar while it moves over the picture, and
 * clears the note when the pointer leaves. TextAt gives no text while nothing is drawn, while a
 * drawing runs or is paused, or while the geometry is not finite. Otherwise it works the point out
 * from the full-precision centre texts under Deep Zoom, or from the double geometry.
 */
#include "shell/commands/PointerReadout.h"

#include "deep/deep_text.h"
#include "model/render_state.h"
#include "navigation/pan.h"
#include "navigation/zoom.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureControls.h"

using namespace zentrova;

namespace {

QString Trimmed(const std::string& s) {
    // Spaces around the digits are dropped so the note starts at the number.
    return QString::fromLatin1(s.data(), qsizetype(s.size())).trimmed();
}

} // namespace

PointerReadout::PointerReadout(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_picture(views.picture), m_drawing(drawing) {
    TImage* image = &m_picture.Image();
    QObject::connect(image, &TImage::MouseMove, image, [this](Qt::KeyboardModifiers, int x, int y) {
        m_picture.ShowPointerNote(TextAt(x, y));
    });
    QObject::connect(image, &TImage::PointerLeft, image,
                     [this] { m_picture.ShowPointerNote(QString()); });
}

QString PointerReadout::TextAt(int x, int y) const {
    const std::uint8_t state = m_doc.Record.State;
    if (state == std::uint8_t(RenderState::None) || state == std::uint8_t(RenderState::OnCourse) ||
        state == std::uint8_t(RenderState::Paused) || !m_drawing.Geometry().IsFinite())
        return QString();
    QString re;
    QString im;
    if (m_drawing.DeepZoom()) {
        // From the centre texts in full precision, with the digits the view needs.
        const ViewParams& view = m_drawing.View();
        const zentrova::StartFields shown = m_drawing.ShownFields();
        const deep::DeepCentreTexts texts = deep::DeepPixelCentre(
            DeepCentreOf(shown.realPart, shown.imagPart, view), x, y, view.MagnitudeValue);
        // A point that cannot be worked out shows nothing rather than a partial value.
        if (!texts.ok())
            return QString();
        re = Trimmed(texts.realText);
        im = Trimmed(texts.imagText);
    } else {
        const CentreTexts texts = PointerTexts(m_drawing.Geometry(), x, y);
        re = Trimmed(texts.realPart);
        im = Trimmed(texts.imagPart);
    }
    // The result is two lines, for example "Re -0.75" above "Im 0.1".
    return QStringLiteral("Re ") + re + QStringLiteral("\nIm ") + im;
}

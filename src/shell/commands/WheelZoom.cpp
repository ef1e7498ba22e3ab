#include "shell/commands/WheelZoom.h"

#include "deep/deep_text.h"
#include "model/number_text.h"
#include "model/render_state.h"
#include "navigation/deep_zoom_texts.h"
#include "navigation/zoom.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureControls.h"

#include <cmath>

using namespace zentrova;

namespace {

constexpr int kNotch = 120; // eighths of a degree in one notch of a common wheel

} // namespace

WheelZoom::WheelZoom(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_dialogs(views.dialogs),
      m_drawing(drawing) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kGatherMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Zoom(); });
    TImage* image = &views.picture.Image();
    QObject::connect(image, &TImage::Wheel, image,
                     [this](int x, int y, int angleDelta) { Image1Wheel(x, y, angleDelta); });
}

void WheelZoom::Image1Wheel(int x, int y, int angleDelta) {
    // Before anything is drawn there is no view to zoom.
    if (m_doc.Record.State == std::uint8_t(RenderState::None))
        return;
    // Fine-grained wheels send parts of a notch: they add up to whole notches.
    m_angle += angleDelta;
    m_notches += m_angle / kNotch;
    m_angle %= kNotch;
    m_x = x;
    m_y = y;
    m_timer.start();
}

void WheelZoom::Zoom() {
    const int notches = m_notches;
    m_notches = 0;
    m_angle = 0;
    if (notches == 0 || !m_drawing.Geometry().IsFinite())
        return;
    ZoomTexts texts = WheelZoomTexts(m_drawing.View(), m_drawing.Geometry(), m_x, m_y, notches);
    const bool deep = m_drawing.DeepZoom();
    if (deep) {
        // The centre from the centre texts whole and in full precision, with the digits the new
        // view needs; beyond a double's range the magnitude is scaled as a text.
        const StartFields shown = m_drawing.ShownFields();
        texts.magnitude =
            DeepZoomMagnitude(shown.magnitude, texts.magnitude, std::ldexp(1.0, notches));
        const deep::DeepCentreTexts deepTexts =
            DeepZoomCentre({shown.realPart, shown.imagPart, shown.magnitude, m_drawing.View()}, m_x,
                           m_y, texts.magnitude, true);
        if (deepTexts.error == deep::DeepTextError::TooLong) {
            m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                              QString::fromLatin1(kDeepZoomTooLongLocationMessage),
                              Dialogs::Buttons::Ok);
            return;
        }
        // Texts that do not read fail the test below, with its warning.
        texts.realPart = deepTexts.ok() ? deepTexts.realText : std::string("?");
        texts.imagPart = deepTexts.ok() ? deepTexts.imagText : std::string("?");
    }
    StartFields fields = m_params.ReadStartFields();
    fields.realPart = texts.realPart;
    fields.imagPart = texts.imagPart;
    fields.magnitude = texts.magnitude;
    // Texts a start would refuse are never written; with Deep Zoom on a start takes more.
    if (!ZoomTextsDrawable(texts.realPart, texts.imagPart, texts.magnitude, m_drawing.View()) &&
        !(deep && DeepZoomDrawable(fields))) {
        m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                          QString::fromLatin1(kZoomBeyondRangeMessage), Dialogs::Buttons::Ok);
        return;
    }
    m_params.SetStartFields(fields);
    // A drawing in progress gives way to the zoomed one.
    m_drawing.StopIfRunning();
    m_drawing.Start1Click();
}

/*
 * Implements the Edit menu's clipboard commands for the view and the picture. Copy View builds a
 * Location from the texts of the drawn view, lets the add-extras callback extend it, and puts its
 * text on the clipboard. Paste View parses the clipboard text and hands the Location to
 * ShowLocation. ShowLocation checks it, lets the take-extras callback accept or refuse it, writes
 * it into the Parameters window and restarts the drawing. Every refusal ends in a warning, and the
 * fields are left unchanged.
 */
#include "shell/commands/ViewClipboard.h"

#include "files/location_fields.h"
#include "files/location_text.h"
#include "files/pasted_view.h"
#include "model/render_state.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"

#include <QClipboard>
#include <QGuiApplication>

#include <variant>

using namespace zentrova;

namespace {

// Converts with an explicit length, so a text with embedded null bytes is not cut short.
QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

ViewClipboard::ViewClipboard(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_picture(views.picture),
      m_dialogs(views.dialogs), m_drawing(drawing) {}

void ViewClipboard::Warn(const QString& text) {
    m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"), text,
                      Dialogs::Buttons::Ok);
}

bool ViewClipboard::HasPicture() {
    // Only the None state counts as nothing drawn; every other state lets the copy go ahead.
    if (m_doc.Record.State != std::uint8_t(RenderState::None))
        return true;
    Warn(QStringLiteral("You must draw a fractal before"));
    return false;
}

void ViewClipboard::CopyView1Click() {
    if (!HasPicture())
        return;
    // The view's texts whole, also those the record holds cut.
    auto made = LocationOfFields(m_drawing.ShownFields());
    // LocationOfFields yields either a Location or a message, and the message is shown as it
    // stands.
    if (const auto* problem = std::get_if<std::string>(&made)) {
        Warn(Text(*problem));
        return;
    }
    Location location = std::get<Location>(made);
    if (m_addExtras)
        m_addExtras(location);
    QGuiApplication::clipboard()->setText(Text(FormatLocationText(location)));
}

void ViewClipboard::PasteView1Click() {
    // The UTF-8 bytes stay alive in text while the parser reads them through the string_view.
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    auto pasted = ParsePastedView(std::string_view(text.constData(), std::size_t(text.size())));
    if (const auto* problem = std::get_if<std::string>(&pasted)) {
        Warn(Text(*problem));
        return;
    }
    ShowLocation(std::get<Location>(pasted));
}

bool ViewClipboard::ShowLocation(const Location& location) {
    // With Deep Zoom on the fields hold what a record cannot; off, such a view is refused.
    if (const std::string misfit = m_drawing.DeepZoom() ? std::string() : RecordMisfit(location);
        !misfit.empty()) {
        Warn(Text(misfit));
        return false;
    }
    // The extras are taken before any field is written, so a refused seed leaves the Parameters
    // window as it was.
    if (m_takeExtras) {
        if (const std::string problem = m_takeExtras(location); !problem.empty()) {
            Warn(Text(problem));
            return false;
        }
    }
    // The fields are written before the start, because a start reads its texts from the Parameters
    // window.
    m_params.SetStartFields(FieldsOfLocation(location, m_params.ReadStartFields()));
    // A drawing in progress gives way to the pasted view.
    m_drawing.StopIfRunning();
    m_drawing.Start1Click();
    return true;
}

void ViewClipboard::CopyPicture1Click() {
    if (!HasPicture())
        return;
    QGuiApplication::clipboard()->setImage(m_picture.Picture());
}

#include "shell/commands/LocationCommands.h"

#include "files/file_names.h"
#include "files/location_fields.h"
#include "files/location_keys.h"
#include "files/location_text.h"
#include "model/render_state.h"
#include "navigation/deep_zoom_texts.h"
#include "render/deep_start.h"
#include "render/start_checks.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"

#include <QFile>

#include <variant>

using namespace zentrova;

// Every centre the zoom tools write can be saved as a location.
static_assert(kMaxDeepZoomCentreLength == kMaxCentreTextLength);

namespace {

const QString kKfrFilter = QStringLiteral("Location Files (*.kfr)|*.kfr|Tutti i file|*.*");

std::string Bytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}
QString NameText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}
QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Whether Deep Zoom would draw the view of `fields`: beyond a double's range or the standard
// drawing's pixels, or beyond its 16000 iterations.
bool OnlyDeepZoomDraws(const StartFields& fields) {
    const StartOptions deep{true};
    const StartCheck check = CheckStartFields(fields, deep);
    return check.values && DrawsDeep(*check.values, deep);
}

} // namespace

bool IsLocationPath(const std::string& path) {
    return zentrova::EndsInExtension(path, ".kfr");
}

LocationCommands::LocationCommands(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_dialogs(views.dialogs),
      m_drawing(drawing) {}

void LocationCommands::Warn(const QString& text) {
    m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"), text,
                      Dialogs::Buttons::Ok);
}

void LocationCommands::OpenLocation1Click() {
    m_params.SetToolWindowsOnTop(false);
    const Dialogs::FileRequest request{QStringLiteral("Open a Location File"), kKfrFilter,
                                       QStringLiteral("kfr"), std::nullopt};
    const std::optional<QString> path = m_dialogs.OpenFile(request);
    if (!path) {
        m_params.SetToolWindowsOnTop(true);
        return;
    }
    OpenPath(Bytes(*path));
}

void LocationCommands::OpenPath(const std::string& path) {
    const auto read = ReadLocationFile(path);
    if (const auto* reason = std::get_if<std::string>(&read)) {
        // Nothing is changed by a file that is not a whole location.
        Warn(QStringLiteral("File %1 cannot be opened: %2").arg(NameText(path), Text(*reason)));
        m_params.SetToolWindowsOnTop(true);
        return;
    }
    const Location& location = std::get<Location>(read);
    if (m_takeExtras) {
        if (const std::string problem = m_takeExtras(location); !problem.empty()) {
            Warn(QStringLiteral("File %1 cannot be opened: %2").arg(NameText(path), Text(problem)));
            m_params.SetToolWindowsOnTop(true);
            return;
        }
    }
    // A drawing in progress ends before the fields change under it.
    m_drawing.StopIfRunning();
    const StartFields fields = FieldsOfLocation(location, m_params.ReadStartFields());
    // A location only Deep Zoom draws turns it on first, so that its long texts fit the fields
    // and its start draws it as it is meant, not as stripes or an error about its digits.
    if (!m_drawing.DeepZoom() && m_turnOnDeepZoom && OnlyDeepZoomDraws(fields)) {
        m_turnOnDeepZoom();
        m_drawing.ShowNotice(QString::fromLatin1(kDeepZoomTurnedOn));
    }
    m_params.SetStartFields(fields);
    m_params.SetToolWindowsOnTop(true);
    if (m_onFile)
        m_onFile(path);
    m_drawing.Start1Click();
}

void LocationCommands::SaveLocation1Click() {
    if (m_doc.Record.State == std::uint8_t(RenderState::None)) {
        m_dialogs.Message(Dialogs::MessageKind::Error, QStringLiteral("Error"),
                          QStringLiteral("You can't save if you have no image!"),
                          Dialogs::Buttons::Ok);
        return;
    }
    // The view on the screen with its texts whole, also those the record had to cut.
    const auto location = LocationOfFields(m_drawing.ShownFields());
    if (const auto* reason = std::get_if<std::string>(&location)) {
        m_dialogs.ReportError(
            QStringLiteral("This view cannot be written as a location: %1").arg(Text(*reason)));
        return;
    }
    m_params.SetToolWindowsOnTop(false);
    const Dialogs::FileRequest request{
        QStringLiteral("Save a Location File"), kKfrFilter, QStringLiteral("kfr"),
        (Text(m_doc.Record.DefaultName.Str()) + QStringLiteral(".kfr"))
            .left(Dialogs::kMaxFileName)};
    if (const std::optional<QString> path = m_dialogs.SaveFile(request)) {
        Location saved = std::get<Location>(location);
        if (m_addExtras)
            m_addExtras(saved);
        const std::string reason = WriteLocationFile(Bytes(*path), saved);
        if (!reason.empty())
            m_dialogs.ReportError(QStringLiteral("Cannot write %1: %2").arg(*path, Text(reason)));
        else if (m_onFile)
            m_onFile(Bytes(*path));
    }
    m_params.SetToolWindowsOnTop(true);
}

#include "shell/commands/CommandHub.h"

#include "files/location_text.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/FileCommands.h"
#include "shell/commands/FitPicture.h"
#include "shell/commands/HistoryControl.h"
#include "shell/commands/JuliaControl.h"
#include "shell/commands/JuliaPreviewControl.h"
#include "shell/commands/LocationCommands.h"
#include "shell/commands/PanControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/commands/PointerReadout.h"
#include "shell/commands/RecentFiles.h"
#include "shell/commands/ViewClipboard.h"
#include "shell/commands/WheelZoom.h"
#include "shell/commands/ZoomControl.h"
#include "shell/commands/ZoomVideoExport.h"

#include <QAction>
#include <QFile>

#include <variant>

CommandHub::CommandHub(const CommandViews& views) : m_views(views) {
    const MainDocument& doc = views.document;
    m_drawing = std::make_unique<DrawingControl>(
        DrawingDocument{doc.Record, doc.NameCounter, doc.RefreshInterval}, views.parameters,
        views.picture, views.dialogs, views.engine);
    m_zoom = std::make_unique<ZoomControl>(views, *m_drawing);
    m_files = std::make_unique<FileCommands>(views, *m_drawing);
    m_history = std::make_unique<HistoryControl>(views, *m_drawing);
    m_wheel = std::make_unique<WheelZoom>(views, *m_drawing);
    m_locations = std::make_unique<LocationCommands>(views, *m_drawing);
    m_pan = std::make_unique<PanControl>(views, *m_drawing, *m_zoom);
    m_clipboard = std::make_unique<ViewClipboard>(views, *m_drawing);
    m_pointer = std::make_unique<PointerReadout>(views, *m_drawing);
    m_julia = std::make_unique<JuliaControl>(views, *m_drawing);
    m_clipboard->SetExtras(
        [this](zentrova::Location& location) { m_julia->AddSeed(location); },
        [this](const zentrova::Location& location) { return m_julia->TakeSeed(location); });
    m_locations->SetExtras(
        [this](zentrova::Location& location) { m_julia->AddSeed(location); },
        [this](const zentrova::Location& location) { return m_julia->TakeSeed(location); });
    m_locations->SetFileListener([this](const std::string& path) {
        if (m_recent)
            m_recent->Note(path);
    });
    m_files->SetFileListener([this](const std::string& path, bool withPicture) {
        // A file opened with its picture is a view for Back and Forward.
        if (withPicture)
            m_history->AddShownView();
        if (m_recent)
            m_recent->Note(path);
    });
}

void CommandHub::AttachRecentFiles(QMenu& menu, const QStringList& paths,
                                   std::function<void(const QStringList&)> keep) {
    m_recent = std::make_unique<RecentFiles>(
        menu, m_views.picture.Window(), paths, std::move(keep),
        [this](const std::string& path) { OpenFile(path); },
        [this](const std::string& path) {
            auto read = zentrova::ReadLocationFile(path);
            if (const auto* problem = std::get_if<std::string>(&read)) {
                m_views.dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                                        QStringLiteral("File %1 cannot be opened: %2")
                                            .arg(QFile::decodeName(QByteArray::fromStdString(path)),
                                                 QString::fromStdString(*problem)),
                                        Dialogs::Buttons::Ok);
                return;
            }
            if (m_clipboard->ShowLocation(std::get<zentrova::Location>(read)))
                m_recent->Note(path);
        });
}

void CommandHub::JuliaSet1Click() {
    m_julia->JuliaSet1Click();
}

void CommandHub::AttachJuliaItem(QAction& item) {
    m_julia->SetCheckDisplay([&item](bool on) { item.setChecked(on); });
}

void CommandHub::AttachJuliaPreview(JuliaPreviewView& preview) {
    m_preview = std::make_unique<JuliaPreviewControl>(m_views, *m_drawing, preview);
}

void CommandHub::CopyView1Click() {
    m_clipboard->CopyView1Click();
}

void CommandHub::PasteView1Click() {
    m_clipboard->PasteView1Click();
}

void CommandHub::CopyPicture1Click() {
    m_clipboard->CopyPicture1Click();
}

CommandHub::~CommandHub() = default;

void CommandHub::Start1Click() {
    m_drawing->Start1Click();
}

void CommandHub::Pause1Click() {
    m_drawing->Pause1Click();
}

void CommandHub::ZoomIn1Click() {
    m_zoom->ZoomIn1Click();
}

void CommandHub::ZoomOut1Click() {
    m_zoom->ZoomOut1Click();
}

void CommandHub::ZoomWindow1Click() {
    m_zoom->ZoomWindow1Click();
}

void CommandHub::Back1Click() {
    m_history->Back1Click();
}

void CommandHub::Forward1Click() {
    m_history->Forward1Click();
}

void CommandHub::Open1Click() {
    m_files->Open1Click();
}

void CommandHub::Save1Click() {
    m_files->Save1Click();
}

void CommandHub::SaveImage1Click() {
    m_files->SaveImage1Click();
}

void CommandHub::ExportZoomVideo1Click() {
    ExportZoomVideo(m_views, *m_drawing);
}

void CommandHub::OpenLocation1Click() {
    m_locations->OpenLocation1Click();
}

void CommandHub::SaveLocation1Click() {
    m_locations->SaveLocation1Click();
}

void CommandHub::OpenFile(const QString& path) {
    OpenFile(QFile::encodeName(path).toStdString());
}

void CommandHub::OpenFile(const std::string& path) {
    if (IsLocationPath(path))
        m_locations->OpenPath(path);
    else
        m_files->OpenPath(path);
}

void CommandHub::TestSpeed1Click() {
    m_drawing->TestSpeed1Click();
}

void CommandHub::FitPicture1Click() {
    FitPictureToWindow(m_views, *m_drawing);
}

void CommandHub::SetDeepZoom(bool on) {
    m_drawing->SetDeepZoom(on);
    m_views.parameters.AllowLongTexts(on);
}

void CommandHub::RequestClose() {
    m_drawing->RequestClose();
}

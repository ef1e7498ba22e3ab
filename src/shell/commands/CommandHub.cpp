#include "shell/commands/CommandHub.h"

#include "shell/commands/DrawingControl.h"
#include "shell/commands/FileCommands.h"
#include "shell/commands/FitPicture.h"
#include "shell/commands/HistoryControl.h"
#include "shell/commands/LocationCommands.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/commands/WheelZoom.h"
#include "shell/commands/ZoomControl.h"
#include "shell/commands/ZoomVideoExport.h"

#include <QFile>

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

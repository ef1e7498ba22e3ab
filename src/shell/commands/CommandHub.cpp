/*
 * Builds the command objects, links them through callbacks and forwards each menu handler to the
 * object that owns that command. DrawingControl is built first because every later command object
 * is handed it; ColourControl joins it afterwards through SetColours. A colouring from the Colours
 * window, a palette file or an opened location reaches ColourControl and the colouring listener
 * through ShowNewColouring and ColouringChanged. ColouringOfView reads the two switches and the
 * colouring back out for locations being saved or copied. Every dialog opened for colours is
 * framed by lowering the tool windows and raising them again.
 */
#include "shell/commands/CommandHub.h"

#include "files/location_colouring.h"
#include "files/location_text.h"
#include "shell/commands/ColourControl.h"
#include "shell/commands/ColoursView.h"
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
    // Built before every other command object, since each of them takes *m_drawing in its
    // constructor.
    m_drawing = std::make_unique<DrawingControl>(
        DrawingDocument{doc.Record, doc.NameCounter, doc.RefreshInterval}, views.parameters,
        views.picture, views.dialogs, views.engine);
    m_zoom = std::make_unique<ZoomControl>(views, *m_drawing);
    m_files = std::make_unique<FileCommands>(views, *m_drawing);
    m_history = std::make_unique<HistoryControl>(views, *m_drawing);
    m_wheel = std::make_unique<WheelZoom>(views, *m_drawing);
    // Until SetColours runs on the next line, the drawing has no ColourControl and cannot draw
    // with smooth colours.
    m_colours = std::make_unique<ColourControl>(views.picture, views.dialogs);
    m_drawing->SetColours(m_colours.get());
    m_locations = std::make_unique<LocationCommands>(views, *m_drawing);
    m_pan = std::make_unique<PanControl>(views, *m_drawing, *m_zoom);
    m_clipboard = std::make_unique<ViewClipboard>(views, *m_drawing);
    m_pointer = std::make_unique<PointerReadout>(views, *m_drawing);
    m_julia = std::make_unique<JuliaControl>(views, *m_drawing);
    // The lambda reads m_julia only when it is called, so it relies on m_julia having been built
    // on the line above.
    m_history->SetJuliaRestorer(
        [this](std::optional<zentrova::JuliaSeed> seed) { m_julia->Restore(std::move(seed)); });
    // What a view carries beyond the record: the Julia seed and, when either colour switch is on,
    // the colouring. Reading checks every key before it changes anything.
    const auto addExtras = [this](zentrova::Location& location) {
        m_julia->AddSeed(location);
        // Colour keys are written only when a switch is on, so a location with both switches off
        // carries no colouring.
        if (const zentrova::ViewColouring colouring = ColouringOfView();
            colouring.smooth || colouring.autoIterations)
            zentrova::FillColouringKeys(colouring, location);
    };
    // A non-empty string is the problem handed back to the caller. The colouring is read into a
    // copy, and the copy is applied only after the seed has also been taken.
    const auto takeExtras = [this](const zentrova::Location& location) -> std::string {
        zentrova::ViewColouring colouring = ColouringOfView();
        if (std::string problem = zentrova::ReadColouringKeys(location, colouring);
            !problem.empty())
            return problem;
        if (std::string problem = m_julia->TakeSeed(location); !problem.empty())
            return problem;
        // Applied only when it differs from the current settings, so an unchanged view neither
        // recolours the screen nor tells the listeners.
        if (!(colouring == ColouringOfView()))
            ApplyViewColouring(colouring);
        return {};
    };
    m_clipboard->SetExtras(addExtras, takeExtras);
    m_locations->SetExtras(addExtras, takeExtras);
    m_locations->SetFileListener([this](const std::string& path) {
        // m_recent stays null until AttachRecentFiles has run, so files opened earlier are not
        // noted.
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
    // Each entry opens through this hub: parameter files through OpenFile, location files through
    // the location commands.
    m_recent = std::make_unique<RecentFiles>(
        menu, m_views.picture.Window(), paths, std::move(keep),
        [this](const std::string& path) { OpenFile(path); },
        // A location file opens as File > Open Location opens it.
        [this](const std::string& path) { m_locations->OpenPath(path); });
}

void CommandHub::JuliaSet1Click() {
    m_julia->JuliaSet1Click();
}

void CommandHub::SetDeepZoomSwitch(std::function<void()> turnOn) {
    m_locations->SetDeepZoomSwitch(std::move(turnOn));
}

void CommandHub::AttachJuliaItem(QAction& item) {
    // The check callback keeps a reference to `item`, so the action must outlive the Julia
    // control.
    m_julia->SetCheckDisplay([&item](bool on) { item.setChecked(on); });
}

void CommandHub::AttachJuliaPreview(JuliaPreviewView& preview) {
    // Preview() returns null until this has run.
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
    // With smooth colours the film is coloured as the picture on the screen.
    ExportZoomVideo(m_views, *m_drawing, m_colours->Smooth() ? &m_colours->Current() : nullptr);
}

void CommandHub::OpenLocation1Click() {
    m_locations->OpenLocation1Click();
}

void CommandHub::SaveLocation1Click() {
    m_locations->SaveLocation1Click();
}

void CommandHub::OpenFile(const QString& path) {
    // Converted to the file system's 8-bit encoding and handed to the std::string overload, so
    // both overloads share one dispatch.
    OpenFile(QFile::encodeName(path).toStdString());
}

void CommandHub::OpenFile(const std::string& path) {
    // The path alone decides whether it opens as a location file or as a parameter file.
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
    // Deep Zoom also lets the Parameters window accept long texts.
    m_views.parameters.AllowLongTexts(on);
}

void CommandHub::RequestClose() {
    m_drawing->RequestClose();
}

void CommandHub::SetSmoothColours(bool on) {
    m_colours->SetSmooth(on);
}

void CommandHub::SetAutoIterations(bool on) {
    m_colours->SetAutoIterations(on);
}

void CommandHub::SetColoursView(std::unique_ptr<ColoursView> view) {
    m_coloursView = std::move(view);
    // The window is given the current colouring at once, so its controls match the picture before
    // any change is made.
    if (m_coloursView) {
        m_coloursView->ShowColouring(m_colours->Current());
        // The listener holds a raw pointer to the view owned by m_coloursView.
        m_colours->SetShadingListener(
            [view = m_coloursView.get()](bool pending) { view->ShowShadingPending(pending); });
    }
}

void CommandHub::Colours1Click() {
    if (m_coloursView)
        m_coloursView->ShowWindow();
}

void CommandHub::ColouringChanged(const zentrova::Colouring& colouring) {
    m_colours->SetColouring(colouring);
    // The listener hears the colouring only after ColourControl has taken it and recoloured the
    // screen.
    if (m_onColouring)
        m_onColouring(colouring);
}

void CommandHub::LoadPaletteClick() {
    // The tool windows leave the top while a dialog is open, as around every file dialog.
    m_views.parameters.SetToolWindowsOnTop(false);
    const auto colouring = m_colours->LoadPalette();
    m_views.parameters.SetToolWindowsOnTop(true);
    // A cancelled dialog, or a file that could not be read, gives none and leaves the colouring as
    // it was.
    if (colouring)
        ShowNewColouring(*colouring);
}

void CommandHub::ShowNewColouring(const zentrova::Colouring& colouring) {
    // The window shows the colouring first. It then takes the same path as a change made in the
    // window.
    if (m_coloursView)
        m_coloursView->ShowColouring(colouring);
    ColouringChanged(colouring);
}

void CommandHub::SavePaletteClick() {
    m_views.parameters.SetToolWindowsOnTop(false);
    m_colours->SavePalette();
    m_views.parameters.SetToolWindowsOnTop(true);
}

std::optional<std::uint32_t> CommandHub::ChooseColour(std::uint32_t initial, const QString& title) {
    m_views.parameters.SetToolWindowsOnTop(false);
    const auto colour = m_colours->ChooseColour(initial, title);
    m_views.parameters.SetToolWindowsOnTop(true);
    return colour;
}

zentrova::ViewColouring CommandHub::ColouringOfView() const {
    // A snapshot of the current settings; later changes to ColourControl do not alter it.
    return {m_colours->Smooth(), m_colours->AutoIterations(), m_colours->Current()};
}

void CommandHub::ApplyViewColouring(const zentrova::ViewColouring& settings) {
    // The switches affect only the starts that follow. The colouring, by contrast, recolours the
    // screen at once in ShowNewColouring, and the switch listener hears of it after the colouring
    // listener.
    m_colours->SetSmooth(settings.smooth);
    m_colours->SetAutoIterations(settings.autoIterations);
    ShowNewColouring(settings.colouring);
    if (m_onSwitches)
        m_onSwitches(settings.smooth, settings.autoIterations);
}

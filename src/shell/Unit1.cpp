/*
 * Builds the main window, wires its menu check items and saved switches to the command hub, and
 * hands most menu handlers straight to the hub. The constructor builds the widgets and runs
 * FormCreate. It then makes the two views the hub works through, and only after that the hub
 * itself, which is given them. Settings from the last run go into both the menu marks and the hub.
 * Later changes go back to the settings, and colouring writes are delayed by a single-shot timer
 * and flushed by the destructor. The first show the program asks for places the window and sizes
 * the picture.
 */
#include "shell/Unit1.h"

#include "colors/gradient.h"
#include "model/number_text.h"
#include "model/render_state.h"
#include "resources/Cursors.h"
#include "shell/DesignedPlacement.h"
#include "shell/JuliaPreviewScreen.h"
#include "shell/MainFormViews.h"
#include "shell/Percent.h"
#include "shell/ProgramSettings.h"
#include "shell/commands/CommandHub.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureControls.h"
#include "toolwindows/JuliaPreview.h"
#include "toolwindows/Unit2.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/tool_fonts.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

// The designed outer size, window frame included. It is used both for the first resize and for the
// placement made after the window is mapped.
constexpr QSize kOuterSize(373, 413);
// How long after the last change of colouring it is written to the settings.
constexpr int kColouringSaveMilliseconds = 250;

// Hides a tool window when its View item is checked, else shows it in front.
void toggleToolWindow(QAction* item, QWidget* window) {
    // A tool window that has not been attached is null, so its item then does nothing.
    if (!window)
        return;
    if (item->isChecked()) {
        window->hide();
    } else {
        window->show();
        window->raise();
    }
}

} // namespace

TMainForm::TMainForm(Dialogs& dialogs, zentrova::KernelEngine& engine, QWidget* parent)
    : QMainWindow(parent), m_dialogs(dialogs), m_endProgram([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("MainForm"));
    // The client widget is watched by eventFilter so that its resizes drive FormResize. Its bold
    // font is inherited by child widgets that set no font of their own.
    m_client = new QWidget(this);
    QFont font = zentrova::toolwindows::arialFont(16);
    font.setBold(true);
    m_client->setFont(font);
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    // FormCreate touches ScrollBox1, Image1, Shape1, gauge1, State and Crono, so it must run after
    // the picture area and the status bar are built.
    createActions();
    createMenus();
    createPictureArea();
    createStatusBar();
    resize(kOuterSize);
    FormCreate();
    // Both views are made before the hub because CommandViews is built from them; Back1 and
    // Forward1 are passed too, so createActions must already have run.
    m_drawingScreen = MakeMainFormScreen(*this);
    m_startFields = MakeParametersStartFields(*this);
    m_commands = std::make_unique<CommandHub>(
        CommandViews{MainDocument{Record, NameCounter, RefreshInterval, ZoomAnchorX, ZoomAnchorY},
                     *m_startFields, *m_drawingScreen, m_dialogs, engine, *Back1, *Forward1});
    // Deep Zoom as the last run left it.
    const bool deepZoom = zentrova::ReadDeepZoomSetting();
    // The mark and the hub are set directly rather than through DeepZoom1Click, which would flip
    // the value and write the setting back.
    DeepZoom1->setChecked(deepZoom);
    m_commands->SetDeepZoom(deepZoom);
    // The hub may ask for Deep Zoom to be on. The handler is called only when it is off, because
    // it toggles and would otherwise turn Deep Zoom off.
    m_commands->SetDeepZoomSwitch([this] {
        if (!DeepZoom1->isChecked())
            DeepZoom1Click();
    });
    m_commands->AttachRecentFiles(*RecentFiles1, zentrova::ReadRecentFilesSetting(),
                                  zentrova::WriteRecentFilesSetting);
    m_commands->AttachJuliaItem(*JuliaSet1);
    m_juliaPreview = new TJuliaPreview(this);
    m_previewScreen = std::make_unique<JuliaPreviewScreen>(*m_juliaPreview);
    m_commands->AttachJuliaPreview(*m_previewScreen);
    // Keeps the View item's mark in step with the preview whenever the preview reports a
    // visibility change.
    connect(m_juliaPreview, &TJuliaPreview::VisibilityChanged, JuliaPreview1, &QAction::setChecked);
    // Smooth colours and Automatic Iterations as the last run left them.
    const bool smooth = zentrova::ReadSmoothColoursSetting();
    SmoothColours1->setChecked(smooth);
    m_commands->SetSmoothColours(smooth);
    const bool autoIterations = zentrova::ReadAutoIterationsSetting();
    AutoIterations1->setChecked(autoIterations);
    m_commands->SetAutoIterations(autoIterations);
    // The colouring as the last run left it, kept again whenever it changes.
    m_commands->ColouringChanged(zentrova::ReadColouringSetting());
    InstallColoursWindow(*this, *m_commands);
    m_colouringSave = new QTimer(this);
    m_colouringSave->setSingleShot(true);
    m_colouringSave->setInterval(kColouringSaveMilliseconds);
    // Writes the pending colouring, if any, and clears it, so the destructor finds nothing left to
    // write.
    connect(m_colouringSave, &QTimer::timeout, this, [this] {
        if (m_unsavedColouring)
            zentrova::WriteColouringSetting(*m_unsavedColouring);
        m_unsavedColouring.reset();
    });
    m_commands->SetColouringListener([this](const zentrova::Colouring& colouring) {
        // Each change replaces the pending copy and restarts the timer. For example, changes 100
        // ms apart keep postponing the write, which then happens 250 ms after the last one.
        m_unsavedColouring = std::make_unique<zentrova::Colouring>(colouring);
        m_colouringSave->start();
    });
    // A location opened with its own switches: the menu shows them and the next run keeps them.
    m_commands->SetSwitchListener([this](bool smoothOn, bool autoOn) {
        // Sets the marks directly, since the Click handlers flip the current mark instead of
        // setting a given value.
        SmoothColours1->setChecked(smoothOn);
        zentrova::WriteSmoothColoursSetting(smoothOn);
        AutoIterations1->setChecked(autoOn);
        zentrova::WriteAutoIterationsSetting(autoOn);
    });
}

TMainForm::~TMainForm() {
    // A colouring still waiting on the timer is written here, so a close within 250 ms of a change
    // still keeps it.
    if (m_unsavedColouring)
        zentrova::WriteColouringSetting(*m_unsavedColouring);
}

DrawingControl& TMainForm::Drawing() const {
    return m_commands->Drawing();
}

HistoryControl& TMainForm::History() const {
    return m_commands->History();
}

ColourControl& TMainForm::Colours() const {
    return m_commands->Colours();
}

void TMainForm::AttachWindows(TAboutBox* aboutBox, TToolbox* toolbox, TRUParameters* parameters) {
    AboutBox = aboutBox;
    Toolbox = toolbox;
    RUParameters = parameters;
    // The Parameters window takes long texts while Deep Zoom is on.
    if (RUParameters)
        m_startFields->AllowLongTexts(DeepZoom1->isChecked());
}

void TMainForm::SetEndProgram(std::function<void()> endProgram) {
    m_endProgram = std::move(endProgram);
}

void TMainForm::SetCloseGuard(std::function<bool()> guard) {
    m_closeGuard = std::move(guard);
}

void TMainForm::FormCreate() {
    Bitmap = QImage();
    zentrova::RegisterLensCursors();
    NameCounter = 0;
    ScrollBox1->move(0, 0);
    Image1->move(0, 0);
    setWindowTitle(QStringLiteral("Zentrova 1.00"));
    SetRenderState(static_cast<std::uint8_t>(zentrova::RenderState::None));
    gauge1->SetPercentShaded(0);
    Crono->setText(QStringLiteral("0.00.00"));
    // 1e-05 days is 0.864 seconds between screen refreshes.
    RefreshInterval = 1e-05;
    ZoomAnchorX = -1;
    ZoomAnchorY = -1;
    Shape1->hide();
}

void TMainForm::FormShow() {
    DefaultValues1Click();
    // Defaults are restored first. Without a Parameters window the picture keeps the empty image
    // that FormCreate set.
    if (!RUParameters)
        return;
    const zentrova::StartFields fields = m_startFields->ReadStartFields();
    const std::string& widthText = fields.width;
    const std::string& heightText = fields.height;
    const auto width = zentrova::ParseInteger(widthText);
    // An unparsable width is reported and nothing more is read; for example, a width of "abc"
    // stops here and the height is never checked.
    if (!width) {
        m_dialogs.ReportError(QString::fromStdString(zentrova::NotValidIntegerMessage(widthText)));
        return;
    }
    const auto height = zentrova::ParseInteger(heightText);
    if (!height) {
        m_dialogs.ReportError(QString::fromStdString(zentrova::NotValidIntegerMessage(heightText)));
        return;
    }
    SetImageSize(static_cast<std::int16_t>(*width), static_cast<std::int16_t>(*height));
}

void TMainForm::SetRenderState(std::uint8_t code) {
    // A code with no text leaves the State panel's previous text in place, yet Record.State still
    // takes the new code.
    if (const auto text = zentrova::RenderStateText(code))
        State->setText(QString::fromLatin1(text->data(), qsizetype(text->size())));
    Record.State = code;
}

void TMainForm::SetImageSize(std::int16_t width, std::int16_t height) {
    // For example, a request of 5000 x 4 gives a white 2000 x 10 bitmap, and FormResize then lays
    // out the area for it.
    const int w = std::clamp<int>(width, 10, 2000);
    const int h = std::clamp<int>(height, 10, 2000);
    Bitmap = QImage(w, h, QImage::Format_RGB32);
    Bitmap.fill(Qt::white);
    Image1->SetPicture(Bitmap);
    FormResize();
}

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::FormClose() {
    // A drawing in progress returns at its next stop test and never resumes.
    m_commands->RequestClose();
    // SetEndProgram may have replaced this; if it was set to an empty function, the program keeps
    // running after the close.
    if (m_endProgram)
        m_endProgram();
}

void TMainForm::About1Click() {
    if (AboutBox)
        AboutBox->exec();
}

void TMainForm::Toolbox1Click() {
    toggleToolWindow(Toolbox1, Toolbox);
}

void TMainForm::Parameters1Click() {
    toggleToolWindow(Parameters1, RUParameters);
}

void TMainForm::StatusBar1Click() {
    // The window grows or shrinks by the bar's height, so the picture area keeps its size.
    if (StatusBar1->isChecked()) {
        Panel1->hide();
        // The mark is set by hand in both branches, because this handler alone decides it.
        StatusBar1->setChecked(false);
        // A hidden widget keeps its geometry, so Panel1->height() still gives the bar's height
        // after hide().
        resize(width(), height() - Panel1->height());
    } else {
        Panel1->show();
        StatusBar1->setChecked(true);
        resize(width(), height() + Panel1->height());
    }
}

void TMainForm::AutoHide1Click() {
    // Only the mark flips; nothing in this window acts on it.
    AutoHide1->setChecked(!AutoHide1->isChecked());
}

void TMainForm::DeepZoom1Click() {
    // Reads the mark and sets its opposite, so a call from code, such as the Deep Zoom switch
    // request, toggles just as a click does.
    const bool on = !DeepZoom1->isChecked();
    DeepZoom1->setChecked(on);
    m_commands->SetDeepZoom(on);
    zentrova::WriteDeepZoomSetting(on);
}

void TMainForm::SmoothColours1Click() {
    const bool on = !SmoothColours1->isChecked();
    SmoothColours1->setChecked(on);
    m_commands->SetSmoothColours(on);
    zentrova::WriteSmoothColoursSetting(on);
}

void TMainForm::AutoIterations1Click() {
    const bool on = !AutoIterations1->isChecked();
    AutoIterations1->setChecked(on);
    m_commands->SetAutoIterations(on);
    zentrova::WriteAutoIterationsSetting(on);
}

void TMainForm::Colours1Click() {
    m_commands->Colours1Click();
}

void TMainForm::SetViewChecked(ToolWindow window, bool checked) {
    // Any window other than the Toolbox maps to the Parameters item.
    QAction* item = window == ToolWindow::Toolbox ? Toolbox1 : Parameters1;
    item->setChecked(checked);
}

void TMainForm::DefaultValues1Click() {
    if (RUParameters)
        RUParameters->DefaultValues();
}

void TMainForm::Restoreoldvalues1Click() {
    if (RUParameters)
        RUParameters->RestoreOldValues();
}

void TMainForm::Start1Click() {
    m_commands->Start1Click();
}

void TMainForm::Pause1Click() {
    m_commands->Pause1Click();
}

void TMainForm::ZoomIn1Click() {
    m_commands->ZoomIn1Click();
}

void TMainForm::ZoomOut1Click() {
    m_commands->ZoomOut1Click();
}

void TMainForm::ZoomWindow1Click() {
    m_commands->ZoomWindow1Click();
}

void TMainForm::Open1Click() {
    m_commands->Open1Click();
}

void TMainForm::Save1Click() {
    m_commands->Save1Click();
}

void TMainForm::SaveImage1Click() {
    m_commands->SaveImage1Click();
}

void TMainForm::TestSpeed1Click() {
    m_commands->TestSpeed1Click();
}

void TMainForm::Back1Click() {
    m_commands->Back1Click();
}

void TMainForm::Forward1Click() {
    m_commands->Forward1Click();
}

void TMainForm::CopyView1Click() {
    m_commands->CopyView1Click();
}

void TMainForm::PasteView1Click() {
    m_commands->PasteView1Click();
}

void TMainForm::CopyPicture1Click() {
    m_commands->CopyPicture1Click();
}

void TMainForm::JuliaSet1Click() {
    m_commands->JuliaSet1Click();
}

void TMainForm::JuliaPreview1Click() {
    if (m_juliaPreview->isVisible()) {
        m_juliaPreview->hide();
        return;
    }
    // Beside the main window, where it hides nothing of the picture.
    if (!m_juliaPreview->property("placed").toBool()) {
        // 8 pixels to the right of the main window frame's top-right corner.
        m_juliaPreview->move(frameGeometry().topRight() + QPoint(8, 0));
        m_juliaPreview->setProperty("placed", true);
    }
    m_juliaPreview->show();
    m_juliaPreview->raise();
}

void TMainForm::OpenFile(const QString& path) {
    m_commands->OpenFile(path);
}

void TMainForm::OpenFile(const std::string& path) {
    m_commands->OpenFile(path);
}

void TMainForm::FitPicture1Click() {
    m_commands->FitPicture1Click();
}

void TMainForm::ExportZoomVideo1Click() {
    m_commands->ExportZoomVideo1Click();
}

void TMainForm::OpenLocation1Click() {
    m_commands->OpenLocation1Click();
}

void TMainForm::SaveLocation1Click() {
    m_commands->SaveLocation1Click();
}

void TMainForm::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example a restore from minimised.
    // Only the first show the program asks for places the window and runs FormShow.
    if (!m_shown && !event->spontaneous()) {
        m_shown = true;
        placeOnScreen();
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TMainForm::placeOnScreen() {
    // The outer size includes whatever frame the window system draws around the window, which a
    // window manager makes known only after the window is mapped.
    (new DesignedPlacement(*this, kOuterSize))->Place();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // An empty guard lets the close through; a guard that returns false ignores the event, so the
    // window stays open.
    if (m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    event->accept();
    // Exit1Click goes through close(), so it passes this guard too, and FormClose runs only for an
    // accepted close.
    FormClose();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the client widget trigger a relayout; everything else goes on to the base
    // filter.
    if (watched == m_client && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

#pragma once
// TMainForm: the main window, the frame the other windows hang in. It holds the picture, the
// menu and the status bar; its menu handlers hand the commands to the command hub
// (shell/commands), which sees the windows only through narrow views.

#include "model/fractal_record.h"
#include "toolwindows/main_commands.h"

#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ColourControl;
class CommandHub;
class Dialogs;
class DrawingControl;
class HistoryControl;
class ParametersView;
class PictureView;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;
class TAboutBox;
class JuliaPreviewView;
class TImage;
class TJuliaPreview;
class TPERCENT;
class TRUParameters;
class TScrollContent;
class TShape;
class TToolbox;
namespace zentrova {
class KernelEngine;
struct Colouring;
} // namespace zentrova

class TMainForm : public QMainWindow, public MainCommands {
    Q_OBJECT

public:
    // Builds the hidden main window and runs FormCreate; message boxes go through dialogs, the
    // drawings compute on engine.
    TMainForm(Dialogs& dialogs, zentrova::KernelEngine& engine, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Gives the main window the other three windows once they exist (any may be null).
    void AttachWindows(TAboutBox* aboutBox, TToolbox* toolbox, TRUParameters* parameters);
    // What FormClose runs to end the program; by default it leaves the event loop with code 0.
    void SetEndProgram(std::function<void()> endProgram);
    // Asked before the window closes by the close button or the window manager; false keeps it
    // open. Empty: the window closes at once.
    void SetCloseGuard(std::function<bool()> guard);

    // Stores the code in Record.State; for codes 0..5 the State panel shows its text.
    void SetRenderState(std::uint8_t code);
    // Bitmap becomes width x height (each clamped to 10..2000) and white; Image1 shows a copy.
    void SetImageSize(std::int16_t width, std::int16_t height);
    // The layout rule: gauge width, picture area and the centring of Image1 in ScrollBox1.
    void FormResize();

    // Handlers of this window's own commands.
    void Exit1Click();
    void About1Click();
    void Toolbox1Click();
    void Parameters1Click();
    void StatusBar1Click();
    void AutoHide1Click();
    // Options > Deep Zoom: turns Deep Zoom on or off for the starts that follow and keeps the
    // choice for the next run.
    void DeepZoom1Click();
    // Options > Smooth Colours and Options > Automatic Iterations: on or off for the starts
    // that follow, kept for the next run. Options > Colours... shows the Colours window.
    void SmoothColours1Click();
    void AutoIterations1Click();
    void Colours1Click();

    // The commands the drawing, navigation, file and speed-test work hangs on the menu.
    void Start1Click() override;
    void Pause1Click() override;
    void ZoomIn1Click() override;
    void ZoomOut1Click() override;
    void ZoomWindow1Click() override;
    void Open1Click() override;
    void Save1Click() override;
    void SaveImage1Click() override;
    void TestSpeed1Click();
    // Additions: the views drawn in this run, and the picture sized to the window.
    void Back1Click();
    void Forward1Click();
    void FitPicture1Click();
    void ExportZoomVideo1Click();
    void OpenLocation1Click();
    void SaveLocation1Click();
    // Edit menu: the view as location text, a pasted view, the picture as an image.
    void CopyView1Click();
    void PasteView1Click();
    void CopyPicture1Click();
    // Fractal > Julia Set: the Julia set of the view's centre, or the Mandelbrot set again.
    void JuliaSet1Click();
    // View > Julia Preview: shows or hides the preview of the Julia set under the pointer.
    void JuliaPreview1Click();
    // Opens a parameter file as Open does with a chosen path: the file the program starts on.
    void OpenFile(const QString& path);
    // The same for a path as the system's bytes, such as a name from the command line.
    void OpenFile(const std::string& path);
    void DefaultValues1Click() override;
    void Restoreoldvalues1Click() override;

    // Sets the check mark of the tool window's View item, without running its handler.
    void SetViewChecked(ToolWindow window, bool checked) override;

    Dialogs& dialogs() const { return m_dialogs; }
    // The drawing commands, with the view of the picture on the screen.
    DrawingControl& Drawing() const;
    // Back and Forward through the views drawn in this run.
    HistoryControl& History() const;
    // Smooth colours: the switches, the colouring and the counts of the picture on the screen.
    ColourControl& Colours() const;

    // State of the current picture.
    QImage Bitmap;
    zentrova::FractalRecord Record;
    std::int16_t NameCounter = 0;
    std::int16_t ZoomAnchorX = -1;
    std::int16_t ZoomAnchorY = -1;
    // Time between screen refreshes of a running drawing, in days.
    double RefreshInterval = 1e-05;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The views the commands get of the windows reach the widgets below.
    friend class MainFormScreen;
    friend class ParametersStartFields;

    // Menu MainMenu1.
    QMenu* File1 = nullptr;
    QMenu* Fractal1 = nullptr;
    QMenu* Options1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Help1 = nullptr;
    // Edit, and File > Recent Files.
    QMenu* Edit1 = nullptr;
    QMenu* RecentFiles1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveImage1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Start1 = nullptr;
    QAction* Pause1 = nullptr;
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* ZoomWindow1 = nullptr;
    QAction* AutoHide1 = nullptr;
    QAction* Restoreoldvalues1 = nullptr;
    QAction* DefaultValues1 = nullptr;
    QAction* TestSpeed1 = nullptr;
    QAction* Toolbox1 = nullptr;
    QAction* Parameters1 = nullptr;
    QAction* StatusBar1 = nullptr;
    QAction* About1 = nullptr;
    // Items added to the menu above: Fractal > Back, Forward; View > Fit Picture to Window.
    QAction* Back1 = nullptr;
    QAction* Forward1 = nullptr;
    QAction* FitPicture1 = nullptr;
    // File > Export Zoom Video...
    QAction* ExportZoomVideo1 = nullptr;
    // Options > Deep Zoom, a check item kept across runs.
    QAction* DeepZoom1 = nullptr;
    QAction* OpenLocation1 = nullptr;
    QAction* SaveLocation1 = nullptr;
    // Edit > Copy View, Paste View, Copy Picture.
    QAction* CopyView1 = nullptr;
    QAction* PasteView1 = nullptr;
    QAction* CopyPicture1 = nullptr;
    // Fractal > Julia Set and View > Julia Preview, check items.
    QAction* JuliaSet1 = nullptr;
    QAction* JuliaPreview1 = nullptr;
    // Options > Smooth Colours and Automatic Iterations (check items kept across runs), Colours...
    QAction* SmoothColours1 = nullptr;
    QAction* AutoIterations1 = nullptr;
    QAction* Colours1 = nullptr;

    // Status bar and picture area.
    QFrame* Panel1 = nullptr;
    QLabel* State = nullptr;
    QLabel* Crono = nullptr;
    TPERCENT* gauge1 = nullptr;
    QFrame* PanelImage = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TImage* Image1 = nullptr;
    TShape* Shape1 = nullptr;

    // The other windows (owned by the start-up code).
    TAboutBox* AboutBox = nullptr;
    TToolbox* Toolbox = nullptr;
    TRUParameters* RUParameters = nullptr;

    void FormCreate();
    void FormShow();
    void FormClose();

    void createActions();
    void createMenus();
    void createPictureArea();
    void createStatusBar();
    // Connects a check-marked item so that its handler alone decides the check mark.
    void connectChecked(QAction* action, void (TMainForm::*handler)());
    void placeOnScreen();

    Dialogs& m_dialogs;
    QWidget* m_client = nullptr;
    TScrollContent* m_scrollContent = nullptr;
    std::function<void()> m_endProgram;
    std::function<bool()> m_closeGuard;
    // What the commands see of the windows; they outlive the commands.
    std::unique_ptr<PictureView> m_drawingScreen;
    std::unique_ptr<ParametersView> m_startFields;
    // The Julia preview window and the view its command draws into.
    TJuliaPreview* m_juliaPreview = nullptr;
    std::unique_ptr<JuliaPreviewView> m_previewScreen;
    std::unique_ptr<CommandHub> m_commands;
    bool m_shown = false;
    // A new colouring is kept for the next run a moment after the changes stop (a dragged stop
    // or colour cycling changes it many times a second), and at the latest when the window goes.
    QTimer* m_colouringSave = nullptr;
    std::unique_ptr<zentrova::Colouring> m_unsavedColouring; // none when all are kept
};

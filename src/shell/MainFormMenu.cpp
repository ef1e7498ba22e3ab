// The main window's menu: its items, captions, shortcut keys, check marks and handlers.

#include "shell/Unit1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The action belongs to owner, which deletes it. An empty key sequence leaves the action with no
// shortcut.
QAction* makeAction(QObject* owner, const char* objectName, const QString& caption,
                    const QKeySequence& shortcut = QKeySequence()) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcut(shortcut);
    // Like the menu keys of the original toolkit, they work from the tool windows as well.
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

// Checkable actions start checked; callers that want them off clear the mark right after.
QAction* makeChecked(QObject* owner, const char* objectName, const QString& caption) {
    QAction* action = makeAction(owner, objectName, caption);
    action->setCheckable(true);
    action->setChecked(true);
    return action;
}

} // namespace

// Builds every menu action, adds them all to the main window and connects each one to its handler.
// createMenus reads these fields, so it must run after this. Plain actions ignore the triggered
// flag. Checkable ones go through connectChecked, which leaves the mark to the handler.
void TMainForm::createActions() {
    Open1 =
        makeAction(this, "Open1", QStringLiteral("&Open File"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 =
        makeAction(this, "Save1", QStringLiteral("&Save File"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveImage1 = makeAction(this, "SaveImage1", QStringLiteral("Save &Image"),
                            QKeySequence(Qt::CTRL | Qt::Key_I));
    // Exit, the three zoom tools and most option items have no key; they are reached through the
    // menu only.
    Exit1 = makeAction(this, "Exit1", QStringLiteral("&Exit"));
    Start1 = makeAction(this, "Start1", QStringLiteral("&Start"), QKeySequence(Qt::Key_F2));
    Pause1 = makeAction(this, "Pause1", QStringLiteral("&Pause"), QKeySequence(Qt::Key_F3));
    ZoomIn1 = makeAction(this, "ZoomIn1", QStringLiteral("Zoom &In"));
    ZoomOut1 = makeAction(this, "ZoomOut1", QStringLiteral("Zoom &Out"));
    ZoomWindow1 = makeAction(this, "ZoomWindow1", QStringLiteral("&Zoom Window"));
    // Auto Hide, Toolbox, Parameters and Statusbar start checked.
    AutoHide1 = makeChecked(this, "AutoHide1", QStringLiteral("&Auto Hide Parameters"));
    Restoreoldvalues1 =
        makeAction(this, "Restoreoldvalues1", QStringLiteral("&Restore Old Values"));
    DefaultValues1 = makeAction(this, "DefaultValues1", QStringLiteral("&Default Values"));
    TestSpeed1 = makeAction(this, "TestSpeed1", QStringLiteral("&Test Floating Point Speed"));
    Toolbox1 = makeChecked(this, "Toolbox1", QStringLiteral("&Toolbox"));
    Parameters1 = makeChecked(this, "Parameters1", QStringLiteral("&Parameters"));
    StatusBar1 = makeChecked(this, "StatusBar1", QStringLiteral("&Statusbar"));
    About1 = makeAction(this, "About1", QStringLiteral("&About"), QKeySequence(Qt::Key_F1));
    // Back and Forward use Alt with the left and right arrows.
    Back1 = makeAction(this, "Back1", QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    Forward1 = makeAction(this, "Forward1", QStringLiteral("Forward"),
                          QKeySequence(Qt::ALT | Qt::Key_Right));
    FitPicture1 = makeAction(this, "FitPicture1", QStringLiteral("Fit Picture to Window"));
    ExportZoomVideo1 = makeAction(this, "ExportZoomVideo1", QStringLiteral("Export Zoom Video..."));
    OpenLocation1 = makeAction(this, "OpenLocation1", QStringLiteral("Open Location..."));
    SaveLocation1 = makeAction(this, "SaveLocation1", QStringLiteral("Save Location..."));
    // Deep Zoom, Julia Set and Julia Preview start unchecked, as do Smooth Colours and Automatic
    // Iterations below.
    DeepZoom1 = makeChecked(this, "DeepZoom1", QStringLiteral("Deep Zoom"));
    DeepZoom1->setChecked(false);
    JuliaSet1 = makeChecked(this, "JuliaSet1", QStringLiteral("Julia Set"));
    JuliaSet1->setChecked(false);
    JuliaPreview1 = makeChecked(this, "JuliaPreview1", QStringLiteral("Julia Preview"));
    JuliaPreview1->setChecked(false);
    // Copy View takes Ctrl+C and Copy Picture takes Ctrl+Shift+C, so the two copies differ only by
    // Shift.
    CopyView1 = makeAction(this, "CopyView1", QStringLiteral("Copy View"),
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteView1 = makeAction(this, "PasteView1", QStringLiteral("Paste View"),
                            QKeySequence(Qt::CTRL | Qt::Key_V));
    CopyPicture1 = makeAction(this, "CopyPicture1", QStringLiteral("Copy Picture"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    SmoothColours1 = makeChecked(this, "SmoothColours1", QStringLiteral("Smooth Colours"));
    SmoothColours1->setChecked(false);
    AutoIterations1 = makeChecked(this, "AutoIterations1", QStringLiteral("Automatic Iterations"));
    AutoIterations1->setChecked(false);
    Colours1 = makeAction(this, "Colours1", QStringLiteral("Colours..."));

    // This table pairs each plain, non-checkable action with the member function it runs.
    // Checkable actions are left out because their marks need connectChecked.
    const std::pair<QAction*, void (TMainForm::*)()> plain[] = {
        {Open1, &TMainForm::Open1Click},
        {Save1, &TMainForm::Save1Click},
        {SaveImage1, &TMainForm::SaveImage1Click},
        {Exit1, &TMainForm::Exit1Click},
        {Start1, &TMainForm::Start1Click},
        {Pause1, &TMainForm::Pause1Click},
        {ZoomIn1, &TMainForm::ZoomIn1Click},
        {ZoomOut1, &TMainForm::ZoomOut1Click},
        {ZoomWindow1, &TMainForm::ZoomWindow1Click},
        {Restoreoldvalues1, &TMainForm::Restoreoldvalues1Click},
        {DefaultValues1, &TMainForm::DefaultValues1Click},
        {TestSpeed1, &TMainForm::TestSpeed1Click},
        {About1, &TMainForm::About1Click},
        {Back1, &TMainForm::Back1Click},
        {Forward1, &TMainForm::Forward1Click},
        {FitPicture1, &TMainForm::FitPicture1Click},
        {ExportZoomVideo1, &TMainForm::ExportZoomVideo1Click},
        {OpenLocation1, &TMainForm::OpenLocation1Click},
        {SaveLocation1, &TMainForm::SaveLocation1Click},
        {CopyView1, &TMainForm::CopyView1Click},
        {PasteView1, &TMainForm::PasteView1Click},
        {CopyPicture1, &TMainForm::CopyPicture1Click},
        {Colours1, &TMainForm::Colours1Click},
    };
    // A shortcut fires only for an action that has been added to a widget, so every action goes
    // onto the main window as well as into its menu. The five calls together cover all actions.
    addActions({Open1, Save1, SaveImage1, Exit1, Start1, Pause1, ZoomIn1, ZoomOut1, ZoomWindow1,
                AutoHide1, Restoreoldvalues1, DefaultValues1, TestSpeed1, Toolbox1, Parameters1,
                StatusBar1, About1});
    addActions({Back1, Forward1, FitPicture1, ExportZoomVideo1, DeepZoom1});
    addActions({OpenLocation1, SaveLocation1});
    addActions({CopyView1, PasteView1, CopyPicture1, JuliaSet1, JuliaPreview1});
    addActions({SmoothColours1, AutoIterations1, Colours1});
    // The init-capture copies the member pointer out of the structured binding into the lambda.
    for (const auto& [action, handler] : plain)
        connect(action, &QAction::triggered, this,
                [this, handler = handler] { (this->*handler)(); });

    // Each checkable action is connected through connectChecked, so its handler sees the mark as
    // it was before the click.
    connectChecked(AutoHide1, &TMainForm::AutoHide1Click);
    connectChecked(Toolbox1, &TMainForm::Toolbox1Click);
    connectChecked(Parameters1, &TMainForm::Parameters1Click);
    connectChecked(StatusBar1, &TMainForm::StatusBar1Click);
    connectChecked(DeepZoom1, &TMainForm::DeepZoom1Click);
    connectChecked(JuliaSet1, &TMainForm::JuliaSet1Click);
    connectChecked(JuliaPreview1, &TMainForm::JuliaPreview1Click);
    connectChecked(SmoothColours1, &TMainForm::SmoothColours1Click);
    connectChecked(AutoIterations1, &TMainForm::AutoIterations1Click);
}

void TMainForm::connectChecked(QAction* action, void (TMainForm::*handler)()) {
    // triggered delivers the mark Qt has just set. Setting the opposite restores the state before
    // the click; setChecked emits toggled, not triggered, so this does not re-enter. For example,
    // a checked Auto Hide clicked arrives with checked false, is set back to true, and the handler
    // alone may clear it.
    connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
        // Qt has already flipped the mark; put it back and let the handler decide.
        action->setChecked(!checked);
        (this->*handler)();
    });
}

// Builds the menu bar from the actions made in createActions, in the order File, Edit, Fractal,
// Options, View, Help. An action that appears here is the same object that sits on the window, so
// its check mark and shortcut are shared.
void TMainForm::createMenus() {
    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    File1->addAction(Open1);
    File1->addAction(Save1);
    File1->addAction(OpenLocation1);
    File1->addAction(SaveLocation1);
    File1->addAction(SaveImage1);
    File1->addAction(ExportZoomVideo1);
    // Recent Files is created empty here. The submenu and its menu action both carry the name
    // RecentFiles1.
    RecentFiles1 = File1->addMenu(QStringLiteral("Recent Files"));
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    RecentFiles1->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    // The separators carry object names N1 to N8 in the order of their menus.
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    File1->addAction(Exit1);

    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->addAction(CopyView1);
    Edit1->addAction(PasteView1);
    Edit1->addAction(CopyPicture1);

    Fractal1 = menuBar()->addMenu(QStringLiteral("F&ractal"));
    Fractal1->setObjectName(QStringLiteral("Fractal1"));
    // Start and Pause, on F2 and F3, head the Fractal menu, followed by the zoom tools and then
    // history.
    Fractal1->addAction(Start1);
    Fractal1->addAction(Pause1);
    Fractal1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Fractal1->addAction(ZoomIn1);
    Fractal1->addAction(ZoomOut1);
    Fractal1->addAction(ZoomWindow1);
    Fractal1->addSeparator()->setObjectName(QStringLiteral("N5"));
    Fractal1->addAction(Back1);
    Fractal1->addAction(Forward1);
    Fractal1->addSeparator()->setObjectName(QStringLiteral("N8"));
    // Julia Set sits in the Fractal menu, while Julia Preview is placed in the View menu.
    Fractal1->addAction(JuliaSet1);

    Options1 = menuBar()->addMenu(QStringLiteral("&Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    Options1->addAction(AutoHide1);
    Options1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Options1->addAction(Restoreoldvalues1);
    Options1->addAction(DefaultValues1);
    Options1->addSeparator()->setObjectName(QStringLiteral("N4"));
    Options1->addAction(TestSpeed1);
    Options1->addSeparator()->setObjectName(QStringLiteral("N7"));
    // Deep Zoom sits alone between separators, ahead of the colouring items.
    Options1->addAction(DeepZoom1);
    Options1->addSeparator()->setObjectName(QStringLiteral("N8"));
    Options1->addAction(SmoothColours1);
    Options1->addAction(Colours1);
    Options1->addAction(AutoIterations1);

    View1 = menuBar()->addMenu(QStringLiteral("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    // The View menu's three checked items show or hide the toolbox, the parameters window and the
    // status bar.
    View1->addAction(Toolbox1);
    View1->addAction(Parameters1);
    View1->addAction(StatusBar1);
    View1->addSeparator()->setObjectName(QStringLiteral("N6"));
    View1->addAction(FitPicture1);
    View1->addAction(JuliaPreview1);

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    // Help holds only About, which is also reached with F1.
    Help1->addAction(About1);
}

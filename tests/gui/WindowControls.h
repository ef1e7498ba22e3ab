/*
 * Each ZENTROVA_WINDOW_CONTROL line below expands into a function template named after one
 * control, so Version(box) looks for a QLabel whose object name is "Version". The template first
 * turns whatever it was given into a const QObject* through the Window overloads, then passes that
 * pointer and the name's text to Find, which searches the window's descendants for an object with
 * that name and type. A lookup that finds nothing records a non-fatal Google Test failure and
 * yields nullptr, so the test keeps running. The macro is undefined after the last accessor so
 * that its name does not leak into the tests that include this header.
 */
#pragma once
// Named accessors to the controls of the program's windows. The controls are private to their
// windows; a test finds each by the object name its window gives it, and fails when it is
// missing. Each accessor takes the window as a pointer, a reference or a unique_ptr.

#include "shell/Percent.h"
#include "shell/picture/PictureControls.h"
#include "toolwindows/speed_button.h"
#include "toolwindows/spin_edit.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <gtest/gtest.h>

#include <memory>

namespace window_controls {

// A pointer already has the form Find needs; a pointer to any QObject-derived window, such as
// TMainForm*, converts to it here.
inline const QObject* Window(const QObject* window) {
    return window;
}
// A window object, such as a TAboutBox declared in the test, binds here and is passed on by
// address; the controls found belong to it, so it must outlive any use of them.
inline const QObject* Window(const QObject& window) {
    return &window;
}
// Lets a window held in a unique_ptr be passed as it is; W must derive from QObject for get() to
// convert, and ownership stays with the unique_ptr.
template <class W> const QObject* Window(const std::unique_ptr<W>& window) {
    return window.get();
}

// T is the control's class; the search matches on both the name and the type, so a control with
// the right name but another class counts as missing. The window pointer must point to a live
// object.
template <class T> T* Find(const QObject* window, const char* name) {
    // findChild searches all descendants, not only direct children, so controls inside group
    // boxes, stacked pages or a scroll area are found too; if two descendants share both name and
    // type, only one of them comes back.
    T* control = window->findChild<T*>(QLatin1String(name));
    // ADD_FAILURE is non-fatal: it marks the test failed with the missing name and lets execution
    // go on, so the caller receives nullptr.
    if (!control)
        ADD_FAILURE() << "the window has no control named " << name;
    return control;
}

} // namespace window_controls

// #Name makes the accessor's own name the object name it searches for, so the function name and
// the control's objectName must match exactly, case included; renaming a control in its window
// needs the same rename here. The template parameter W lets one definition take a pointer, an
// object or a unique_ptr, leaving the choice to the Window overloads.
#define ZENTROVA_WINDOW_CONTROL(Type, Name)                                                        \
    template <class W> Type* Name(const W& window) {                                               \
        return window_controls::Find<Type>(window_controls::Window(window), #Name);                \
    }

// The main window (TMainForm): menus, items, status bar and picture area.
ZENTROVA_WINDOW_CONTROL(QMenu, File1)
ZENTROVA_WINDOW_CONTROL(QMenu, Fractal1)
ZENTROVA_WINDOW_CONTROL(QMenu, Options1)
ZENTROVA_WINDOW_CONTROL(QMenu, View1)
ZENTROVA_WINDOW_CONTROL(QMenu, Help1)
ZENTROVA_WINDOW_CONTROL(QAction, Open1)
ZENTROVA_WINDOW_CONTROL(QAction, Save1)
ZENTROVA_WINDOW_CONTROL(QAction, SaveImage1)
ZENTROVA_WINDOW_CONTROL(QAction, Exit1)
ZENTROVA_WINDOW_CONTROL(QAction, Start1)
ZENTROVA_WINDOW_CONTROL(QAction, Pause1)
ZENTROVA_WINDOW_CONTROL(QAction, ZoomIn1)
ZENTROVA_WINDOW_CONTROL(QAction, ZoomOut1)
ZENTROVA_WINDOW_CONTROL(QAction, ZoomWindow1)
ZENTROVA_WINDOW_CONTROL(QAction, AutoHide1)
ZENTROVA_WINDOW_CONTROL(QAction, Restoreoldvalues1)
ZENTROVA_WINDOW_CONTROL(QAction, DefaultValues1)
ZENTROVA_WINDOW_CONTROL(QAction, TestSpeed1)
ZENTROVA_WINDOW_CONTROL(QAction, Toolbox1)
ZENTROVA_WINDOW_CONTROL(QAction, Parameters1)
ZENTROVA_WINDOW_CONTROL(QAction, StatusBar1)
ZENTROVA_WINDOW_CONTROL(QAction, About1)
ZENTROVA_WINDOW_CONTROL(QAction, Back1)
ZENTROVA_WINDOW_CONTROL(QAction, Forward1)
ZENTROVA_WINDOW_CONTROL(QAction, FitPicture1)
ZENTROVA_WINDOW_CONTROL(QAction, ExportZoomVideo1)
ZENTROVA_WINDOW_CONTROL(QAction, DeepZoom1)
ZENTROVA_WINDOW_CONTROL(QAction, OpenLocation1)
ZENTROVA_WINDOW_CONTROL(QAction, SaveLocation1)
ZENTROVA_WINDOW_CONTROL(QMenu, Edit1)
ZENTROVA_WINDOW_CONTROL(QMenu, RecentFiles1)
ZENTROVA_WINDOW_CONTROL(QAction, CopyView1)
ZENTROVA_WINDOW_CONTROL(QAction, PasteView1)
ZENTROVA_WINDOW_CONTROL(QAction, CopyPicture1)
ZENTROVA_WINDOW_CONTROL(QAction, JuliaSet1)
ZENTROVA_WINDOW_CONTROL(QAction, JuliaPreview1)
// The status bar's notes (made when first shown) and the Julia preview window.
ZENTROVA_WINDOW_CONTROL(QLabel, PointerNote)
ZENTROVA_WINDOW_CONTROL(QLabel, GaugeNote)
ZENTROVA_WINDOW_CONTROL(QWidget, JuliaPreview)
ZENTROVA_WINDOW_CONTROL(QLabel, JuliaCaption)
ZENTROVA_WINDOW_CONTROL(QAction, SmoothColours1)
ZENTROVA_WINDOW_CONTROL(QAction, AutoIterations1)
ZENTROVA_WINDOW_CONTROL(QAction, Colours1)
ZENTROVA_WINDOW_CONTROL(QLabel, State)
ZENTROVA_WINDOW_CONTROL(QLabel, Crono)
ZENTROVA_WINDOW_CONTROL(TPERCENT, gauge1)
ZENTROVA_WINDOW_CONTROL(QFrame, PanelImage)
ZENTROVA_WINDOW_CONTROL(QScrollArea, ScrollBox1)
ZENTROVA_WINDOW_CONTROL(TImage, Image1)
ZENTROVA_WINDOW_CONTROL(TShape, Shape1)
// The main window's status bar, the About box's bevel and a tool window's caption bar.
ZENTROVA_WINDOW_CONTROL(QFrame, Panel1)

// The About box (TAboutBox).
ZENTROVA_WINDOW_CONTROL(QLabel, ProgramIcon)
ZENTROVA_WINDOW_CONTROL(QLabel, ProductName)
ZENTROVA_WINDOW_CONTROL(QLabel, Label1)
ZENTROVA_WINDOW_CONTROL(QLabel, Version)
ZENTROVA_WINDOW_CONTROL(QLabel, CreditLabel)
ZENTROVA_WINDOW_CONTROL(QLabel, Comments)
ZENTROVA_WINDOW_CONTROL(QPushButton, OKButton)

// A tool window's frame (TToolWindow).
ZENTROVA_WINDOW_CONTROL(QLabel, CaptionLabel)
ZENTROVA_WINDOW_CONTROL(zentrova::toolwindows::SpeedButton, CloseButton)
ZENTROVA_WINDOW_CONTROL(zentrova::toolwindows::SpeedButton, UpButton)
ZENTROVA_WINDOW_CONTROL(zentrova::toolwindows::SpeedButton, DownButton)
ZENTROVA_WINDOW_CONTROL(zentrova::toolwindows::SpeedButton, RollButton)
ZENTROVA_WINDOW_CONTROL(QFrame, FormArea)

// The Toolbox (TToolbox).
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn1)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn2)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn3)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn4)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn5)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn6)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn7)
ZENTROVA_WINDOW_CONTROL(QPushButton, BitBtn8)

// The Parameters window (TRUParameters).
ZENTROVA_WINDOW_CONTROL(QTabBar, TabSet)
ZENTROVA_WINDOW_CONTROL(QStackedWidget, Notebook)
ZENTROVA_WINDOW_CONTROL(QGroupBox, GroupBox1)
ZENTROVA_WINDOW_CONTROL(QGroupBox, GroupBox2)
ZENTROVA_WINDOW_CONTROL(QGroupBox, GroupBox3)
ZENTROVA_WINDOW_CONTROL(QLineEdit, edRPoc)
ZENTROVA_WINDOW_CONTROL(QLineEdit, edIPoC)
ZENTROVA_WINDOW_CONTROL(QLineEdit, edMagnit)
ZENTROVA_WINDOW_CONTROL(QLineEdit, edIter)
ZENTROVA_WINDOW_CONTROL(QComboBox, ComboBox1)
ZENTROVA_WINDOW_CONTROL(QComboBox, ComboBox2)
ZENTROVA_WINDOW_CONTROL(QComboBox, ComboBox3)
ZENTROVA_WINDOW_CONTROL(TSpinEdit, edWidth)
ZENTROVA_WINDOW_CONTROL(TSpinEdit, edHeight)
ZENTROVA_WINDOW_CONTROL(QLineEdit, edAspectR)
ZENTROVA_WINDOW_CONTROL(QLineEdit, edBailout)
ZENTROVA_WINDOW_CONTROL(QListWidget, Format)
ZENTROVA_WINDOW_CONTROL(QLabel, lbReal)
ZENTROVA_WINDOW_CONTROL(QLabel, lbImaginary)
ZENTROVA_WINDOW_CONTROL(QLabel, lbMagnitudo)
ZENTROVA_WINDOW_CONTROL(QLabel, lbIteractions)
ZENTROVA_WINDOW_CONTROL(QLabel, lbOptimization)
ZENTROVA_WINDOW_CONTROL(QLabel, lbColors)
ZENTROVA_WINDOW_CONTROL(QLabel, lbWidth)
ZENTROVA_WINDOW_CONTROL(QLabel, lbHeight)
ZENTROVA_WINDOW_CONTROL(QLabel, lbAspect)
ZENTROVA_WINDOW_CONTROL(QLabel, lbBailout)
ZENTROVA_WINDOW_CONTROL(QPushButton, Button1)
ZENTROVA_WINDOW_CONTROL(QPushButton, Restore)

#undef ZENTROVA_WINDOW_CONTROL

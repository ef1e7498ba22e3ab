/*
 * Every ZENTROVA_WINDOW_PART line expands into a function template that carries the control's
 * object name in its own name and its class in its return type. A call such as edWidth(params)
 * normalises the window through the Window overloads and asks Find for a TSpinEdit named "edWidth"
 * anywhere beneath it. When no such control exists, Find reports a non-fatal test failure and
 * returns nullptr, so later checks in the same test still run. The helpers live in the
 * window_parts namespace, while the accessors themselves are declared at global scope.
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

namespace window_parts {

// Takes a raw pointer to the window, or any pointer convertible to a const QObject*, unchanged.
inline const QObject* Window(const QObject* window) {
    return window;
}
// Chosen for a window held by value or by reference; its address is taken, so the window must
// still exist while the returned control is used.
inline const QObject* Window(const QObject& window) {
    return &window;
}
// Unwraps a unique_ptr without taking ownership; the pointee type must derive from QObject.
template <class W> const QObject* Window(const std::unique_ptr<W>& window) {
    return window.get();
}

// The lookup goes by both object name and class T, so a control renamed in its window, or given a
// different class, reads as missing here.
template <class T> T* Find(const QObject* window, const char* name) {
    // findChild descends through every level of children, which reaches controls nested in frames,
    // group boxes or pages; only one match is returned even if several share the name and type.
    T* part = window->findChild<T*>(QLatin1String(name));
    // The failure names the control that was sought but does not abort the test.
    if (!part)
        ADD_FAILURE() << "the window has no control named " << name;
    // nullptr when nothing matched; callers that use the result directly rely on the control being
    // present.
    return part;
}

} // namespace window_parts

// The stringized Name is the exact objectName searched for, so the accessor's spelling must follow
// the window's object names letter for letter.
#define ZENTROVA_WINDOW_PART(Type, Name)                                                           \
    template <class W> Type* Name(const W& window) {                                               \
        return window_parts::Find<Type>(window_parts::Window(window), #Name);                      \
    }

// The main window (TMainForm): menus, items, status bar and picture area.
ZENTROVA_WINDOW_PART(QMenu, File1)
ZENTROVA_WINDOW_PART(QMenu, Fractal1)
ZENTROVA_WINDOW_PART(QMenu, Options1)
ZENTROVA_WINDOW_PART(QMenu, View1)
ZENTROVA_WINDOW_PART(QMenu, Help1)
ZENTROVA_WINDOW_PART(QAction, Open1)
ZENTROVA_WINDOW_PART(QAction, Save1)
ZENTROVA_WINDOW_PART(QAction, SaveImage1)
ZENTROVA_WINDOW_PART(QAction, Exit1)
ZENTROVA_WINDOW_PART(QAction, Start1)
ZENTROVA_WINDOW_PART(QAction, Pause1)
ZENTROVA_WINDOW_PART(QAction, ZoomIn1)
ZENTROVA_WINDOW_PART(QAction, ZoomOut1)
ZENTROVA_WINDOW_PART(QAction, ZoomWindow1)
ZENTROVA_WINDOW_PART(QAction, AutoHide1)
ZENTROVA_WINDOW_PART(QAction, Restoreoldvalues1)
ZENTROVA_WINDOW_PART(QAction, DefaultValues1)
ZENTROVA_WINDOW_PART(QAction, TestSpeed1)
ZENTROVA_WINDOW_PART(QAction, Toolbox1)
ZENTROVA_WINDOW_PART(QAction, Parameters1)
ZENTROVA_WINDOW_PART(QAction, StatusBar1)
ZENTROVA_WINDOW_PART(QAction, About1)
ZENTROVA_WINDOW_PART(QAction, Back1)
ZENTROVA_WINDOW_PART(QAction, Forward1)
ZENTROVA_WINDOW_PART(QAction, FitPicture1)
ZENTROVA_WINDOW_PART(QAction, ExportZoomVideo1)
ZENTROVA_WINDOW_PART(QAction, DeepZoom1)
ZENTROVA_WINDOW_PART(QLabel, State)
ZENTROVA_WINDOW_PART(QLabel, Crono)
ZENTROVA_WINDOW_PART(TPERCENT, gauge1)
ZENTROVA_WINDOW_PART(QFrame, PanelImage)
ZENTROVA_WINDOW_PART(QScrollArea, ScrollBox1)
ZENTROVA_WINDOW_PART(TImage, Image1)
ZENTROVA_WINDOW_PART(TShape, Shape1)
// The main window's status bar, the About box's bevel and a tool window's caption bar.
ZENTROVA_WINDOW_PART(QFrame, Panel1)

// The About box (TAboutBox).
ZENTROVA_WINDOW_PART(QLabel, ProgramIcon)
ZENTROVA_WINDOW_PART(QLabel, ProductName)
ZENTROVA_WINDOW_PART(QLabel, Label1)
ZENTROVA_WINDOW_PART(QLabel, Version)
ZENTROVA_WINDOW_PART(QLabel, CreditLabel)
ZENTROVA_WINDOW_PART(QLabel, Comments)
ZENTROVA_WINDOW_PART(QPushButton, OKButton)

// A tool window's frame (TToolWindow).
ZENTROVA_WINDOW_PART(QLabel, CaptionLabel)
ZENTROVA_WINDOW_PART(zentrova::toolwindows::SpeedButton, CloseButton)
ZENTROVA_WINDOW_PART(zentrova::toolwindows::SpeedButton, UpButton)
ZENTROVA_WINDOW_PART(zentrova::toolwindows::SpeedButton, DownButton)
ZENTROVA_WINDOW_PART(zentrova::toolwindows::SpeedButton, RollButton)
ZENTROVA_WINDOW_PART(QFrame, FormArea)

// The Toolbox (TToolbox).
ZENTROVA_WINDOW_PART(QPushButton, BitBtn1)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn2)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn3)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn4)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn5)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn6)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn7)
ZENTROVA_WINDOW_PART(QPushButton, BitBtn8)

// The Parameters window (TRUParameters).
ZENTROVA_WINDOW_PART(QTabBar, TabSet)
ZENTROVA_WINDOW_PART(QStackedWidget, Notebook)
ZENTROVA_WINDOW_PART(QGroupBox, GroupBox1)
ZENTROVA_WINDOW_PART(QGroupBox, GroupBox2)
ZENTROVA_WINDOW_PART(QGroupBox, GroupBox3)
ZENTROVA_WINDOW_PART(QLineEdit, edRPoc)
ZENTROVA_WINDOW_PART(QLineEdit, edIPoC)
ZENTROVA_WINDOW_PART(QLineEdit, edMagnit)
ZENTROVA_WINDOW_PART(QLineEdit, edIter)
ZENTROVA_WINDOW_PART(QComboBox, ComboBox1)
ZENTROVA_WINDOW_PART(QComboBox, ComboBox2)
ZENTROVA_WINDOW_PART(QComboBox, ComboBox3)
ZENTROVA_WINDOW_PART(TSpinEdit, edWidth)
ZENTROVA_WINDOW_PART(TSpinEdit, edHeight)
ZENTROVA_WINDOW_PART(QLineEdit, edAspectR)
ZENTROVA_WINDOW_PART(QLineEdit, edBailout)
ZENTROVA_WINDOW_PART(QListWidget, Format)
ZENTROVA_WINDOW_PART(QLabel, lbReal)
ZENTROVA_WINDOW_PART(QLabel, lbImaginary)
ZENTROVA_WINDOW_PART(QLabel, lbMagnitudo)
ZENTROVA_WINDOW_PART(QLabel, lbIteractions)
ZENTROVA_WINDOW_PART(QLabel, lbOptimization)
ZENTROVA_WINDOW_PART(QLabel, lbColors)
ZENTROVA_WINDOW_PART(QLabel, lbWidth)
ZENTROVA_WINDOW_PART(QLabel, lbHeight)
ZENTROVA_WINDOW_PART(QLabel, lbAspect)
ZENTROVA_WINDOW_PART(QLabel, lbBailout)
ZENTROVA_WINDOW_PART(QPushButton, Button1)
ZENTROVA_WINDOW_PART(QPushButton, Restore)

#undef ZENTROVA_WINDOW_PART

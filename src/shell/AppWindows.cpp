/*
 * Builds the engine and the four windows in the order their constructors need, and wires the main
 * window to the other three only after all exist.
 */
#include "shell/AppWindows.h"

#include "engine/kernel_engine.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit2.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"

AppWindows::AppWindows() = default;
AppWindows::~AppWindows() = default;

std::unique_ptr<AppWindows> CreateAppWindows(Dialogs& dialogs) {
    auto windows = std::make_unique<AppWindows>();
    windows->Engine = std::make_unique<zentrova::KernelEngine>();
    // The main window takes the engine by reference, and the two tool windows take the main
    // window, so each is made after what it refers to.
    windows->MainForm = std::make_unique<TMainForm>(dialogs, *windows->Engine);
    windows->AboutBox = std::make_unique<TAboutBox>();
    windows->Toolbox = std::make_unique<TToolbox>(*windows->MainForm);
    windows->RUParameters = std::make_unique<TRUParameters>(*windows->MainForm);
    // AttachWindows runs last, once the about box and both tool windows exist.
    windows->MainForm->AttachWindows(windows->AboutBox.get(), windows->Toolbox.get(),
                                     windows->RUParameters.get());
    return windows;
}

#pragma once
// The program's four windows, created in their fixed order and owned together.

#include <memory>

class Dialogs;
namespace zentrova {
class KernelEngine;
}
class TAboutBox;
class TMainForm;
class TRUParameters;
class TToolbox;

struct AppWindows {
    // Declared in creation order, so they are destroyed in the reverse one: the tool windows,
    // which report to the main window, go before it, and the engine the drawings compute with
    // goes last.
    std::unique_ptr<zentrova::KernelEngine> Engine;
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TToolbox> Toolbox;
    std::unique_ptr<TRUParameters> RUParameters;

    AppWindows();
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;
};

// Creates the kernel engine, then MainForm, AboutBox, Toolbox and RUParameters in that order;
// the two tool windows show at once, the main window is left for the caller to show.
std::unique_ptr<AppWindows> CreateAppWindows(Dialogs& dialogs);

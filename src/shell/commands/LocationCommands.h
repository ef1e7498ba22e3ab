#pragma once
// File > Open Location... and Save Location...: a view as location text (a .kfr file), which
// holds what a parameter file cannot (centres of any length, magnifications beyond a double).

#include "shell/commands/CommandViews.h"

#include <QString>

#include <functional>
#include <string>

class DrawingControl;
namespace zentrova {
struct Location;
}

class LocationCommands {
public:
    LocationCommands(const CommandViews& views, DrawingControl& drawing);

    // Asks for a location file and opens it.
    void OpenLocation1Click();
    // Fills the Parameters window from the location file `path` (the system's bytes) and
    // starts; the fields the file does not name keep their texts. A file that cannot be read
    // changes nothing and says why.
    void OpenPath(const std::string& path);
    // What a location carries beyond the view's fields (a Julia seed): `add` writes it into a
    // location saved, `take` applies it from one opened ("" or why not).
    void SetExtras(std::function<void(zentrova::Location&)> add,
                   std::function<std::string(const zentrova::Location&)> take) {
        m_addExtras = std::move(add);
        m_takeExtras = std::move(take);
    }
    // How to turn Deep Zoom on (as Options > Deep Zoom does) when a location opened while it is
    // off is one only Deep Zoom draws.
    void SetDeepZoomSwitch(std::function<void()> turnOn) { m_turnOnDeepZoom = std::move(turnOn); }
    // Told the path of every location file opened or saved.
    void SetFileListener(std::function<void(const std::string& path)> listener) {
        m_onFile = std::move(listener);
    }
    // Writes the view on the screen, with its texts whole, to a location file.
    void SaveLocation1Click();

private:
    void Warn(const QString& text);

    MainDocument m_doc;
    ParametersView& m_params;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    std::function<void(zentrova::Location&)> m_addExtras;
    std::function<std::string(const zentrova::Location&)> m_takeExtras;
    std::function<void(const std::string&)> m_onFile;
    std::function<void()> m_turnOnDeepZoom;
};

// Shown, without waiting for an answer, when opening a location has turned Deep Zoom on.
inline constexpr const char* kDeepZoomTurnedOn =
    "This location lies beyond the standard drawing, so Deep Zoom is now on (Options > Deep "
    "Zoom).";

// True for a name that ends in ".kfr" (any case): the program opens it as a location file.
bool IsLocationPath(const std::string& path);

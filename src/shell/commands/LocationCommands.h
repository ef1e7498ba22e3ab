#pragma once
// File > Open Location... and Save Location...: a view as location text (a .kfr file), which
// holds what a parameter file cannot (centres of any length, magnifications beyond a double).

#include "shell/commands/CommandViews.h"

#include <QString>

#include <string>

class DrawingControl;

class LocationCommands {
public:
    LocationCommands(const CommandViews& views, DrawingControl& drawing);

    // Asks for a location file and opens it.
    void OpenLocation1Click();
    // Fills the Parameters window from the location file `path` (the system's bytes) and
    // starts; the fields the file does not name keep their texts. A file that cannot be read
    // changes nothing and says why.
    void OpenPath(const std::string& path);
    // Writes the view on the screen, with its texts whole, to a location file.
    void SaveLocation1Click();

private:
    void Warn(const QString& text);

    MainDocument m_doc;
    ParametersView& m_params;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
};

// True for a name that ends in ".kfr" (any case): the program opens it as a location file.
bool IsLocationPath(const std::string& path);

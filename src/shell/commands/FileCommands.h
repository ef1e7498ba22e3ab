#pragma once
// The file commands of the main window: open and save a parameter file, save the picture.

#include "shell/commands/CommandViews.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class DrawingControl;

class FileCommands {
public:
    FileCommands(const CommandViews& views, DrawingControl& drawing);

    // Reads a parameter file into the record and the Parameters window; shows its saved bitmap
    // or draws it anew.
    void Open1Click();
    // What Open does once a path is chosen; the program's start runs it on a file it is given.
    void OpenPath(const QString& path);
    // The same for a path as the system's bytes (a name from the command line or a record).
    void OpenPath(const std::string& path);
    // Writes the record to a parameter file, offering to save the picture first.
    void Save1Click();
    // Writes the picture on the screen as an uncompressed 24-bit BMP file.
    void SaveImage1Click();

    // Called with the file's path (the system's bytes) after a parameter file was opened or
    // saved, and with `withPicture` true when the open showed the file's saved picture.
    void SetFileListener(std::function<void(const std::string& path, bool withPicture)> listener) {
        m_onFile = std::move(listener);
    }

private:
    // Switches both tool windows between normal and stay-on-top style around a dialog.
    void ToolWindowsOnTop(bool on);
    // Loads the record's bitmap and the view it shows. Unreadable: a missing or unreadable
    // bitmap, already reported with what is wrong; Failed: a field error was reported.
    enum class LoadResult { Loaded, Unreadable, Failed };
    LoadResult LoadSavedBitmap();
    void FillParameters();
    // Stores the code in the record's State and shows its text.
    void SetRenderState(std::uint8_t code);
    void Warn(const QString& text);
    // Why the view on the screen does not fit a parameter file (its texts whole, as the last
    // start or view shown had them), or "" when it does.
    std::string ShownViewMisfit() const;
    // Shows the save dialog preset with the default name and the extension; a chosen path that
    // the record cannot hold is refused with a message.
    std::optional<QString> AskSavePath(const QString& title, const QString& filter,
                                       const char* extension);

    MainDocument m_doc;
    ParametersView& m_params;
    PictureView& m_picture;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    std::function<void(const std::string&, bool)> m_onFile;
};

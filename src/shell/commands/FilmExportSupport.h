#pragma once
// The window's side of a zoom video: the film's name, the windows held still while it is made,
// and the word in the status bar when it is done.

#include "shell/commands/Dialogs.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QWidget;

// Asks for the film's file, proposing the view's name with .mp4 (`viewName` as bytes). A name
// typed without .mp4 gets it before the question whether an existing file is replaced, so the
// question names the file that would be: No asks for a name again. The chosen name as bytes,
// or none when cancelled.
std::optional<std::string> AskFilmPath(Dialogs& dialogs, const std::string& viewName);

// While it lives, the user's input (mouse, keys, wheel, shortcuts) reaches dialogs alone: the
// windows stay still as under a modal dialog, but a window can still be asked to close.
class InputToDialogsOnly : public QObject {
public:
    InputToDialogsOnly();
    ~InputToDialogsOnly() override;
    InputToDialogsOnly(const InputToDialogsOnly&) = delete;
    InputToDialogsOnly& operator=(const InputToDialogsOnly&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows "Zoom video written: PATH" over `gauge` in the status bar `panel` for ten seconds.
void ShowFilmWritten(QWidget* panel, QWidget* gauge, const QString& path);

#pragma once
// Message boxes and file dialogs behind one interface: the program uses Qt's, tests script them.

#include <QColor>
#include <QString>

#include <optional>

class Dialogs {
public:
    enum class MessageKind { Warning, Error, Information, Confirmation, Stop };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Button { Ok, Cancel, Yes, No };

    // What a file dialog is set up with before it is shown.
    struct FileRequest {
        QString title;
        // Pairs of description and pattern separated by "|": "Text (*.txt)|*.txt|All|*.*".
        QString filter;
        // Added to a name typed without an extension (at most 3 characters, without the dot).
        QString defaultExt;
        // Preset file name, cut to 79 characters; none keeps the name this dialog last returned.
        std::optional<QString> fileName;
        // A save dialog asks before a chosen file is replaced; off where the caller asks itself
        // (after it has settled the name).
        bool confirmOverwrite = true;
    };

    // The length and frame size of a zoom video.
    struct FilmChoice {
        double seconds = 10.0;
        int width = 1280;
        int height = 720;
    };

    virtual ~Dialogs() = default;

    // Shows a modal message box and returns the button that closed it.
    virtual Button Message(MessageKind kind, const QString& caption, const QString& text,
                           Buttons buttons) = 0;
    // Shows the open dialog; the chosen path, or none when cancelled.
    virtual std::optional<QString> OpenFile(const FileRequest& request) = 0;
    // Shows the save dialog; the chosen path, or none when cancelled.
    virtual std::optional<QString> SaveFile(const FileRequest& request) = 0;
    // Asks for a zoom video's seconds and size, starting from `preset`; none when cancelled.
    // The sides come back even, from 20 to 4096.
    virtual std::optional<FilmChoice> AskFilm(const FilmChoice& preset) = 0;
    // Asks for a colour, starting from `initial`, with `title` as the caption; none when
    // cancelled.
    virtual std::optional<QColor> ChooseColour(const QColor& initial, const QString& title) = 0;

    // The application's general error report: stop icon, OK, the title as caption, text + ".".
    void ReportError(const QString& text);

    // The usual caption of a kind: "Warning", "Error", "Information", "Confirm" (stop: title).
    static QString DefaultCaption(MessageKind kind);

    // The longest file name a dialog takes or gives.
    static constexpr int kMaxFileName = 79;
};

#pragma once
// Dialogs for tests: answers come from queues, and every box and file dialog shown is recorded.

#include "shell/commands/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedDialogs : public Dialogs {
public:
    struct ShownMessage {
        MessageKind kind;
        QString caption;
        QString text;
        Buttons buttons;
    };
    struct ShownFileDialog {
        bool save;
        FileRequest request;
    };

    // Answers to the next message boxes; when empty, a box is answered with OK or Yes.
    std::deque<Button> messageAnswers;
    // Answers to the next file dialogs; when empty, a dialog is cancelled.
    std::deque<std::optional<QString>> fileAnswers;

    // Answers to the next zoom video dialogs; when empty, the preset is taken.
    std::deque<std::optional<FilmChoice>> filmAnswers;

    std::vector<ShownMessage> messages;
    std::vector<FilmChoice> filmPresets;
    std::vector<ShownFileDialog> fileDialogs;
    // Runs while a file dialog is "shown", before it answers (tests look at the windows then).
    std::function<void()> whileFileDialog;

    Button Message(MessageKind kind, const QString& caption, const QString& text,
                   Buttons buttons) override {
        messages.push_back({kind, caption, text, buttons});
        if (!messageAnswers.empty()) {
            const Button answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Button::Ok : Button::Yes;
    }

    std::optional<QString> OpenFile(const FileRequest& request) override {
        return answerFile(false, request);
    }

    std::optional<QString> SaveFile(const FileRequest& request) override {
        return answerFile(true, request);
    }

    std::optional<FilmChoice> AskFilm(const FilmChoice& preset) override {
        filmPresets.push_back(preset);
        if (filmAnswers.empty())
            return preset;
        auto answer = filmAnswers.front();
        filmAnswers.pop_front();
        return answer;
    }

private:
    std::optional<QString> answerFile(bool save, FileRequest request) {
        if (request.fileName)
            request.fileName = request.fileName->left(kMaxFileName);
        fileDialogs.push_back({save, request});
        if (whileFileDialog)
            whileFileDialog();
        if (fileAnswers.empty())
            return std::nullopt;
        // The text is taken out apart from the optional, which keeps g++ 12 from warning that
        // the optional's copy may be uninitialised.
        const bool cancelled = !fileAnswers.front().has_value();
        const QString text = cancelled ? QString() : *fileAnswers.front();
        fileAnswers.pop_front();
        if (cancelled)
            return std::nullopt;
        return text;
    }
};

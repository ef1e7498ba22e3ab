#pragma once
// The program's dialogs: QMessageBox and Qt's own (non-native) QFileDialog.

#include "shell/commands/Dialogs.h"

#include <QStringList>

class QWidget;

class QtDialogs : public Dialogs {
public:
    // Dialogs open centred over the given window (none: over the program's main window while it
    // is shown, else over the active window).
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParent(QWidget* parent) { m_parent = parent; }

    Button Message(MessageKind kind, const QString& caption, const QString& text,
                   Buttons buttons) override;
    std::optional<QString> OpenFile(const FileRequest& request) override;
    std::optional<QString> SaveFile(const FileRequest& request) override;
    std::optional<FilmChoice> AskFilm(const FilmChoice& preset) override;
    std::optional<QColor> ChooseColour(const QColor& initial, const QString& title) override;

    // "Desc (*.a)|*.a|All|*.*" as Qt's filter list: "Desc (*.a)", "All (*.*)".
    static QStringList QtFilters(const QString& filter);
    // The one extension a Qt filter names ("Desc (*.png)" gives "png"); none for "(*.*)" or
    // several patterns.
    static std::optional<QString> SuffixOf(const QString& qtFilter);

private:
    QWidget* dialogParent() const;
    std::optional<QString> runFileDialog(const FileRequest& request, bool save, QString& lastName,
                                         QString& lastDir);

    QWidget* m_parent = nullptr;
    // Each dialog keeps the name it last returned, like a dialog object kept between uses.
    QString m_lastOpenName;
    QString m_lastOpenDir;
    QString m_lastSaveName;
    QString m_lastSaveDir;
};

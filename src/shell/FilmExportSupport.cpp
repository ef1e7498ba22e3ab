/*
 * Supports the zoom-video export. It asks for an output path and does its own overwrite check on
 * the final name. While an InputToDialogsOnly exists, user input is dropped everywhere but in
 * dialogs. After a film is written, a notice sits over the progress gauge for a while.
 */
#include "shell/FilmExportSupport.h"

#include "files/file_names.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

namespace {

// Ten seconds.
constexpr int kShownMilliseconds = 10000;

// The window an event's receiver belongs to; null for objects that are not widgets.
QWidget* windowOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? widget->window() : nullptr;
}

// Only clicks, wheel, keys, shortcuts, context menus and drops count as input; paint, resize and
// timer events are never held back.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<std::string> AskFilmPath(Dialogs& dialogs, const std::string& viewName) {
    QString preset = QFile::decodeName(QByteArray::fromStdString(zentrova::FilmNameFor(viewName)));
    // A path too long for the dialog's preset is proposed by its file name alone.
    if (preset.size() > Dialogs::kMaxFileName)
        preset = QFileInfo(preset).fileName();
    // The loop ends on a cancel, a free path or a confirmed replacement; answering No reopens the
    // dialog preset to the rejected path.
    for (;;) {
        Dialogs::FileRequest request{QStringLiteral("Export Zoom Video"),
                                     QStringLiteral("MP4 Video (*.mp4)|*.mp4"),
                                     QStringLiteral("mp4"), preset};
        // Existence is checked below on the path after the film extension is added, not on the one
        // the dialog returns.
        request.confirmOverwrite = false;
        const std::optional<QString> chosen = dialogs.SaveFile(request);
        if (!chosen)
            return std::nullopt;
        const std::string path =
            zentrova::WithFilmExtension(QFile::encodeName(*chosen).toStdString());
        const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
        struct stat existing {};
        // Any lstat failure counts as a free path. Because lstat does not follow links, a dangling
        // symbolic link still counts as existing.
        if (::lstat(path.c_str(), &existing) != 0)
            return path;
        const Dialogs::Button answer =
            dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Export Zoom Video"),
                            QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                .arg(QFileInfo(shown).fileName()),
                            Dialogs::Buttons::YesNo);
        if (answer == Dialogs::Button::Yes)
            return path;
        // A rejected path too long for the preset is proposed again by its file name alone, as at
        // the start.
        preset = shown.size() > Dialogs::kMaxFileName ? QFileInfo(shown).fileName() : shown;
    }
}

InputToDialogsOnly::InputToDialogsOnly() {
    qApp->installEventFilter(this);
}

InputToDialogsOnly::~InputToDialogsOnly() {
    qApp->removeEventFilter(this);
}

bool InputToDialogsOnly::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event through unchanged.
    if (!isUserInput(event->type()))
        return false;
    // Shortcuts go to actions, which belong to no dialog.
    QWidget* window = windowOf(watched);
    // True swallows the event: any input to a widget whose window is not a QDialog, and to any
    // object that is not a widget, is dropped.
    return !(window && qobject_cast<QDialog*>(window));
}

void ShowFilmWritten(QWidget* panel, QWidget* gauge, const QString& path) {
    // The label is found again by its object name, so repeated exports reuse one label instead of
    // stacking new ones.
    auto* label = panel->findChild<QLabel*>(QStringLiteral("FilmWritten"));
    if (!label) {
        label = new QLabel(panel);
        label->setObjectName(QStringLiteral("FilmWritten"));
        label->setAutoFillBackground(true);
    }
    label->setGeometry(gauge->geometry());
    const QString text = QStringLiteral("Zoom video written: %1").arg(path);
    label->setToolTip(text);
    // The shown text is cut in the middle to fit the label, less 4 pixels; the full text stays in
    // the tooltip.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width() - 4));
    label->show();
    label->raise();
    // The label is the timer's context, so the hide is dropped if the label is deleted first.
    QTimer::singleShot(kShownMilliseconds, label, &QLabel::hide);
}

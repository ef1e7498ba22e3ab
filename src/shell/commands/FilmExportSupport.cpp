#include "shell/commands/FilmExportSupport.h"

#include "files/file_names.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

namespace {

constexpr int kShownMilliseconds = 10000;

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
    for (;;) {
        Dialogs::FileRequest request{QStringLiteral("Export Zoom Video"),
                                     QStringLiteral("MP4 Video (*.mp4)|*.mp4"),
                                     QStringLiteral("mp4"), preset};
        request.confirmOverwrite = false;
        const std::optional<QString> chosen = dialogs.SaveFile(request);
        if (!chosen)
            return std::nullopt;
        const std::string path =
            zentrova::WithFilmExtension(QFile::encodeName(*chosen).toStdString());
        const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
        struct stat existing {};
        if (::lstat(path.c_str(), &existing) != 0)
            return path;
        const Dialogs::Button answer =
            dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Export Zoom Video"),
                            QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                .arg(QFileInfo(shown).fileName()),
                            Dialogs::Buttons::YesNo);
        if (answer == Dialogs::Button::Yes)
            return path;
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
    // A window hands its input on to its widgets, where it is sorted.
    if (!isUserInput(event->type()) || watched->isWindowType())
        return false;
    // The widget an event belongs to: a shortcut goes to an action or a QShortcut, whose
    // parent is the widget.
    QObject* object = watched;
    while (object && !object->isWidgetType())
        object = object->parent();
    const auto* widget = static_cast<QWidget*>(object);
    return !(widget && qobject_cast<QDialog*>(widget->window()));
}

void ShowFilmWritten(QWidget* panel, QWidget* gauge, const QString& path) {
    auto* label = panel->findChild<QLabel*>(QStringLiteral("FilmWritten"));
    if (!label) {
        label = new QLabel(panel);
        label->setObjectName(QStringLiteral("FilmWritten"));
        label->setAutoFillBackground(true);
        // The status bar's own font, that of its State panel.
        if (const auto* state = panel->findChild<QLabel*>(QStringLiteral("State")))
            label->setFont(state->font());
    }
    label->setGeometry(gauge->geometry());
    const QString words = QStringLiteral("Zoom video written: ");
    label->setToolTip(words + path);
    // The path gives way from its start where the panel is too narrow: the file's name stays.
    const QFontMetrics metrics = label->fontMetrics();
    const int room = label->width() - 4 - metrics.horizontalAdvance(words);
    label->setText(words + metrics.elidedText(path, Qt::ElideLeft, room));
    label->show();
    label->raise();
    QTimer::singleShot(kShownMilliseconds, label, &QLabel::hide);
}

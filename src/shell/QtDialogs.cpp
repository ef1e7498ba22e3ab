#include "shell/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

QMessageBox::Icon iconOf(Dialogs::MessageKind kind) {
    switch (kind) {
    case Dialogs::MessageKind::Warning:
        return QMessageBox::Warning;
    case Dialogs::MessageKind::Error:
    case Dialogs::MessageKind::Stop:
        return QMessageBox::Critical;
    case Dialogs::MessageKind::Information:
        return QMessageBox::Information;
    case Dialogs::MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return QMessageBox::Ok;
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The button a box closed by Escape or its close button counts as.
Dialogs::Button escapeAnswer(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return Dialogs::Button::Ok;
    case Dialogs::Buttons::YesNo:
        return Dialogs::Button::No;
    case Dialogs::Buttons::OkCancel:
    case Dialogs::Buttons::YesNoCancel:
        break;
    }
    return Dialogs::Button::Cancel;
}

// The program's main window, or none while it is not shown.
QWidget* visibleMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

QWidget* QtDialogs::dialogParent() const {
    if (m_parent)
        return m_parent;
    // Over the main window, not over whichever window is active: a tool window at the screen's
    // edge would put the dialog far from the picture it is about.
    if (QWidget* mainWindow = visibleMainWindow())
        return mainWindow;
    return QApplication::activeWindow();
}

Dialogs::Button QtDialogs::Message(MessageKind kind, const QString& caption, const QString& text,
                                   Buttons buttons) {
    QMessageBox box(iconOf(kind), caption, text, buttonsOf(buttons), dialogParent());
    // The tool windows stay on top of the program's windows: a box must not hide behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Button::Ok;
    case QMessageBox::Cancel:
        return Button::Cancel;
    case QMessageBox::Yes:
        return Button::Yes;
    case QMessageBox::No:
        return Button::No;
    default:
        return escapeAnswer(buttons);
    }
}

QStringList QtDialogs::QtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses; add them when the description lacks them.
        if (description.contains(QLatin1Char('(')) && description.contains(patterns))
            result << description;
        else
            result << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

std::optional<QString> QtDialogs::SuffixOf(const QString& qtFilter) {
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)\\)$"));
    const QRegularExpressionMatch match = single.match(qtFilter);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> QtDialogs::OpenFile(const FileRequest& request) {
    return runFileDialog(request, false, m_lastOpenName, m_lastOpenDir);
}

std::optional<QString> QtDialogs::SaveFile(const FileRequest& request) {
    return runFileDialog(request, true, m_lastSaveName, m_lastSaveDir);
}

std::optional<Dialogs::FilmChoice> QtDialogs::AskFilm(const FilmChoice& preset) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(QStringLiteral("Zoom Video"));
    // Like the message boxes, above the tool windows that stay on top of the program's windows.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* seconds = new QDoubleSpinBox(&dialog);
    seconds->setObjectName(QStringLiteral("seconds"));
    seconds->setRange(0.1, 3600.0);
    seconds->setDecimals(1);
    seconds->setSuffix(QStringLiteral(" s"));
    seconds->setValue(preset.seconds);
    const auto side = [&dialog](const char* name, int value) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(QLatin1String(name));
        box->setRange(20, 4096);
        box->setSingleStep(2);
        box->setValue(value);
        return box;
    };
    QSpinBox* width = side("width", preset.width);
    QSpinBox* height = side("height", preset.height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Length:"), seconds);
    form->addRow(QStringLiteral("Width:"), width);
    form->addRow(QStringLiteral("Height:"), height);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The film's colour planes are half the size: odd sides go down to the even number.
    return FilmChoice{seconds->value(), width->value() & ~1, height->value() & ~1};
}

std::optional<QString> QtDialogs::runFileDialog(const FileRequest& request, bool save,
                                                QString& lastName, QString& lastDir) {
    if (request.fileName)
        lastName = request.fileName->left(kMaxFileName);
    QFileDialog dialog(dialogParent(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // A filter that names one extension gives that extension to a name typed without one, so
    // choosing "(*.png)" saves a .png; the others keep the request's default extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &request](const QString& filter) {
                         dialog.setDefaultSuffix(SuffixOf(filter).value_or(request.defaultExt));
                     });
    // Each dialog opens in the folder it was last used in; a preset path names its own folder.
    if (!lastDir.isEmpty())
        dialog.setDirectory(lastDir);
    if (!lastName.isEmpty())
        dialog.selectFile(lastName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The chosen path is returned whole: a Linux path is often longer than 79 characters.
    lastName = dialog.selectedFiles().constFirst();
    lastDir = QFileInfo(lastName).absolutePath();
    return lastName;
}

std::optional<QColor> QtDialogs::ChooseColour(const QColor& initial, const QString& title) {
    // Qt's own dialog, like the file dialogs: the same on every desktop.
    const QColor colour =
        QColorDialog::getColor(initial, dialogParent(), title, QColorDialog::DontUseNativeDialog);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

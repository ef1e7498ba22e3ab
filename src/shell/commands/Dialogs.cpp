/*
 * Supplies the two non-virtual helpers of Dialogs: the standard error report, built on the virtual
 * Message, and the default caption for each message kind.
 */
#include "shell/commands/Dialogs.h"

#include "shell/commands/AppTitle.h"

void Dialogs::ReportError(const QString& text) {
    // Every report gets a period appended to its text.
    Message(MessageKind::Stop, QString::fromLatin1(zentrova::kApplicationTitle),
            text + QLatin1Char('.'), Buttons::Ok);
}

QString Dialogs::DefaultCaption(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirm");
    case MessageKind::Stop:
        // Stop, and any value outside the listed kinds, gets the application title.
        break;
    }
    return QString::fromLatin1(zentrova::kApplicationTitle);
}

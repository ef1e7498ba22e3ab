/*
 * Keeps one label per note name as a child of the panel and finds it again by that object name on
 * each call. A label is made only when there is text to show, and an empty text hides it.
 */
#include "shell/StatusNotes.h"

#include "toolwindows/tool_fonts.h"

#include <QLabel>

void ShowStatusNote(QWidget* panel, const QRect& area, const char* name, const QString& text) {
    auto* label = panel->findChild<QLabel*>(QLatin1String(name));
    if (!label) {
        if (text.isEmpty())
            return;
        label = new QLabel(panel);
        label->setObjectName(QLatin1String(name));
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        // Two lines fit the status bar's height.
        label->setFont(zentrova::toolwindows::arialFont(text.contains(QLatin1Char('\n')) ? 9 : 11));
        label->setContentsMargins(2, 0, 2, 0);
    }
    if (text.isEmpty()) {
        label->hide();
        return;
    }
    // The font is chosen again on every call, because a note first made with one line may later
    // carry two, which need the smaller size.
    label->setFont(zentrova::toolwindows::arialFont(text.contains(QLatin1Char('\n')) ? 9 : 11));
    label->setGeometry(area);
    label->setText(text);
    label->setToolTip(text);
    label->show();
    label->raise();
}

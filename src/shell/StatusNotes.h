#pragma once
// Notes laid over a part of the status bar: a label that covers the panels beneath while it
// has something to say.

#include <QRect>
#include <QString>

class QWidget;

// Shows `text` in the label named `name` over `area` of `panel` (made at the first call), in a
// small font, one line or two; an empty text hides the label and the panels show again.
void ShowStatusNote(QWidget* panel, const QRect& area, const char* name, const QString& text);

#pragma once
// The dotted outline that follows the pointer while a tool window is dragged by its caption bar.

#include <QWidget>

namespace zentrova::toolwindows {

class DragOutline : public QWidget {
    Q_OBJECT
public:
    // A hidden, frameless, input-transparent top-level window that shows only a 1-pixel outline.
    DragOutline();

    // Shows the outline around the given screen rectangle.
    void showAt(const QRect& screenRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace zentrova::toolwindows

#include "toolwindows/speed_button.h"

#include <QPainter>

namespace zentrova::toolwindows {

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap glyph = icon().pixmap(iconSize(), devicePixelRatio(), mode);
    if (glyph.isNull())
        return;
    // The glyph sits centred and shifts one pixel down and right while the button is held down.
    QPoint at((width() - iconSize().width()) / 2, (height() - iconSize().height()) / 2);
    if (isDown())
        at += QPoint(1, 1);
    painter.drawPixmap(at, glyph);
}

} // namespace zentrova::toolwindows

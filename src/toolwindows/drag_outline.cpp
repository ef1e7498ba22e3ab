#include "toolwindows/drag_outline.h"

#include <QPainter>
#include <QRegion>

namespace zentrova::toolwindows {

DragOutline::DragOutline()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("DragOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void DragOutline::showAt(const QRect& screenRect) {
    setGeometry(screenRect);
    show();
    raise();
}

void DragOutline::resizeEvent(QResizeEvent*) {
    // Only the 1-pixel border belongs to the window, so whatever lies inside stays visible.
    const QRegion whole(rect());
    setMask(width() > 2 && height() > 2 ? whole - QRegion(rect().adjusted(1, 1, -1, -1)) : whole);
}

void DragOutline::paintEvent(QPaintEvent*) {
    // Alternating black and white pixels: a dotted outline that shows on any background.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QPen dots(Qt::black, 1, Qt::CustomDashLine);
    dots.setDashPattern({1.0, 1.0});
    painter.setPen(dots);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace zentrova::toolwindows

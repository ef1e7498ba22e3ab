/*
 * Paints a six-point check-mark polygon, antialiased with a dark green outline and a lighter green
 * fill, onto a transparent 18 x 18 pixmap.
 */
#include "resources/OkGlyph.h"

#include <QPainter>
#include <QPolygonF>

namespace zentrova {

QPixmap PaintOkGlyph() {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPolygonF mark(
        {{2.0, 9.5}, {4.5, 7.0}, {7.5, 10.0}, {14.0, 3.5}, {16.5, 6.0}, {7.5, 15.0}});
    painter.setPen(QPen(QColor(0, 96, 0), 1.0));
    painter.setBrush(QColor(0, 160, 0));
    painter.drawPolygon(mark);
    return pixmap;
}

} // namespace zentrova

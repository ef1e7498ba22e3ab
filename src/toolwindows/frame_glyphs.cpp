/*
 * Paints the caption-bar glyphs into pixmaps. raisedGlyph draws the shared light grey 14 x 14
 * bevelled face and then calls the given lambda for the symbol, so each public function supplies
 * only its symbol. fillTriangle gives the solid black triangles of the roll-up and unroll glyphs.
 */
#include "toolwindows/frame_glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <functional>

namespace zentrova::toolwindows {

namespace {

constexpr int kGlyphSide = 14;

// Paints a raised 14 x 14 face (white top and left edge, black bottom and right edge) and then
// the symbol on it.
QIcon raisedGlyph(const std::function<void(QPainter&)>& drawSymbol) {
    QPixmap pixmap(kGlyphSide, kGlyphSide);
    pixmap.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&pixmap);
    const int last = kGlyphSide - 1;
    painter.setPen(Qt::white);
    // The white edges stop one pixel short of the far corners, so the black bottom and right edges
    // own the corners at (13, 0) and (0, 13).
    painter.drawLine(0, 0, last - 1, 0);
    painter.drawLine(0, 0, 0, last - 1);
    painter.setPen(Qt::black);
    painter.drawLine(0, last, last, last);
    painter.drawLine(last, 0, last, last);
    drawSymbol(painter);
    painter.end();
    return QIcon(pixmap);
}

void fillTriangle(QPainter& painter, const QPolygon& corners) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(corners);
}

} // namespace

QIcon closeGlyph() {
    return raisedGlyph([](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 1));
        // Each diagonal is drawn twice, the second time shifted one pixel right, which gives an X
        // two pixels thick running from x 3 to x 10.
        for (int shift = 0; shift < 2; ++shift) {
            painter.drawLine(3 + shift, 3, 9 + shift, 9);
            painter.drawLine(9 + shift, 3, 3 + shift, 9);
        }
    });
}

QIcon rollUpGlyph() {
    return raisedGlyph([](QPainter& painter) {
        painter.fillRect(3, 3, 7, 2, Qt::black);
        fillTriangle(painter, QPolygon({QPoint(3, 10), QPoint(9, 10), QPoint(6, 7)}));
    });
}

QIcon unrollGlyph() {
    return raisedGlyph([](QPainter& painter) {
        fillTriangle(painter, QPolygon({QPoint(3, 4), QPoint(9, 4), QPoint(6, 7)}));
        painter.fillRect(3, 9, 7, 2, Qt::black);
    });
}

} // namespace zentrova::toolwindows

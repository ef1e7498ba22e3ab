/*
 * Paints the group box itself rather than through the style: first an etched frame whose top line
 * sits at half the title's height, with the title's area clipped out, then the title text.
 */
#include "toolwindows/group_box.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

constexpr int kTitleIndent = 8;
constexpr int kTitlePadding = 2;

} // namespace

TGroupBox::TGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect TGroupBox::titleRect() const {
    const QFontMetrics metrics = fontMetrics();
    // The title area is padded by 2 pixels on each side, so the break in the frame line leaves a
    // small gap around the text.
    const int width = metrics.horizontalAdvance(title()) + 2 * kTitlePadding;
    return {kTitleIndent, 0, width, metrics.height()};
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect titleArea = titleRect();
    // An etched line (shadow, then light) whose top edge passes through the title's middle.
    const int lineTop = titleArea.height() / 2;
    painter.save();
    // Clipping out the title rectangle breaks the frame's top line behind the title, so the line
    // never crosses the text.
    painter.setClipRegion(QRegion(rect()).subtracted(titleArea));
    qDrawShadeRect(&painter, QRect(0, lineTop, width(), height() - lineTop), palette(), true, 1);
    painter.restore();
    style()->drawItemText(&painter, titleArea.adjusted(kTitlePadding, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

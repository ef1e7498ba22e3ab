#include "shell/Percent.h"

#include "model/real.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Fills the rectangle with corners (x1, y1) and (x2, y2), the second corner excluded.
void fillCorners(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& color) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

// The font with every property marked as set, so that painting takes nothing from the widget's
// own font, which a widget inherits from its parent.
QFont completeFont(const QFont& font) {
    QFont complete = font;
    complete.setResolveMask(QFont::AllPropertiesResolved);
    return complete;
}

} // namespace

TPERCENT::TPERCENT(QWidget* parent) : QWidget(parent) {
    resize(90, 20);
}

void TPERCENT::SetPercentShaded(std::int16_t value) {
    m_percentShaded = std::clamp<std::int16_t>(value, 0, 100);
    repaint();
}

void TPERCENT::SetPercentColor(std::uint32_t color) {
    m_percentColor = color;
    repaint();
}

void TPERCENT::SetFont(const QFont& font) {
    m_font = font;
    repaint();
}

void TPERCENT::SetShowPercent(bool show) {
    m_showPercent = show;
    repaint();
}

void TPERCENT::SetCaption(const QString& caption) {
    m_caption = caption.left(255);
    repaint();
}

void TPERCENT::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    m_isHorizontal = w >= h;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Sunken frame: grey left and top edges, white right and bottom edges.
    const QColor grey(0x80, 0x80, 0x80);
    fillCorners(painter, 0, 1, 1, h + 1, grey);
    fillCorners(painter, 0, 0, w - 1, 1, grey);
    fillCorners(painter, w - 1, 0, w, h - 1, Qt::white);
    fillCorners(painter, 1, h - 1, w, h, Qt::white);

    // Black border around a white inside.
    fillCorners(painter, 1, 1, w - 1, h - 1, Qt::black);
    fillCorners(painter, 2, 2, w - 2, h - 2, Qt::white);

    // The bar: from the left when horizontal, upwards from the bottom when vertical.
    const QColor barColor = colorFromBgr(m_percentColor);
    const zentrova::Real hundred = 100.0f;
    if (m_isHorizontal) {
        const zentrova::Real r =
            zentrova::Real(w - 4) * (zentrova::Real(m_percentShaded) / hundred);
        const int length = int(zentrova::RoundEven(r));
        fillCorners(painter, 2, 2, length + 2, h - 2, barColor);
    } else {
        const zentrova::Real r =
            zentrova::Real(h - 4) * (zentrova::Real(100 - m_percentShaded) / hundred);
        const int top = int(zentrova::RoundEven(r));
        fillCorners(painter, 2, h - 2, w - 2, top + 2, barColor);
    }

    QString text = m_caption;
    if (m_showPercent) {
        m_canvasFont = m_font;
        text = QString::number(m_percentShaded) + QLatin1Char('%');
    }
    // The text goes over bar and white alike, without a background of its own; it is measured
    // in the very font it is drawn with.
    painter.setFont(completeFont(m_canvasFont));
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics = painter.fontMetrics();
    const int x = (w - metrics.horizontalAdvance(text)) / 2;
    const int y = (h - metrics.height()) / 2;
    painter.drawText(x, y + metrics.ascent(), text);
}

void TPERCENT::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TPERCENT::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TPERCENT::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
    if (rect().contains(p))
        emit Click();
}

void TPERCENT::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}

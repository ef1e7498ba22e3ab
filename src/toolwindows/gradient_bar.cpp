/*
 * Draws the gradient as a colour strip with one triangular handle per stop beneath it, and turns
 * mouse input into callbacks. Apart from the selection, it never changes the stops itself. XOf and
 * PositionOf share one mapping between a 0..1 position and a pixel column inside the side margins,
 * and both painting and hit testing use it. A press selects the nearest handle and starts a drag.
 * Moves report the dragged stop's new position until release, and a double click reports the
 * position at which to add a stop.
 */
#include "toolwindows/gradient_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace zentrova::toolwindows {

namespace {

// Red is taken from the low byte, then green, then blue, so 0x0000FF gives pure red.
QColor QtColour(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

GradientBar::GradientBar(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(36);
    setCursor(Qt::PointingHandCursor);
}

void GradientBar::SetGradient(const Gradient& gradient, int selected) {
    m_gradient = gradient;
    m_selected = selected;
    update();
}

int GradientBar::XOf(double position) const {
    // The span is at least 1, so a narrow widget never divides by zero. With a width of 100 the
    // span is 87, and position 0.5 maps to 6 + lround(43.5) = 50.
    const int span = std::max(width() - 2 * kMargin - 1, 1);
    return kMargin + static_cast<int>(std::lround(std::clamp(position, 0.0, 1.0) * span));
}

double GradientBar::PositionOf(int x) const {
    const int span = std::max(width() - 2 * kMargin - 1, 1);
    return std::clamp(static_cast<double>(x - kMargin) / span, 0.0, 1.0);
}

void GradientBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int stripBottom = height() - kHandleHeight - 1;
    for (int x = kMargin; x < width() - kMargin; ++x) {
        // The rightmost columns map to 1.0, so the position is kept just below 1.0 and every
        // column samples inside the range [0, 1).
        const double u = std::min(PositionOf(x), std::nextafter(1.0, 0.0));
        painter.setPen(QtColour(GradientColourAt(m_gradient, u)));
        painter.drawLine(x, 0, x, stripBottom);
    }
    painter.setPen(Qt::black);
    painter.drawRect(kMargin - 1, 0, width() - 2 * kMargin + 1, stripBottom);
    for (int i = 0; i < static_cast<int>(m_gradient.stops.size()); ++i) {
        const ColourStop& stop = m_gradient.stops[static_cast<std::size_t>(i)];
        const int x = XOf(stop.position);
        const int top = stripBottom + 1;
        QPolygon handle;
        handle << QPoint(x, top) << QPoint(x - 5, top + kHandleHeight - 1)
               << QPoint(x + 5, top + kHandleHeight - 1);
        painter.setBrush(QtColour(stop.colour));
        painter.setPen(QPen(i == m_selected ? Qt::red : Qt::black, i == m_selected ? 2 : 1));
        painter.drawPolygon(handle);
    }
}

void GradientBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_gradient.stops.empty())
        return;
    const int x = event->position().toPoint().x();
    int nearest = 0;
    // The search starts far above any pixel distance. Only a strictly smaller distance replaces
    // the best one, so on a tie the earlier stop wins.
    int best = 1 << 30;
    for (int i = 0; i < static_cast<int>(m_gradient.stops.size()); ++i) {
        const int d = std::abs(XOf(m_gradient.stops[static_cast<std::size_t>(i)].position) - x);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    m_selected = nearest;
    m_dragging = true;
    update();
    if (m_onSelect)
        m_onSelect(nearest);
}

void GradientBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || m_selected < 0 || !m_onMove)
        return;
    m_onMove(m_selected, PositionOf(event->position().toPoint().x()));
}

void GradientBar::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

void GradientBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click also ends the drag its first press began, so later moves do not shift the
    // selected stop.
    m_dragging = false;
    if (event->button() == Qt::LeftButton && m_onAdd)
        m_onAdd(PositionOf(event->position().toPoint().x()));
}

} // namespace zentrova::toolwindows

#pragma once
// The gradient strip of the Colours window: one turn of the gradient, its stops as handles
// below it. A press picks the nearest handle, a drag moves it, a double click adds a stop there.

#include "colors/gradient.h"

#include <QWidget>

#include <functional>

namespace zentrova::toolwindows {

class GradientBar : public QWidget {
public:
    explicit GradientBar(QWidget* parent = nullptr);

    // Shows `gradient` (sorted, as Colouring keeps it) with stop `selected` marked (-1: none).
    void SetGradient(const Gradient& gradient, int selected);
    const Gradient& Stops() const { return m_gradient; }
    int Selected() const { return m_selected; }

    // Told the stop chosen by a press.
    void SetOnSelect(std::function<void(int)> onSelect) { m_onSelect = std::move(onSelect); }
    // Told a stop's new position while it is dragged.
    void SetOnMove(std::function<void(int, double)> onMove) { m_onMove = std::move(onMove); }
    // Told the position of a double click.
    void SetOnAdd(std::function<void(double)> onAdd) { m_onAdd = std::move(onAdd); }

    // The x of a position within the strip, and back (clamped to 0..1).
    int XOf(double position) const;
    double PositionOf(int x) const;

    QSize sizeHint() const override { return {256, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int kMargin = 6;        // room for a handle at either end
    static constexpr int kHandleHeight = 10; // below the strip

    Gradient m_gradient;
    int m_selected = -1;
    bool m_dragging = false;
    std::function<void(int)> m_onSelect;
    std::function<void(int, double)> m_onMove;
    std::function<void(double)> m_onAdd;
};

} // namespace zentrova::toolwindows

#pragma once
// TPERCENT: a self-drawn percentage gauge, a coloured bar in a sunken frame with its number.

#include <QFont>
#include <QString>
#include <QWidget>

#include <cstdint>

class TPERCENT : public QWidget {
    Q_OBJECT

public:
    // A 90 x 20 gauge at 0 %, red bar, percentage text shown, empty caption.
    explicit TPERCENT(QWidget* parent = nullptr);

    std::int16_t PercentShaded() const { return m_percentShaded; }
    // Stores the value clamped to 0..100 and repaints at once.
    void SetPercentShaded(std::int16_t value);

    // True when the width is at least the height; recomputed at every paint.
    bool IsHorizontal() const { return m_isHorizontal; }

    // Bar colour as 0x00BBGGRR (red in the low byte).
    std::uint32_t PercentColor() const { return m_percentColor; }
    // Stores the bar colour (0x00BBGGRR) and repaints at once.
    void SetPercentColor(std::uint32_t color);

    const QFont& Font() const { return m_font; }
    // Copies the given font into the gauge's own font and repaints at once.
    void SetFont(const QFont& font);

    bool ShowPercent() const { return m_showPercent; }
    // True draws "N%", false draws Caption; repaints at once.
    void SetShowPercent(bool show);

    const QString& Caption() const { return m_caption; }
    // Stores the caption cut to 255 characters and repaints at once.
    void SetCaption(const QString& caption);

signals:
    // The mouse events of the control, for whoever wants them.
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::int16_t m_percentShaded = 0;
    bool m_isHorizontal = true;
    std::uint32_t m_percentColor = 0x000000FF;
    QFont m_font;
    bool m_showPercent = true;
    QString m_caption;
    // The font the drawing surface holds: the toolkit's default at first, then the last one
    // given; a caption is drawn in it.
    QFont m_canvasFont;
};

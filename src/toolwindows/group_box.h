#pragma once
// A group box drawn the classic way: the frame's top line runs through the middle of the title,
// which interrupts it, so the fields placed right below the title stay clear of the line.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the title is written, in the box's coordinates: at the top, a little indented.
    QRect titleRect() const;
};

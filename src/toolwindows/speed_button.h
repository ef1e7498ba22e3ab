#pragma once
// A small flat button that shows only its glyph, like the caption-bar buttons of the tool windows.

#include <QAbstractButton>

namespace zentrova::toolwindows {

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    // A flat glyph button; its size and glyph are set by the owner.
    explicit SpeedButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zentrova::toolwindows

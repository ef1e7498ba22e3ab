#pragma once
// Gives a top-level window its designed outer size, frame included, centred on its screen. On a
// desktop whose window manager draws the frame, the frame is known only once the window has been
// mapped and framed, so the placement is made again as soon as the frame first becomes known.

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

class DesignedPlacement : public QObject {
public:
    // Owned by the window; Place() makes the first placement once the window has a native handle.
    DesignedPlacement(QWidget& window, QSize outerSize);

    // Sizes and centres the window with the frame known now and watches for a frame to come.
    void Place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins currentFrame() const;

    QWidget& m_window;
    QSize m_outerSize;
    QMargins m_placedWith;
    bool m_watching = false;
};

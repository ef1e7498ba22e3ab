#include "shell/DesignedPlacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

DesignedPlacement::DesignedPlacement(QWidget& window, QSize outerSize)
    : QObject(&window), m_window(window), m_outerSize(outerSize) {}

QMargins DesignedPlacement::currentFrame() const {
    const QWindow* handle = m_window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void DesignedPlacement::Place() {
    m_placedWith = currentFrame();
    QRect outer(QPoint(m_window.x(), m_window.y()), m_outerSize);
    if (const QScreen* screen = m_window.screen()) {
        const QRect area = screen->geometry();
        outer.moveTopLeft({area.x() + (area.width() - m_outerSize.width()) / 2,
                           area.y() + (area.height() - m_outerSize.height()) / 2});
    }
    // The window's own geometry lies inside the frame; it is set from the frame just measured,
    // not from the one the widget last heard of.
    m_window.setGeometry(outer.marginsRemoved(m_placedWith));
    if (!m_watching && m_placedWith.isNull()) {
        if (QWindow* handle = m_window.windowHandle()) {
            handle->installEventFilter(this);
            m_watching = true;
        }
    }
}

bool DesignedPlacement::eventFilter(QObject* watched, QEvent* event) {
    // The window system announces a new frame by no event of its own; whatever reaches the window
    // next (its exposure, a move, a state change made by the window manager) finds it. While the
    // manager is still building the frame it can measure smaller than the window, which is no
    // frame to place by. The first whole frame ends the watch, so that later moves and resizes
    // by the user stay as they are.
    const QMargins frame = currentFrame();
    const bool whole =
        frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
    if (watched == m_window.windowHandle() && whole && frame != m_placedWith) {
        watched->removeEventFilter(this);
        m_watching = false;
        Place();
    }
    return QObject::eventFilter(watched, event);
}

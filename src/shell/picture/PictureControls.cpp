/*
 * Implements the three widgets of the scroll box. TImage paints a stored QImage and turns Qt's
 * mouse, wheel and leave events into signals in its own pixel coordinates. TShape draws an outline
 * rectangle and forwards pointer moves. TScrollContent keeps itself sized to its visible children
 * by filtering the move, resize, show and hide events of each widget added to it. When a TImage
 * sits in a TScrollContent, the resize done in SetPicture reaches that filter and the content
 * refits.
 */
#include "shell/picture/PictureControls.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt does not clear the background before painting, because paintEvent covers every exposed
    // pixel: the widget is always exactly the picture's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Stays empty until the first SetPicture.
    resize(0, 0);
}

void TImage::SetPicture(const QImage& picture) {
    // QImage shares its pixels until the owner writes to them, then the owner copies: this
    // widget keeps the picture exactly as it was handed over.
    m_picture = picture;
    resize(m_picture.size());
    update();
    emit PictureChanged();
}

void TImage::paintEvent(QPaintEvent* event) {
    // Only the exposed part: a large picture mostly lies outside the scroll box's view.
    QPainter painter(this);
    // The same rectangle is used as source and target, so pixels copy one to one with no scaling.
    painter.drawImage(event->rect(), m_picture, event->rect());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // The position is fractional; toPoint rounds it to the nearest pixel.
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void TImage::wheelEvent(QWheelEvent* event) {
    // A sideways turn still scrolls the scroll box; an upright one is taken here and zooms.
    if (event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    emit Wheel(p.x(), p.y(), event->angleDelta().y());
    event->accept();
}

void TImage::leaveEvent(QEvent* event) {
    emit PointerLeft();
    QWidget::leaveEvent(event);
}

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void TShape::paintEvent(QPaintEvent*) {
    // A zero-sized shape would give a rectangle to -1; nothing is drawn then.
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is Qt's cosmetic pen: a single pixel whatever the transform.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // The far edges sit at width-1 and height-1 so they fall inside the widget: a 10x10 shape
    // draws lines at 0 and 9.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void TShape::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

TScrollContent::TScrollContent(QWidget* parent) : QWidget(parent) {
    resize(0, 0);
}

// Example: shown children at (0,0) 300x200 and (50,250) 100x40 give 300x290. Resizing only on a
// change avoids an extra resize event.
void TScrollContent::FitChildren() {
    int right = 0;
    int bottom = 0;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Non-widget children are skipped, and so are hidden ones.
        if (!child || child->isHidden())
            continue;
        right = std::max(right, child->x() + child->width());
        bottom = std::max(bottom, child->y() + child->height());
    }
    if (size() != QSize(right, bottom))
        resize(right, bottom);
}

void TScrollContent::childEvent(QChildEvent* event) {
    // Only widget children are watched.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (event->removed())
        event->child()->removeEventFilter(this);
    QWidget::childEvent(event);
}

// Returns the base result so the children still get every event.
bool TScrollContent::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        FitChildren();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

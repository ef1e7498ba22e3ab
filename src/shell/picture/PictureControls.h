#pragma once
// The controls inside the main window's scroll box: the picture, the rubber band and the
// content area that grows to hold them.

#include <QImage>
#include <QWidget>

// Shows a picture at its natural size; reports the mouse in picture pixel coordinates.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    // Keeps a copy of the picture as it is now and takes its size.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Every SetPicture, after the picture was taken.
    void PictureChanged();
    // The wheel over the picture: the pointer in picture pixels and the vertical turn in
    // eighths of a degree (120 a notch, positive away from the user).
    void Wheel(int x, int y, int angleDelta);
    // The pointer has left the picture.
    void PointerLeft();

protected:
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QImage m_picture;
};

// A rectangle outline with a one-pixel black pen and a transparent inside.
class TShape : public QWidget {
    Q_OBJECT

public:
    explicit TShape(QWidget* parent = nullptr);

signals:
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The scrolled content of the scroll box: always just large enough to hold its shown children,
// so the scroll bars appear only when a child reaches past the visible area.
class TScrollContent : public QWidget {
    Q_OBJECT

public:
    explicit TScrollContent(QWidget* parent = nullptr);

    // Resizes the content to the right and bottom edges of its children that are not hidden.
    void FitChildren();

protected:
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

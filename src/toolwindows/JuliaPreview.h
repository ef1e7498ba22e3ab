#pragma once
// The Julia preview: a small tool window that shows a picture with a caption line below it.

#include <QImage>
#include <QWidget>

class QLabel;

class TJuliaPreview : public QWidget {
    Q_OBJECT

public:
    explicit TJuliaPreview(QWidget* parent = nullptr);

    // Shows `image` (about 200 x 200) with `caption` below it.
    void ShowPicture(const QImage& image, const QString& caption);
    const QImage& Picture() const { return m_image; }

signals:
    // The window was shown or hidden (also by its close button).
    void VisibilityChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_caption = nullptr;
    QImage m_image;
};

/*
 * Shows a picture in a fixed 200 x 200 label with a one-line caption label beneath it, in a small
 * tool window. ShowPicture keeps the image so Picture returns what is on screen. The show and hide
 * handlers run the base handling first and then emit VisibilityChanged.
 */
#include "toolwindows/JuliaPreview.h"

#include "toolwindows/tool_fonts.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TJuliaPreview::TJuliaPreview(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("JuliaPreview"));
    setWindowTitle(QStringLiteral("Julia Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("JuliaPicture"));
    // The label stays 200 x 200 whatever it holds, and the placeholder text wraps inside it.
    m_picture->setFixedSize(200, 200);
    m_picture->setText(QStringLiteral("Move the pointer over a Mandelbrot picture."));
    m_picture->setWordWrap(true);
    m_picture->setAlignment(Qt::AlignCenter);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("JuliaCaption"));
    m_caption->setFont(zentrova::toolwindows::arialFont(11));
    layout->addWidget(m_picture);
    layout->addWidget(m_caption);
    // The window size is fixed from the layout's hint here, so later pictures and captions do not
    // resize the window.
    setFixedSize(sizeHint());
}

void TJuliaPreview::ShowPicture(const QImage& image, const QString& caption) {
    // The image is kept in m_image as well as shown as a pixmap, so Picture returns the last image
    // given.
    m_image = image;
    m_picture->setPixmap(QPixmap::fromImage(image));
    m_caption->setText(caption);
}

void TJuliaPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit VisibilityChanged(true);
}

void TJuliaPreview::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit VisibilityChanged(false);
}

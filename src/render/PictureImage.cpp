/*
 * Copies a Picture into an RGB32 QImage pixel by pixel, reusing the image's buffer when its size
 * and format already match.
 */
#include "render/PictureImage.h"

void CopyPictureToImage(const zentrova::Picture& picture, QImage& image) {
    const int w = picture.Width();
    const int h = picture.Height();
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32)
        image = QImage(w, h, QImage::Format_RGB32);
    const std::uint32_t* src = picture.Pixels().data();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = src[static_cast<std::size_t>(y) * w + x];
            // The picture's low byte becomes red and its third byte blue; its top byte is dropped.
            row[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
    }
}

#include "shell/picture/PictureImage.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

void CopyPictureToImage(const zentrova::Picture& picture, QImage& image) {
    CopyPictureColumns(picture, image, 0, picture.Width());
}

void CopyPictureColumns(const zentrova::Picture& picture, QImage& image, int left, int right) {
    const int w = picture.Width();
    const int h = picture.Height();
    // A fresh image instead of a detached copy when another image still shares this one:
    // every pixel is written then.
    if (image.width() != w || image.height() != h || image.format() != QImage::Format_RGB32 ||
        !image.isDetached()) {
        image = QImage(w, h, QImage::Format_RGB32);
        left = 0;
        right = w;
    }
    left = std::max(left, 0);
    right = std::min(right, w);
    if (left >= right)
        return;
    const std::uint32_t* src = picture.Pixels().data();
    // Lines through bits(), which detaches once, rather than scanLine(), which checks at
    // every row.
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine()) / 4;
    for (int y = 0; y < h; ++y) {
        auto* row = bits + static_cast<std::size_t>(y) * stride;
        const std::uint32_t* in = src + static_cast<std::size_t>(y) * w;
        // 0x00BBGGRR to 0xFFRRGGBB: swap the outer bytes, keep green, make it opaque.
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = in[x];
            row[x] = 0xFF000000u | (c & 0x0000FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
        }
    }
}

QByteArray EncodePicture(const QImage& image, const char* format) {
    // 96 dots per inch, whatever screen (or none) the process has.
    constexpr int kDotsPerMeter = 3780;
    QImage picture = image.convertToFormat(QImage::Format_RGB32);
    picture.setDotsPerMeterX(kDotsPerMeter);
    picture.setDotsPerMeterY(kDotsPerMeter);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return {};
    return bytes;
}

zentrova::Picture PictureOfImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    zentrova::Picture picture(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint32_t* row = picture.Row(y);
        for (int x = 0; x < rgb.width(); ++x)
            row[x] = ToBgr(line[x]);
    }
    picture.MarkPainted(0, picture.Width());
    return picture;
}

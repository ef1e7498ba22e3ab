#pragma once
// Moving pictures between the core's 0x00BBGGRR buffer and Qt's images.

#include "render/picture.h"

#include <QImage>

// The picture as an RGB32 image (0xFFRRGGBB), reusing `image` when it has the right size.
void CopyPictureToImage(const zentrova::Picture& picture, QImage& image);
// Only columns left..right-1 of the picture into `image`, which holds the rest already; the
// whole picture when the image has to be made anew.
void CopyPictureColumns(const zentrova::Picture& picture, QImage& image, int left, int right);

// The 0x00BBGGRR colour of a Qt colour value.
inline std::uint32_t ToBgr(QRgb rgb) {
    return static_cast<std::uint32_t>(qRed(rgb)) | static_cast<std::uint32_t>(qGreen(rgb)) << 8 |
           static_cast<std::uint32_t>(qBlue(rgb)) << 16;
}

// The image as the bytes of a file in `format` ("BMP"), encoded in memory so that a file is
// written only once all of it exists. A BMP is uncompressed 24-bit with a fixed resolution
// field (96 dpi), so the window and the command-line tools write the same bytes. Empty when
// the image cannot be encoded.
QByteArray EncodePicture(const QImage& image, const char* format);

// The image's pixels as a core picture (0x00BBGGRR), every column counted as painted.
zentrova::Picture PictureOfImage(const QImage& image);

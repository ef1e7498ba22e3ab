/*
 * Paints each Toolbox picture with QPainter into a transparent 16 x 16 pixmap and wraps it in a
 * QIcon. toolGlyph() sets up the pixmap and painter. paint() picks the drawing for the kind and
 * builds it from the shared sheet, diskette and lens helpers. greyed() then derives the disabled
 * variant pixel by pixel from the finished normal pixmap.
 */
#include "toolwindows/toolbox_glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace zentrova::toolwindows {

namespace {

constexpr int kSide = 16;
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGrey(0xC0, 0xC0, 0xC0);

void drawSheet(QPainter& p, const QRect& r) {
    // A white sheet with a folded top right corner.
    const int fold = 3;
    // The outline cuts the top right corner diagonally, fold pixels along each edge. The two lines
    // below draw the inner edges of the folded flap.
    const QPolygon outline({r.topLeft(), QPoint(r.right() - fold, r.top()),
                            QPoint(r.right(), r.top() + fold), r.bottomRight(), r.bottomLeft()});
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(outline);
    p.drawLine(r.right() - fold, r.top(), r.right() - fold, r.top() + fold);
    p.drawLine(r.right() - fold, r.top() + fold, r.right(), r.top() + fold);
}

void drawDiskette(QPainter& p, const QRect& r) {
    // A navy body with a white label at the top and a grey shutter at the bottom.
    p.setPen(Qt::black);
    p.setBrush(kNavy);
    p.drawRect(r);
    const int w = r.width();
    const int h = r.height();
    // For QRect(1, 1, 13, 13), w and h are 13. The label covers x 4..10 and y 2..6. The shutter
    // covers x 5..9 and y 10..13, because bottom() is top + height - 1.
    p.fillRect(r.left() + w / 4, r.top() + 1, w / 2 + 1, h / 2 - 1, Qt::white);
    p.fillRect(r.left() + w / 4 + 1, r.bottom() - h / 3 + 1, w / 2 - 1, h / 3, kGrey);
}

void drawLens(QPainter& p) {
    // The handle is drawn first, so the filled lens drawn after it covers the handle's inner end.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 10, 14, 14);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xC0, 0xFF, 0xFF));
    p.drawEllipse(QRect(1, 1, 10, 10));
}

void paint(ToolGlyph kind, QPainter& p) {
    switch (kind) {
    case ToolGlyph::CheckMark:
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(13, 3)}));
        break;
    case ToolGlyph::PauseSign:
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, 13, 13);
        p.fillRect(5, 4, 2, 8, Qt::black);
        p.fillRect(9, 4, 2, 8, Qt::black);
        break;
    case ToolGlyph::Diskette:
        drawDiskette(p, QRect(1, 1, 13, 13));
        break;
    case ToolGlyph::SheetWithRays:
        drawSheet(p, QRect(1, 4, 9, 11));
        p.setPen(QColor(0xFF, 0xC0, 0x00));
        p.drawLine(12, 1, 12, 4);
        p.drawLine(10, 3, 14, 3);
        p.drawLine(14, 0, 11, 5);
        p.drawLine(15, 6, 13, 4);
        break;
    case ToolGlyph::SheetIntoDiskette:
        drawSheet(p, QRect(0, 0, 7, 9));
        drawDiskette(p, QRect(7, 7, 8, 8));
        p.setPen(QPen(kRed, 1));
        p.drawLine(5, 11, 8, 11);
        p.drawLine(7, 10, 8, 11);
        p.drawLine(7, 12, 8, 11);
        break;
    case ToolGlyph::LensPlus:
        drawLens(p);
        // The two bars cross at (6, 5) inside the lens; LensMinus reuses the horizontal bar on its
        // own.
        p.fillRect(4, 5, 5, 1, kRed);
        p.fillRect(6, 3, 1, 5, kRed);
        break;
    case ToolGlyph::LensMinus:
        drawLens(p);
        p.fillRect(4, 5, 5, 1, kRed);
        break;
    case ToolGlyph::Lens:
        drawLens(p);
        break;
    }
}

// The greyed variant: every dark pixel becomes shadow grey with a white highlight one pixel
// down and right, the look of a disabled picture button.
QPixmap greyed(const QPixmap& normal) {
    const QImage source = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    // A pixel counts as dark when it is more than half opaque and greyer than 192. White fills and
    // the kGrey shutter, whose grey value is exactly 192, count as light and become transparent.
    const auto isDark = [&source](int x, int y) {
        const QRgb c = source.pixel(x, y);
        return qAlpha(c) > 127 && qGray(c) < 192;
    };
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (isDark(x, y) && x + 1 < result.width() && y + 1 < result.height())
                result.setPixel(x + 1, y + 1, qRgb(0xFF, 0xFF, 0xFF));
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (isDark(x, y))
                result.setPixel(x, y, qRgb(0x80, 0x80, 0x80));
    return QPixmap::fromImage(result);
}

} // namespace

QIcon toolGlyph(ToolGlyph kind, bool withDisabled) {
    QPixmap normal(kSide, kSide);
    normal.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it ends before the pixmap is added to the
        // icon.
        QPainter painter(&normal);
        // Only the check mark's thick diagonal is antialiased; the other drawings sit on whole
        // pixels.
        painter.setRenderHint(QPainter::Antialiasing, kind == ToolGlyph::CheckMark);
        paint(kind, painter);
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    // Without withDisabled, the icon holds only the normal pixmap and the disabled look is left to
    // Qt.
    if (withDisabled)
        icon.addPixmap(greyed(normal), QIcon::Disabled);
    return icon;
}

} // namespace zentrova::toolwindows

/*
 * Paints the three lens cursors pixel by pixel from geometric tests and keeps the built cursors in
 * a function-static table indexed by cursor number. The tests are an inverting cross on the hot
 * spot, a plus sign or bar, an oval ring and a handle segment, and their results go into a mono
 * bitmap plane and a mask plane. RegisterLensCursors fills the table once and arranges for it to
 * be emptied when the application object goes. CursorFor reads the table and falls back to the
 * arrow for any number without a cursor.
 */
#include "resources/Cursors.h"

#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zentrova {
namespace {

// Each kind becomes a bitmap and mask pair as CursorPlanes describes: Black is 1 and 1, White 0
// and 1, Transparent 0 and 0, Invert 1 and 0.
enum class Pixel { Transparent, Black, White, Invert };

// Distance from a point to the segment from a to b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax;
    const double vy = by - ay;
    // t is the projection of the point on the line through a and b, clamped to 0..1 so that the
    // nearest point stays on the segment.
    const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Where a pixel's centre lies against the lens oval shrunk by the given margin: <= 1 inside.
double ovalMeasure(int x, int y, double margin) {
    // The oval is centred on (16, 11.5) with half-axes 13 and 8.5, less the margin; a margin of 3
    // leaves half-axes 10 and 5.5.
    const double dx = (x + 0.5 - 16.0) / (13.0 - margin);
    const double dy = (y + 0.5 - 11.5) / (8.5 - margin);
    return dx * dx + dy * dy;
}

Pixel lensPixel(int number, int x, int y) {
    const int h = kLensHotSpot;
    // The tests run in priority order: the cross over everything, then the sign, then the oval
    // bands from the inside out, then the handle.
    if ((y == h && std::abs(x - h) <= 3) || (x == h && std::abs(y - h) <= 3))
        return Pixel::Invert;
    const bool plusSign = number == crLensPlus && (x == 15 || x == 16) && y >= 7 && y <= 16;
    // Every number except crLens gets the bar, so crLensPlus shows the bar crossed by its vertical
    // stroke and crLensMinus the bar alone.
    const bool bar = number != crLens && (y == 11 || y == 12) && x >= 11 && x <= 20;
    if (plusSign || bar)
        return Pixel::Black;
    // Inside the margin-3 oval the lens is see-through; the band out to margin 2 is the white
    // inner edge, and the band out to the full oval is the black ring.
    if (ovalMeasure(x, y, 3.0) <= 1.0)
        return Pixel::Transparent;
    if (ovalMeasure(x, y, 2.0) <= 1.0)
        return Pixel::White;
    if (ovalMeasure(x, y, 0.0) <= 1.0)
        return Pixel::Black;
    // The handle runs from (25, 18.5) to (31, 31): within 1.5 pixels of it is black, and from 1.5
    // to 2.5 a white outline.
    const double handle = segmentDistance(x + 0.5, y + 0.5, 25.0, 18.5, 31.0, 31.0);
    if (handle <= 1.5)
        return Pixel::Black;
    if (handle <= 2.5)
        return Pixel::White;
    return Pixel::Transparent;
}

QImage monoPlane() {
    QImage image(kLensCursorSize, kLensCursorSize, QImage::Format_MonoLSB);
    // Index 0 is white and index 1 black, and filling with 0 starts both planes at 0.
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    return image;
}

std::array<std::optional<QCursor>, 4>& cursorTable() {
    // Four slots, so numbers 1..3 index the table directly; slot 0 is never filled.
    static std::array<std::optional<QCursor>, 4> table;
    return table;
}

// The cursors hold pixmaps, which must go before the application object does.
void releaseCursorTable() {
    for (auto& cursor : cursorTable())
        cursor.reset();
}

} // namespace

CursorPlanes PaintLensCursor(int number) {
    QImage bitmap = monoPlane();
    QImage mask = monoPlane();
    for (int y = 0; y < kLensCursorSize; ++y) {
        for (int x = 0; x < kLensCursorSize; ++x) {
            const Pixel pixel = lensPixel(number, x, y);
            // The bitmap is 1 for Black and Invert, and the mask is 1 for Black and White.
            bitmap.setPixel(x, y, pixel == Pixel::Black || pixel == Pixel::Invert);
            mask.setPixel(x, y, pixel == Pixel::Black || pixel == Pixel::White);
        }
    }
    return {QBitmap::fromImage(bitmap), QBitmap::fromImage(mask)};
}

void RegisterLensCursors() {
    auto& table = cursorTable();
    // An empty crLensPlus slot marks the first call, so the release routine is added only once.
    if (!table[crLensPlus])
        qAddPostRoutine(releaseCursorTable);
    for (int number : {crLensPlus, crLensMinus, crLens}) {
        if (table[number])
            continue;
        const CursorPlanes planes = PaintLensCursor(number);
        // The hot spot is (3, 3), the centre of the inverting cross.
        table[number] = QCursor(planes.bitmap, planes.mask, kLensHotSpot, kLensHotSpot);
    }
}

QCursor CursorFor(int number) {
    const auto& table = cursorTable();
    // The range is checked before indexing, so 0, negative or larger numbers never read the table.
    if (number >= crLensPlus && number <= crLens && table[number])
        return *table[number];
    return QCursor(Qt::ArrowCursor);
}

} // namespace zentrova

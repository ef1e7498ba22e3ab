// The three lens cursors: size, hot spot, the inverting cross and the sign inside the lens.

#include "resources/Cursors.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

enum class Pixel { Transparent, Black, White, Invert };

Pixel pixelOf(const QCursor& cursor, int x, int y) {
    const bool bit = cursor.bitmap().toImage().pixelColor(x, y) == Qt::black;
    const bool mask = cursor.mask().toImage().pixelColor(x, y) == Qt::black;
    if (bit)
        return mask ? Pixel::Black : Pixel::Invert;
    return mask ? Pixel::White : Pixel::Transparent;
}

class LensCursors : public ::testing::Test {
protected:
    void SetUp() override { zentrova::RegisterLensCursors(); }
};

TEST_F(LensCursors, AreRegisteredUnder1To3With32PixelsAndHotSpot3) {
    for (int number = 1; number <= 3; ++number) {
        const QCursor cursor = zentrova::CursorFor(number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        EXPECT_EQ(cursor.hotSpot(), QPoint(3, 3)) << number;
        EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32)) << number;
        EXPECT_EQ(cursor.mask().size(), QSize(32, 32)) << number;
    }
    EXPECT_EQ(zentrova::CursorFor(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(zentrova::CursorFor(4).shape(), Qt::ArrowCursor);
}

TEST_F(LensCursors, HaveAnInvertingCrossOnTheHotSpotAndTheRingAroundTheLens) {
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        const QCursor cursor = zentrova::CursorFor(number);
        for (int d = -3; d <= 3; ++d) {
            EXPECT_EQ(pixelOf(cursor, 3 + d, 3), Pixel::Invert);
            EXPECT_EQ(pixelOf(cursor, 3, 3 + d), Pixel::Invert);
        }
        EXPECT_EQ(pixelOf(cursor, 7, 3), Pixel::Transparent);
        EXPECT_EQ(pixelOf(cursor, 3, 7), Pixel::Transparent);
        EXPECT_EQ(pixelOf(cursor, 4, 4), Pixel::Transparent);
        // The ring's extreme pixels: columns 3 and 28, rows 3 and 19, and nothing beyond.
        EXPECT_EQ(pixelOf(cursor, 3, 11), Pixel::Black);
        EXPECT_EQ(pixelOf(cursor, 28, 11), Pixel::Black);
        EXPECT_EQ(pixelOf(cursor, 15, 3), Pixel::Black);
        EXPECT_EQ(pixelOf(cursor, 15, 19), Pixel::Black);
        EXPECT_EQ(pixelOf(cursor, 2, 11), Pixel::Transparent);
        EXPECT_EQ(pixelOf(cursor, 15, 2), Pixel::Transparent);
        // A white inner edge just inside the black ring.
        EXPECT_EQ(pixelOf(cursor, 5, 11), Pixel::White);
        // The handle reaches the lower right corner.
        EXPECT_EQ(pixelOf(cursor, 31, 31), Pixel::Black);
    }
}

TEST_F(LensCursors, PlusHasASignMinusABarAndTheLensNothing) {
    struct Case {
        int number;
        Pixel onBar;     // on the horizontal bar, away from the vertical one
        Pixel onUpright; // on the vertical stroke, away from the bar
    };
    const Case cases[] = {
        {zentrova::crLensPlus, Pixel::Black, Pixel::Black},
        {zentrova::crLensMinus, Pixel::Black, Pixel::Transparent},
        {zentrova::crLens, Pixel::Transparent, Pixel::Transparent},
    };
    for (const Case& c : cases) {
        const QCursor cursor = zentrova::CursorFor(c.number);
        EXPECT_EQ(pixelOf(cursor, 12, 11), c.onBar) << c.number;
        EXPECT_EQ(pixelOf(cursor, 15, 8), c.onUpright) << c.number;
    }
}

} // namespace

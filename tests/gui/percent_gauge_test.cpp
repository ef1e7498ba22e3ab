// The percent gauge: clamping, immediate repaint and the exact pixels of frame, border and bar.

#include "shell/Percent.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

QImage render(TPERCENT& gauge) {
    return gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour a pixel must have: sunken frame, black border, white inside, bar over the inside.
QRgb expectedPixel(int x, int y, int w, int h, const QRect& bar) {
    if (x == 0 && y >= 1)
        return kGrey;
    if (y == 0)
        return x <= w - 2 ? kGrey : kWhite;
    if (x == w - 1 || y == h - 1)
        return kWhite;
    if (x == 1 || y == 1 || x == w - 2 || y == h - 2)
        return kBlack;
    return bar.contains(x, y) ? kRed : kWhite;
}

struct BarCase {
    int width;
    int height;
    int percent;
    QRect bar; // the pixels the bar covers
};

class GaugePixels : public ::testing::TestWithParam<BarCase> {};

TEST_P(GaugePixels, FrameBorderAndBarAreExact) {
    const BarCase c = GetParam();
    TPERCENT gauge;
    gauge.resize(c.width, c.height);
    gauge.SetShowPercent(false); // the empty caption draws nothing over the bar
    gauge.SetPercentShaded(static_cast<std::int16_t>(c.percent));
    const QImage image = render(gauge);
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(gauge.IsHorizontal(), c.width >= c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (image.pixel(x, y) != expectedPixel(x, y, c.width, c.height, c.bar) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << image.pixel(x, y);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gauge, GaugePixels,
    ::testing::Values(
        // 157 x 0.5 = 78.5 rounds to the even 78: columns 2..79.
        BarCase{161, 17, 50, QRect(QPoint(2, 2), QPoint(79, 14))}, BarCase{161, 17, 0, QRect()},
        BarCase{161, 17, 100, QRect(QPoint(2, 2), QPoint(158, 14))},
        // 15 x 0.5 = 7.5 rounds to the even 8: columns 2..9.
        BarCase{19, 10, 50, QRect(QPoint(2, 2), QPoint(9, 7))},
        // A square gauge is horizontal: 13 x 0.5 = 6.5 rounds to 6.
        BarCase{17, 17, 50, QRect(QPoint(2, 2), QPoint(7, 14))},
        // Vertical 20 x 104 at 25 %: 100 x 0.75 = 75, bar rows 77..101, growing from the bottom.
        BarCase{20, 104, 25, QRect(QPoint(2, 77), QPoint(17, 101))},
        BarCase{20, 104, 100, QRect(QPoint(2, 2), QPoint(17, 101))}, BarCase{20, 104, 0, QRect()}));

TEST(Gauge, CreatedWithItsDefaults) {
    TPERCENT gauge;
    EXPECT_EQ(gauge.size(), QSize(90, 20));
    EXPECT_EQ(gauge.PercentShaded(), 0);
    EXPECT_EQ(gauge.PercentColor(), 0x000000FFu);
    EXPECT_TRUE(gauge.ShowPercent());
    EXPECT_TRUE(gauge.Caption().isEmpty());
}

TEST(Gauge, PercentIsClampedTo0To100) {
    TPERCENT gauge;
    const std::pair<int, int> cases[] = {{-5, 0},  {250, 100},  {0, 0},      {100, 100},
                                         {37, 37}, {-32768, 0}, {32767, 100}};
    for (const auto& [given, stored] : cases) {
        gauge.SetPercentShaded(static_cast<std::int16_t>(given));
        EXPECT_EQ(gauge.PercentShaded(), stored) << "given " << given;
    }
}

TEST(Gauge, BarTakesThePercentColorInBgrOrder) {
    TPERCENT gauge;
    gauge.resize(50, 10);
    gauge.SetShowPercent(false);
    gauge.SetPercentShaded(100);
    gauge.SetPercentColor(0x00336699); // blue 0x33, green 0x66, red 0x99
    EXPECT_EQ(render(gauge).pixel(10, 5), qRgb(0x99, 0x66, 0x33));
}

TEST(Gauge, EverySetterRepaintsAtOnce) {
    TPERCENT gauge;
    gauge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gauge));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    gauge.installEventFilter(&counter);
    // No event processing in between: each setter must paint by itself.
    gauge.SetPercentShaded(30);
    gauge.SetPercentColor(0x00FF0000);
    gauge.SetFont(QFont());
    gauge.SetShowPercent(false);
    gauge.SetCaption(QStringLiteral("x"));
    EXPECT_EQ(counter.paints, 5);
}

// Pixels that differ between two renders, as one bounding rectangle.
QRect differences(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Gauge, TextIsCentredWithTruncatingDivision) {
    TPERCENT gauge;
    gauge.resize(161, 17);
    QFont font;
    font.setPixelSize(13);
    gauge.SetFont(font);
    gauge.SetPercentShaded(50);
    gauge.SetShowPercent(false);
    const QImage bare = render(gauge);
    gauge.SetShowPercent(true);
    const QImage withText = render(gauge);

    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("50%");
    const QRect textBox((161 - metrics.horizontalAdvance(text)) / 2, (17 - metrics.height()) / 2,
                        metrics.horizontalAdvance(text), metrics.height());
    const QRect changed = differences(bare, withText);
    ASSERT_FALSE(changed.isEmpty()) << "no text was drawn";
    EXPECT_TRUE(textBox.contains(changed)) << "text drawn outside its centred box";
    // The glyphs fill most of the measured width, so the box is centred, not just inside.
    EXPECT_LE(std::abs(changed.center().x() - textBox.center().x()), 2);
}

TEST(Gauge, TextTakesNothingFromTheParentsFont) {
    // The percentage in the gauge's own font, the caption in the default font of the surface.
    for (const bool showPercent : {true, false}) {
        SCOPED_TRACE(showPercent ? "percentage" : "caption");
        QWidget boldParent;
        QFont big;
        big.setPixelSize(30);
        big.setBold(true);
        big.setItalic(true);
        boldParent.setFont(big);
        TPERCENT alone;
        TPERCENT inside(&boldParent);
        QImage images[2];
        int i = 0;
        for (TPERCENT* gauge : {&alone, &inside}) {
            gauge->resize(161, 17);
            QFont font;
            font.setPixelSize(13);
            gauge->SetFont(font);
            gauge->SetCaption(QStringLiteral("Wide caption"));
            gauge->SetShowPercent(showPercent);
            gauge->SetPercentShaded(100);
            images[i++] = render(*gauge);
        }
        EXPECT_TRUE(differences(images[0], images[1]).isEmpty());
    }
}

TEST(Gauge, CaptionIsDrawnInsteadOfThePercentAndCutTo255) {
    TPERCENT gauge;
    gauge.resize(161, 17);
    gauge.SetShowPercent(false);
    const QImage bare = render(gauge);
    gauge.SetCaption(QStringLiteral("Busy"));
    EXPECT_FALSE(differences(bare, render(gauge)).isEmpty());
    gauge.SetCaption(QString(300, QLatin1Char('a')));
    EXPECT_EQ(gauge.Caption().size(), 255);
}

} // namespace

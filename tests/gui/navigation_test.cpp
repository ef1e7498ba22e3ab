// The zoom tools on the main window's picture, driven with real mouse events.

#include "AppFixture.h"
#include "WindowControls.h"

#include "navigation/sci_text.h"
#include "shell/commands/ZoomControl.h"
#include "shell/picture/PictureControls.h"

#include <QLabel>

namespace {

using zentrova::FloatToSciText;

class NavigationTest : public AppFixture {
protected:
    // Draws the default view once, so the tools have a picture to work on.
    void drawDefault() {
        form->Start1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
    void press(int x, int y) { QTest::mousePress(Image1(form), Qt::LeftButton, {}, QPoint(x, y)); }
    void move(int x, int y) { QTest::mouseMove(Image1(form), QPoint(x, y)); }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(Image1(form), button, {}, QPoint(x, y));
    }
    // A drag as the picture receives it: the press, a move, the release.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(Image1(form), button, {}, from);
        QMouseEvent moveEvent(QEvent::MouseMove, QPointF(to),
                              Image1(form)->mapToGlobal(QPointF(to)), Qt::NoButton, button,
                              Qt::NoModifier);
        QApplication::sendEvent(Image1(form), &moveEvent);
        QTest::mouseRelease(Image1(form), button, {}, to);
    }
};

TEST_F(NavigationTest, ToolsNeedAPictureFirst) {
    form->ZoomIn1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("You must draw a fractal before"));
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Warning);
    EXPECT_EQ(Image1(form)->cursor().shape(), Qt::ArrowCursor);
    press(64, 64);
    EXPECT_EQ(form->ZoomAnchorX, -1);
}

TEST_F(NavigationTest, ClickZoomsInFourTimesAroundThePressedPoint) {
    drawDefault();
    form->ZoomIn1Click();
    EXPECT_EQ(Image1(form)->cursor().shape(), Qt::BitmapCursor);
    press(64, 64);
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-1.37500000000000E+0000"));
    EXPECT_EQ(edIPoC(params)->text(), QStringLiteral(" 6.25000000000000E-0001"));
    EXPECT_EQ(form->ZoomAnchorX, 64);
    release(64, 65); // one row off is still a click
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral(" 1.60000000000000E+0000"));
    // The tool is put away and the new view drawn.
    EXPECT_EQ(form->ZoomAnchorY, -1);
    EXPECT_EQ(Image1(form)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(form->Record.Magnitudo.Str(), " 1.60000000000000E+0000");
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 1.6);
}

// At the ends of the range of doubles a zoom warns and writes nothing the next start would
// refuse; just inside them it writes the largest text that reads back.
TEST_F(NavigationTest, ZoomsNeverWriteATextTheStartRefuses) {
    smallView(QStringLiteral("40"), QStringLiteral("40"));
    edMagnit(params)->setText(QStringLiteral("1.5e308"));
    drawDefault();
    const QString beyond =
        QStringLiteral("This zoom goes beyond the range of numbers a picture can be drawn with.");
    form->ZoomIn1Click();
    QTest::mouseClick(Image1(form), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, beyond);
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("1.5e308"));
    EXPECT_EQ(form->NameCounter, 1);

    // A zoom to the largest double, whose rounded text would pass it, writes cut digits.
    edMagnit(params)->setText(QStringLiteral("4.4942328371557893e307"));
    form->Start1Click();
    form->ZoomIn1Click();
    dialogs.messages.clear();
    QTest::mouseClick(Image1(form), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral(" 1.79769313486231E+0308"));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->NameCounter, 3);

    // Zooming out of the smallest magnitudes ends before the picture loses its height.
    edMagnit(params)->setText(QStringLiteral("1e-307"));
    form->Start1Click();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    for (int k = 0; k < 40 && dialogs.messages.empty(); ++k) {
        form->ZoomOut1Click();
        QTest::mouseClick(Image1(form), Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(dialogs.messages.empty() || dialogs.messages[0].text == beyond)
            << dialogs.messages[0].text.toStdString();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

TEST_F(NavigationTest, PressOnTheMiddleRowWritesANegativeZero) {
    drawDefault();
    form->ZoomWindow1Click();
    press(10, 128);
    EXPECT_EQ(edIPoC(params)->text(), QStringLiteral("-0.00000000000000E+0000"));
    release(10, 128);
}

TEST_F(NavigationTest, DragZoomsToTheBandWithThePictureProportions) {
    drawDefault();
    const double stepIm = form->Drawing().Geometry().StepIm;
    form->ZoomIn1Click();
    press(100, 100);
    move(150, 110);
    const QPoint image = Image1(form)->pos();
    EXPECT_TRUE(Shape1(form)->isVisible());
    EXPECT_EQ(Shape1(form)->geometry(), QRect(image.x() + 90, image.y() + 90, 20, 20));
    release(150, 110);
    EXPECT_EQ(edMagnit(params)->text(), QString::fromStdString(FloatToSciText(
                                            static_cast<double>(1.0L / (10.0L * stepIm * 2.0L)))));
    EXPECT_TRUE(Shape1(form)->isHidden());
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(NavigationTest, EveryMouseButtonWorks) {
    drawDefault();
    form->ZoomOut1Click();
    drag({30, 30}, {200, 90}, Qt::RightButton);
    EXPECT_EQ(edMagnit(params)->text(), QString::fromStdString(FloatToSciText(0.1)));
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(NavigationTest, ZoomWindowUpAndToTheLeftCentresOnTheBand) {
    drawDefault();
    const zentrova::ViewGeometry g = form->Drawing().Geometry();
    form->ZoomWindow1Click();
    drag({100, 100}, {60, 79}); // 21 rows up: a 21 x 21 band left of the press column
    // The band's top is the release row, its left edge the press column minus its width; its
    // centre by integer halving is picture pixel (79 + 10, 79 + 10).
    EXPECT_EQ(edRPoc(params)->text(), QString::fromStdString(zentrova::PressRealText(g, 89)));
    EXPECT_EQ(edIPoC(params)->text(), QString::fromStdString(zentrova::PressImagText(g, 89)));
    EXPECT_EQ(edMagnit(params)->text(), QString::fromStdString(FloatToSciText(
                                            static_cast<double>(1.0L / (21.0L * g.StepIm)))));
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(NavigationTest, ZoomWindowReleasedOnThePressRowDrawsNothing) {
    drawDefault();
    form->ZoomWindow1Click();
    drag({100, 100}, {140, 100});
    EXPECT_EQ(edRPoc(params)->text(),
              QString::fromStdString(zentrova::PressRealText(form->Drawing().Geometry(), 100)));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("0.4"));
    EXPECT_TRUE(Shape1(form)->isHidden());
    EXPECT_EQ(Image1(form)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->NameCounter, 1);
}

TEST_F(NavigationTest, BandCollapsesUnderThePointer) {
    drawDefault();
    form->ZoomIn1Click();
    press(100, 100);
    move(100, 120);
    ASSERT_EQ(Shape1(form)->size(), QSize(40, 40));
    QTest::mouseMove(Shape1(form), QPoint(5, 5));
    EXPECT_EQ(Shape1(form)->size(), QSize(0, 0));
    EXPECT_TRUE(Shape1(form)->isVisible());
    release(100, 120);
}

} // namespace

// The zoom tools on the main window's picture, driven with real mouse events.

#include "AppFixture.h"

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
        ASSERT_EQ(form->State->text(), QStringLiteral("Done"));
    }
    void press(int x, int y) { QTest::mousePress(form->Image1, Qt::LeftButton, {}, QPoint(x, y)); }
    void move(int x, int y) { QTest::mouseMove(form->Image1, QPoint(x, y)); }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(form->Image1, button, {}, QPoint(x, y));
    }
    // A drag as the picture receives it: the press, a move, the release.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(form->Image1, button, {}, from);
        QMouseEvent moveEvent(QEvent::MouseMove, QPointF(to),
                              form->Image1->mapToGlobal(QPointF(to)), Qt::NoButton, button,
                              Qt::NoModifier);
        QApplication::sendEvent(form->Image1, &moveEvent);
        QTest::mouseRelease(form->Image1, button, {}, to);
    }
};

TEST_F(NavigationTest, ToolsNeedAPictureFirst) {
    form->ZoomIn1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("You must draw a fractal before"));
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Warning);
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::ArrowCursor);
    press(64, 64);
    EXPECT_EQ(form->ZoomAnchorX, -1);
}

TEST_F(NavigationTest, ClickZoomsInFourTimesAroundThePressedPoint) {
    drawDefault();
    form->ZoomIn1Click();
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::BitmapCursor);
    press(64, 64);
    EXPECT_EQ(params->edRPoc->text(), QStringLiteral("-1.37500000000000E+0000"));
    EXPECT_EQ(params->edIPoC->text(), QStringLiteral(" 6.25000000000000E-0001"));
    EXPECT_EQ(form->ZoomAnchorX, 64);
    release(64, 65); // one row off is still a click
    EXPECT_EQ(params->edMagnit->text(), QStringLiteral(" 1.60000000000000E+0000"));
    // The tool is put away and the new view drawn.
    EXPECT_EQ(form->ZoomAnchorY, -1);
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(form->Record.Magnitudo.Str(), " 1.60000000000000E+0000");
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 1.6);
}

// At the ends of the range of doubles a zoom warns and writes nothing the next start would
// refuse; just inside them it writes the largest text that reads back.
TEST_F(NavigationTest, ZoomsNeverWriteATextTheStartRefuses) {
    smallView(QStringLiteral("40"), QStringLiteral("40"));
    params->edMagnit->setText(QStringLiteral("1.5e308"));
    drawDefault();
    const QString beyond =
        QStringLiteral("This zoom goes beyond the range of numbers a picture can be drawn with.");
    form->ZoomIn1Click();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, beyond);
    EXPECT_EQ(params->edMagnit->text(), QStringLiteral("1.5e308"));
    EXPECT_EQ(form->NameCounter, 1);

    // A zoom to the largest double, whose rounded text would pass it, writes cut digits.
    params->edMagnit->setText(QStringLiteral("4.4942328371557893e307"));
    form->Start1Click();
    form->ZoomIn1Click();
    dialogs.messages.clear();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(params->edMagnit->text(), QStringLiteral(" 1.79769313486231E+0308"));
    EXPECT_EQ(form->State->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->NameCounter, 3);

    // Zooming out of the smallest magnitudes ends before the picture loses its height.
    params->edMagnit->setText(QStringLiteral("1e-307"));
    form->Start1Click();
    ASSERT_EQ(form->State->text(), QStringLiteral("Done"));
    for (int k = 0; k < 40 && dialogs.messages.empty(); ++k) {
        form->ZoomOut1Click();
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(20, 20));
        ASSERT_TRUE(dialogs.messages.empty() || dialogs.messages[0].text == beyond)
            << dialogs.messages[0].text.toStdString();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(form->State->text(), QStringLiteral("Done"));
}

TEST_F(NavigationTest, PressOnTheMiddleRowWritesANegativeZero) {
    drawDefault();
    form->ZoomWindow1Click();
    press(10, 128);
    EXPECT_EQ(params->edIPoC->text(), QStringLiteral("-0.00000000000000E+0000"));
    release(10, 128);
}

TEST_F(NavigationTest, DragZoomsToTheBandWithThePictureProportions) {
    drawDefault();
    const double stepIm = form->Drawing().Geometry().StepIm;
    form->ZoomIn1Click();
    press(100, 100);
    move(150, 110);
    const QPoint image = form->Image1->pos();
    EXPECT_TRUE(form->Shape1->isVisible());
    EXPECT_EQ(form->Shape1->geometry(), QRect(image.x() + 90, image.y() + 90, 20, 20));
    release(150, 110);
    EXPECT_EQ(params->edMagnit->text(), QString::fromStdString(FloatToSciText(
                                            static_cast<double>(1.0L / (10.0L * stepIm * 2.0L)))));
    EXPECT_TRUE(form->Shape1->isHidden());
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(NavigationTest, EveryMouseButtonWorks) {
    drawDefault();
    form->ZoomOut1Click();
    drag({30, 30}, {200, 90}, Qt::RightButton);
    EXPECT_EQ(params->edMagnit->text(), QString::fromStdString(FloatToSciText(0.1)));
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(NavigationTest, ZoomWindowUpAndToTheLeftCentresOnTheBand) {
    drawDefault();
    const zentrova::ViewGeometry g = form->Drawing().Geometry();
    form->ZoomWindow1Click();
    drag({100, 100}, {60, 79}); // 21 rows up: a 21 x 21 band left of the press column
    // The band's top is the release row, its left edge the press column minus its width; its
    // centre by integer halving is picture pixel (79 + 10, 79 + 10).
    EXPECT_EQ(params->edRPoc->text(), QString::fromStdString(zentrova::PressRealText(g, 89)));
    EXPECT_EQ(params->edIPoC->text(), QString::fromStdString(zentrova::PressImagText(g, 89)));
    EXPECT_EQ(params->edMagnit->text(), QString::fromStdString(FloatToSciText(
                                            static_cast<double>(1.0L / (21.0L * g.StepIm)))));
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(NavigationTest, ZoomWindowReleasedOnThePressRowDrawsNothing) {
    drawDefault();
    form->ZoomWindow1Click();
    drag({100, 100}, {140, 100});
    EXPECT_EQ(params->edRPoc->text(),
              QString::fromStdString(zentrova::PressRealText(form->Drawing().Geometry(), 100)));
    EXPECT_EQ(params->edMagnit->text(), QStringLiteral("0.4"));
    EXPECT_TRUE(form->Shape1->isHidden());
    EXPECT_EQ(form->Image1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->NameCounter, 1);
}

TEST_F(NavigationTest, BandCollapsesUnderThePointer) {
    drawDefault();
    form->ZoomIn1Click();
    press(100, 100);
    move(100, 120);
    ASSERT_EQ(form->Shape1->size(), QSize(40, 40));
    QTest::mouseMove(form->Shape1, QPoint(5, 5));
    EXPECT_EQ(form->Shape1->size(), QSize(0, 0));
    EXPECT_TRUE(form->Shape1->isVisible());
    release(100, 120);
}

} // namespace

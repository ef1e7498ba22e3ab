// The mouse wheel over the picture zooms about the point under the pointer.

#include "AppFixture.h"
#include "WindowControls.h"

#include "navigation/zoom.h"
#include "shell/commands/WheelZoom.h"
#include "shell/picture/PictureControls.h"

#include <QLabel>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace {

struct WheelCase {
    const char* name;
    const char* magnitude; // of the view drawn first
    QPoint at;
    std::vector<int> turns; // eighths of a degree, sent one right after the other
    // Turns add up in steps of 120 eighths of a degree, one notch each: {60, 60} makes 1 and {120,
    // -120} makes 0.
    int notches;            // the zoom they add up to
};

class WheelZoomTest : public AppFixture, public ::testing::WithParamInterface<WheelCase> {
protected:
    void wheel(QPoint at, int delta) {
        // A vertical wheel event at the picture-local point, with the matching global position, no
        // pixel delta and no scroll phase, sent synchronously to the picture widget.
        QWheelEvent event(QPointF(at), Image1(form)->mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Image1(form), &event);
    }
    // Lets the wheel's gathering time pass twice over.
    void settle() { QTest::qWait(2 * WheelZoom::kGatherMilliseconds + 100); }
};

TEST_P(WheelZoomTest, KeepsThePointUnderThePointerAndDrawsOnce) {
    const WheelCase& c = GetParam();
    smallView(QStringLiteral("64"), QStringLiteral("48"));
    edMagnit(params)->setText(QLatin1String(c.magnitude));
    form->Start1Click();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    // The geometry is taken before the wheel turns, so the point under the pointer can be compared
    // across the zoom.
    const zentrova::ViewGeometry before = form->Drawing().Geometry();
    const double magnitude = form->Drawing().View().MagnitudeValue;
    const std::int16_t drawings = form->NameCounter;

    // The turns are sent back to back, well inside the gathering time, so together they must
    // produce a single zoom.
    for (int turn : c.turns)
        wheel(c.at, turn);
    settle();

    // When the turns cancel out, nothing is drawn and the magnitude text keeps its original value.
    if (c.notches == 0) {
        EXPECT_EQ(form->NameCounter, drawings);
        EXPECT_EQ(edMagnit(params)->text(), QLatin1String(c.magnitude));
        return;
    }
    EXPECT_EQ(form->NameCounter, drawings + 1) << "one drawing for all the notches";
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    // ldexp(m, n) is m times 2 to the n, so each notch doubles or halves the magnitude: 0.4 with 3
    // notches gives 3.2, and 100000 with -2 gives 25000.
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, std::ldexp(magnitude, c.notches));
    EXPECT_EQ(form->Record.Magnitudo.Str(), edMagnit(params)->text().toStdString());
    // The point that was under the pointer is under it again, within a pixel of the new view.
    const zentrova::ViewGeometry after = form->Drawing().Geometry();
    const double x = c.at.x(), y = c.at.y();
    // In both views pixel x lies at OriginRe + x·StepRe; the allowed error is one step of the new
    // view, and the sign of the step does not matter.
    EXPECT_NEAR(after.OriginRe + x * after.StepRe, before.OriginRe + x * before.StepRe,
                std::abs(after.StepRe));
    EXPECT_NEAR(after.OriginIm + y * after.StepIm, before.OriginIm + y * before.StepIm,
                std::abs(after.StepIm));
    // Closer than that in fact: the texts carry 15 digits.
    EXPECT_NEAR(after.OriginRe + x * after.StepRe, before.OriginRe + x * before.StepRe,
                std::abs(after.StepRe) * 1e-3);
}

// DeepView puts the pointer at x = 0, on the picture's left edge, where only the origin moves.
INSTANTIATE_TEST_SUITE_P(
    Turns, WheelZoomTest,
    ::testing::Values(WheelCase{"ForwardIn", "0.4", {10, 12}, {120}, 1},
                      WheelCase{"BackOut", "0.4", {50, 40}, {-120}, -1},
                      WheelCase{"ThreeNotchesOneDrawing", "0.4", {60, 5}, {120, 120, 120}, 3},
                      WheelCase{"HalfNotchesAddUp", "3", {33, 20}, {60, 60}, 1},
                      WheelCase{"DeepView", "100000", {0, 47}, {-120, -120}, -2},
                      WheelCase{"InAndOutCancel", "0.4", {20, 20}, {120, -120}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AppFixture, WheelBeyondTheRangeOfNumbersWarnsAndWritesNothing) {
    smallView();
    // With magnitude 1e-306, twenty notches back would divide it by about a million.
    edMagnit(params)->setText(QStringLiteral("1e-306"));
    form->Start1Click();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    // Twenty notches back: the picture would be wider than the largest double.
    QWheelEvent event(QPointF(20, 20), Image1(form)->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -20 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Image1(form), &event);
    QTest::qWait(2 * WheelZoom::kGatherMilliseconds + 100);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // After the warning, both the magnitude and the real part texts must still hold their values
    // from before the wheel.
    EXPECT_EQ(dialogs.messages[0].text, QLatin1String(zentrova::kZoomBeyondRangeMessage));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("1e-306"));
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    // One drawing in all, the one made by Start1Click: the failed zoom drew nothing.
    EXPECT_EQ(form->NameCounter, 1);
}

TEST_F(AppFixture, WheelBeforeAnyDrawingDoesNothing) {
    QWheelEvent event(QPointF(20, 20), Image1(form)->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Image1(form), &event);
    // Waits as long as settle does, so that a zoom still being gathered would have had time to
    // run.
    QTest::qWait(2 * WheelZoom::kGatherMilliseconds + 100);
    EXPECT_EQ(form->NameCounter, 0);
    // "0.4" is the magnitude text the windows start with, so an untouched field shows that the
    // wheel changed nothing.
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("0.4"));
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace

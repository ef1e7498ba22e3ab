// Moving around: dragging the picture with the middle button or Shift and the left button, the
// arrow keys and + and -, on the real windows. A pan keeps the pixels still on the screen and
// computes only the strips that come into view, which equal a full drawing's.

#include "AppFixture.h"
#include "WindowControls.h"

#include "colors/recolour.h"
#include "navigation/zoom.h"
#include "render/pan_strips.h"
#include "render/recolour_picture.h"
#include "shell/commands/ColourControl.h"
#include "shell/picture/PictureImage.h"

#include <cmath>

#include <QTest>

namespace {

class PanTest : public AppFixture {
protected:
    // A finished None drawing of a 64 x 48 view.
    void drawView() {
        smallView(QStringLiteral("64"), QStringLiteral("48"));
        ComboBox2(params)->setEditText(QStringLiteral("None"));
        edRPoc(params)->setText(QStringLiteral("-0.7435669"));
        edIPoC(params)->setText(QStringLiteral("0.1314023"));
        edMagnit(params)->setText(QStringLiteral("300"));
        edIter(params)->setText(QStringLiteral("400"));
        form->Start1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
    QImage picture() const { return Image1(form)->Picture(); }
    // The same view drawn again in full from the Parameters window.
    QImage fullDrawing() {
        form->Start1Click();
        EXPECT_FALSE(form->Drawing().LastDrewStrips());
        return picture();
    }
    // A key pressed in the main window, as the user does after clicking it.
    void key(Qt::Key key) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, key);
    }
    void drag(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint from, QPoint to) {
        QTest::mousePress(Image1(form), button, shift, from);
        QTest::mouseMove(Image1(form), (from + to) / 2);
        QTest::mouseMove(Image1(form), to);
        QTest::mouseRelease(Image1(form), button, shift, to);
    }
};

struct DragCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers shift;
    QPoint from;
    QPoint to;
};

class PanDragTest : public PanTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PanDragTest, KeepsThePixelsAndComputesOnlyTheNewStrips) {
    const DragCase& c = GetParam();
    drawView();
    const QImage before = picture();
    const zentrova::ViewGeometry g = form->Drawing().Geometry();
    drag(c.button, c.shift, c.from, c.to);
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    ASSERT_TRUE(form->Drawing().LastDrewStrips());
    // The picture moved with the pointer: pixel p shows what pixel p - (to - from) showed.
    const QPoint moved = c.to - c.from;
    const zentrova::PixelRect kept = zentrova::KeptRect(64, 48, -moved.x(), -moved.y());
    const QImage after = picture();
    std::uint64_t strip = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            if (kept.Contains(x, y)) {
                ASSERT_EQ(after.pixel(x, y), before.pixel(x - moved.x(), y - moved.y()));
            } else {
                ++strip;
            }
        }
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, strip);
    // The view's centre moved by whole pixels.
    const zentrova::ViewGeometry n = form->Drawing().Geometry();
    EXPECT_NEAR(n.OriginRe, g.OriginRe - moved.x() * g.StepRe, std::abs(g.StepRe) * 1e-3);
    EXPECT_NEAR(n.OriginIm, g.OriginIm - moved.y() * g.StepIm, std::abs(g.StepIm) * 1e-3);
    // The strips are the pixels a full drawing of the new view gives.
    const QImage full = fullDrawing();
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (!kept.Contains(x, y)) {
                ASSERT_EQ(after.pixel(x, y), full.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, PanDragTest,
    ::testing::Values(DragCase{"MiddleRight", Qt::MiddleButton, {}, {20, 20}, {32, 20}},
                      DragCase{"MiddleUpLeft", Qt::MiddleButton, {}, {40, 30}, {30, 21}},
                      DragCase{
                          "ShiftLeftDown", Qt::LeftButton, Qt::ShiftModifier, {10, 5}, {14, 25}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PanTest, PlainLeftDragWithoutAToolDoesNothingAndAToolKeepsEveryButton) {
    drawView();
    const std::int16_t drawings = form->NameCounter;
    drag(Qt::LeftButton, {}, {10, 10}, {30, 30});
    EXPECT_EQ(form->NameCounter, drawings) << "a plain drag moves nothing";
    // With Zoom Out chosen the middle button zooms out, as every button does.
    form->ZoomOut1Click();
    drag(Qt::MiddleButton, {}, {10, 10}, {30, 30});
    EXPECT_EQ(form->NameCounter, drawings + 1);
    EXPECT_FALSE(form->Drawing().LastDrewStrips());
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 75.0);
}

TEST_F(PanTest, ArrowKeysPanAQuarterAndPlusMinusZoomAboutTheCentre) {
    drawView();
    struct Key {
        Qt::Key key;
        int dx, dy; // pixels the view moves
    };
    for (const Key& k : {Key{Qt::Key_Right, 16, 0}, Key{Qt::Key_Left, -16, 0},
                         Key{Qt::Key_Down, 0, 12}, Key{Qt::Key_Up, 0, -12}}) {
        const zentrova::ViewGeometry g = form->Drawing().Geometry();
        const QImage before = picture();
        key(k.key);
        ASSERT_TRUE(form->Drawing().LastDrewStrips()) << k.key;
        const zentrova::ViewGeometry n = form->Drawing().Geometry();
        EXPECT_NEAR(n.OriginRe, g.OriginRe + k.dx * g.StepRe, std::abs(g.StepRe) * 1e-3);
        EXPECT_NEAR(n.OriginIm, g.OriginIm + k.dy * g.StepIm, std::abs(g.StepIm) * 1e-3);
        EXPECT_EQ(picture().pixel(24, 20), before.pixel(24 + k.dx, 20 + k.dy));
        EXPECT_EQ(form->Drawing().LastStats().kernelCalls,
                  static_cast<std::uint64_t>(k.dx ? 16 * 48 : 64 * 12));
    }
    const std::string re = form->Record.RealPart.Str();
    key(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 600.0);
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 150.0);
    EXPECT_EQ(form->Record.RealPart.Str(), re) << "the centre stays";
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

// With smooth colours a pan keeps the pixels with their continuous counts: the count plane moves
// with the picture, only the strips are computed (with the counts a full drawing gives them),
// and the screen shows the whole plane through the gradient. A picture of the counts panned
// with smooth colours turned off since is drawn in full, as is one panned after turning them on.
TEST_F(PanTest, SmoothColoursKeepTheCountsWithThePixels) {
    const auto smooth = [&](bool on) {
        if (SmoothColours1(form)->isChecked() != on)
            SmoothColours1(form)->trigger();
    };
    smooth(true);
    drawView();
    const zentrova::CountPlane before = form->Colours().Plane();
    ASSERT_EQ(before.Width(), 64);
    key(Qt::Key_Right);
    ASSERT_TRUE(form->Drawing().LastDrewStrips());
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, static_cast<std::uint64_t>(16 * 48));
    const zentrova::CountPlane after = form->Colours().Plane();
    const zentrova::PixelRect kept = zentrova::KeptRect(64, 48, 16, 0);
    // The strips' counts are those of a full drawing of the new view (None computes every
    // pixel at its own point).
    form->Start1Click();
    ASSERT_FALSE(form->Drawing().LastDrewStrips());
    const zentrova::CountPlane full = form->Colours().Plane();
    int compared = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float want = kept.Contains(x, y) ? before.Read(x + 16, y) : full.Read(x, y);
            const float got = after.Read(x, y);
            ASSERT_TRUE(got == want || (std::isinf(got) && std::isinf(want))) << x << "," << y;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 64 * 48);
    zentrova::Picture coloured(64, 48);
    zentrova::Recolour(full.Values(), 64, 48, zentrova::GradientTable(form->Colours().Current()),
                       coloured);
    QImage expected;
    CopyPictureToImage(coloured, expected);
    EXPECT_EQ(picture(), expected);

    // The counts on the screen, smooth colours off: the pan draws in full.
    smooth(false);
    key(Qt::Key_Left);
    EXPECT_FALSE(form->Drawing().LastDrewStrips());
    // A scheme picture on the screen, smooth colours on: in full as well.
    smooth(true);
    key(Qt::Key_Left);
    EXPECT_FALSE(form->Drawing().LastDrewStrips());
    key(Qt::Key_Right);
    EXPECT_TRUE(form->Drawing().LastDrewStrips());
    smooth(false);
}

TEST_F(PanTest, BeforeAnyDrawingKeysAndDragsDoNothing) {
    key(Qt::Key_Left);
    key(Qt::Key_Plus);
    drag(Qt::MiddleButton, {}, {10, 10}, {30, 30});
    EXPECT_EQ(State(form)->text(), QStringLiteral("None"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PanTest, PointerNoteShowsThePointWithTheDigitsTheViewNeeds) {
    drawView();
    QTest::mouseMove(Image1(form), QPoint(32, 24));
    const QLabel* note = PointerNote(form);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    // A step of 1/(48*300): the real part needs 6 digits.
    const zentrova::ViewGeometry g = form->Drawing().Geometry();
    char re[64];
    std::snprintf(re, sizeof re, "%.5Le", static_cast<long double>(g.OriginRe) + 32.0L * g.StepRe);
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Re ") + QLatin1String(re)))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("\nIm 1.3140")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Image1(form), &leave);
    EXPECT_FALSE(note->isVisible());
}

// With Deep Zoom on, pans and + / - go on beyond a double's magnitude and a record's 255
// characters: the centre texts grow as the view needs and the magnitude text is scaled.
class PanDeepTest : public PanTest {
protected:
    // Deep Zoom is a setting the next window would start with: each test leaves it off.
    void TearDown() override {
        if (DeepZoom1(form)->isChecked())
            DeepZoom1(form)->trigger();
    }
};

TEST_F(PanDeepTest, PansAndZoomsBeyondTheRecordsLimits) {
    DeepZoom1(form)->trigger();
    ASSERT_TRUE(DeepZoom1(form)->isChecked());
    smallView(QStringLiteral("24"), QStringLiteral("20"));
    edRPoc(params)->setText(QStringLiteral("-1.5"));
    edIPoC(params)->setText(QStringLiteral("0.25"));
    edMagnit(params)->setText(QStringLiteral("1E+400"));
    edIter(params)->setText(QStringLiteral("200"));
    form->Start1Click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));

    key(Qt::Key_Right);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    // Six pixels of 1/(20e400) right of -1.5: -1.4999...997 with the digits the view needs,
    // far more than a record holds.
    const std::string re = edRPoc(params)->text().toStdString();
    EXPECT_GT(re.size(), 400u);
    EXPECT_EQ(re.substr(0, 8), "-1.49999");
    EXPECT_EQ(re.substr(re.size() - 11), "97000E+0000") << re.substr(re.size() - 30);
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("1E+400"));

    key(Qt::Key_Plus);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("2.0000000000000000E+0400"));
    EXPECT_EQ(edRPoc(params)->text().toStdString(), re) << "the centre stays";
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

} // namespace

// Back and Forward through the views drawn in this run, on the real windows.

#include "AppFixture.h"
#include "WindowControls.h"

#include "model/render_state.h"
#include "shell/commands/HistoryControl.h"
#include "shell/picture/PictureControls.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace {

using zentrova::RenderState;

class HistoryTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        smallView();
    }
    // Draws the view at this magnitude to the end and returns its picture.
    QImage draw(const char* magnitude) {
        edMagnit(params)->setText(QLatin1String(magnitude));
        form->Start1Click();
        EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
        return Image1(form)->Picture();
    }
    zentrova::ViewHistory& history() { return form->History().History(); }
    // What the window shows: the magnitude text, the record's and the picture's.
    void expectShows(const char* magnitude, const QImage& picture) {
        EXPECT_EQ(edMagnit(params)->text(), QLatin1String(magnitude));
        EXPECT_EQ(form->Record.Magnitudo.Str(), magnitude);
        EXPECT_EQ(lbMagnitudo(params)->text(), QLatin1String(magnitude));
        EXPECT_EQ(Image1(form)->Picture(), picture);
        EXPECT_EQ(form->Bitmap, picture);
    }
};

TEST_F(HistoryTest, BackAndForwardShowTheDrawnViewsWithoutDrawing) {
    EXPECT_FALSE(Back1(form)->isEnabled());
    EXPECT_FALSE(Forward1(form)->isEnabled());
    const QImage first = draw("0.4");
    EXPECT_FALSE(Back1(form)->isEnabled()); // the only view is on the screen
    const QImage second = draw("2");
    const QImage third = draw("8");
    ASSERT_NE(first, second);
    EXPECT_TRUE(Back1(form)->isEnabled());
    EXPECT_FALSE(Forward1(form)->isEnabled());
    const std::int16_t drawings = form->NameCounter;

    form->Back1Click();
    expectShows("2", second);
    form->Back1Click();
    expectShows("0.4", first);
    EXPECT_FALSE(Back1(form)->isEnabled());
    EXPECT_TRUE(Forward1(form)->isEnabled());
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    // The zoom tools work on the view shown: its geometry came back with it.
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 0.4);
    form->Forward1Click();
    form->Forward1Click();
    expectShows("8", third);
    EXPECT_FALSE(Forward1(form)->isEnabled());
    EXPECT_EQ(form->NameCounter, drawings) << "nothing was drawn again";

    // The keys do the same.
    form->activateWindow();
    QTest::keyClick(form, Qt::Key_Left, Qt::AltModifier);
    expectShows("2", second);
    QTest::keyClick(form, Qt::Key_Right, Qt::AltModifier);
    expectShows("8", third);
}

TEST_F(HistoryTest, ADrawingAfterGoingBackDropsTheForwardViews) {
    draw("0.4");
    const QImage second = draw("2");
    draw("8");
    form->Back1Click();
    form->Back1Click();
    const QImage fourth = draw("3");
    EXPECT_FALSE(Forward1(form)->isEnabled());
    EXPECT_EQ(history().Size(), 2u);
    form->Back1Click();
    expectShows("0.4", Image1(form)->Picture());
    form->Forward1Click();
    expectShows("3", fourth);
    EXPECT_FALSE(Forward1(form)->isEnabled());
}

TEST_F(HistoryTest, AStoppedDrawingIsNoViewAndBackReturnsToTheLastOne) {
    draw("0.4");
    const QImage second = draw("2");
    EXPECT_EQ(history().Size(), 2u);
    // Stopped at its first event pump.
    edMagnit(params)->setText(QStringLiteral("5"));
    QTimer::singleShot(0, form, [this] { form->Start1Click(); });
    form->Start1Click();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Stopped"));
    EXPECT_EQ(history().Size(), 2u);
    EXPECT_TRUE(Back1(form)->isEnabled());
    form->Back1Click();
    expectShows("2", second);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

TEST_F(HistoryTest, AViewWhosePictureWasDroppedIsDrawnAgainOnce) {
    // Room for one 64 x 48 picture only.
    history().SetPictureCap(64 * 48 * 4);
    const QImage first = draw("0.4");
    const QImage second = draw("2");
    EXPECT_FALSE(history().At(0).picture.has_value());
    const std::int16_t drawings = form->NameCounter;

    form->Back1Click(); // drawn again: the same texts give the same pixels
    EXPECT_EQ(form->NameCounter, drawings + 1);
    expectShows("0.4", first);
    EXPECT_EQ(history().Size(), 2u) << "a view drawn again is not a new view";
    EXPECT_TRUE(Forward1(form)->isEnabled());
    ASSERT_TRUE(history().At(0).picture.has_value());
    EXPECT_FALSE(history().At(1).picture.has_value());

    form->Forward1Click();
    EXPECT_EQ(form->NameCounter, drawings + 2);
    expectShows("2", second);
    EXPECT_EQ(history().CurrentIndex(), 1u);
}

} // namespace

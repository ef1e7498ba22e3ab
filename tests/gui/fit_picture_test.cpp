// View > Fit Picture to Window sizes the picture to the picture area and draws it again.

#include "AppFixture.h"
#include "WindowControls.h"

#include "shell/commands/FitPicture.h"
#include "shell/picture/PictureControls.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

TEST(FittedPictureSize, StaysWithinWhatAStartDraws) {
    const std::pair<QSize, QSize> cases[] = {{{300, 200}, {300, 200}},
                                             {{5, 3000}, {20, 2000}},
                                             {{2001, 19}, {2000, 20}},
                                             {{20, 2000}, {20, 2000}}};
    for (const auto& [area, fitted] : cases)
        EXPECT_EQ(FittedPictureSize(area), fitted) << area.width() << "x" << area.height();
}

using FitPictureTest = AppFixture;

TEST_F(FitPictureTest, FillsTheAreaWithTheSameCentreAndMagnitude) {
    smallView(QStringLiteral("64"), QStringLiteral("48"));
    edMagnit(params)->setText(QStringLiteral("3"));
    form->Start1Click();
    form->resize(520, 430);
    QCoreApplication::processEvents();
    // Texts typed since the drawing do not move the view.
    edRPoc(params)->setText(QStringLiteral("0.25"));
    const QSize area = ScrollBox1(form)->maximumViewportSize();

    FitPicture1(form)->trigger();
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(edWidth(params)->text(), QString::number(area.width()));
    EXPECT_EQ(edHeight(params)->text(), QString::number(area.height()));
    EXPECT_EQ(form->Bitmap.size(), area);
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    EXPECT_EQ(form->Record.Magnitudo.Str(), "3");
    EXPECT_DOUBLE_EQ(form->Drawing().View().CenterRe, -0.75);
    // The picture fills the area: no margin, no scroll bar.
    EXPECT_EQ(Image1(form)->pos(), QPoint(0, 0));
    EXPECT_FALSE(ScrollBox1(form)->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(ScrollBox1(form)->verticalScrollBar()->isVisible());
}

} // namespace

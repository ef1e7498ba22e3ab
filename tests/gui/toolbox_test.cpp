// The Toolbox: each picture button runs its main-window command, with its caption and hint.

#include "recording_main_commands.h"
#include "toolwindows/Unit3.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ButtonCase {
    QPushButton* TToolbox::*button;
    const char* name;
    const char* caption;
    const char* hint;
    const char* command;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolboxButton : public ::testing::TestWithParam<ButtonCase> {
protected:
    RecordingMainCommands commands;
    TToolbox toolbox{commands};
    QPushButton* button() { return toolbox.*GetParam().button; }
};

TEST_P(ToolboxButton, ShowsItsCaptionAndHintAndRunsItsCommandOnce) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(button()->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(button()->toolTip(), QString::fromLatin1(c.hint));
    EXPECT_FALSE(button()->icon().isNull());
    // The pause button can be pressed only once a drawing has enabled it.
    button()->setEnabled(true);
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(commands.calls, std::vector<std::string>{c.command});
}

const ButtonCase kButtons[] = {
    {&TToolbox::BitBtn1, "BitBtn1", "&Start!", "Start or stop drawing the fractal choosen.",
     "Start1Click"},
    {&TToolbox::BitBtn2, "BitBtn2", "&Pause", "Pause or continue drawing.", "Pause1Click"},
    {&TToolbox::BitBtn4, "BitBtn4", "", "Save current image as bmp.", "SaveImage1Click"},
    {&TToolbox::BitBtn5, "BitBtn5", "", "Open a new fractal file.", "Open1Click"},
    {&TToolbox::BitBtn6, "BitBtn6", "", "Save current fractal file (not only the image).",
     "Save1Click"},
    {&TToolbox::BitBtn3, "BitBtn3", "", "Zoom in (4 times).", "ZoomIn1Click"},
    {&TToolbox::BitBtn7, "BitBtn7", "", "Zoom out (4 times).", "ZoomOut1Click"},
    {&TToolbox::BitBtn8, "BitBtn8", "", "Zoom in a rectangle.", "ZoomWindow1Click"},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ToolboxButton, ::testing::ValuesIn(kButtons),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Toolbox, PauseButtonIsDisabledAtCreationAndCannotBePressed) {
    RecordingMainCommands commands;
    TToolbox toolbox{commands};
    EXPECT_FALSE(toolbox.BitBtn2->isEnabled());
    QTest::mouseClick(toolbox.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(commands.calls.empty());
    for (QPushButton* other : {toolbox.BitBtn1, toolbox.BitBtn3, toolbox.BitBtn4, toolbox.BitBtn5,
                               toolbox.BitBtn6, toolbox.BitBtn7, toolbox.BitBtn8})
        EXPECT_TRUE(other->isEnabled()) << other->objectName().toStdString();
    // It looks disabled too: black text while enabled, the style's greyed text while disabled.
    const QPalette palette = toolbox.BitBtn2->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
              QPushButton().palette().color(QPalette::Disabled, QPalette::ButtonText));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::black));
}

TEST(Toolbox, ButtonsLieInTheButtonAreaWithoutOverlappingTheCaptionBar) {
    RecordingMainCommands commands;
    TToolbox toolbox{commands};
    for (QPushButton* b : toolbox.findChildren<QPushButton*>()) {
        const QRect inWindow(b->mapTo(&toolbox, QPoint(0, 0)), b->size());
        EXPECT_TRUE(toolbox.FormArea->geometry().contains(inWindow))
            << b->objectName().toStdString();
    }
    EXPECT_EQ(toolbox.findChildren<QPushButton*>().size(), 8);
}

} // namespace

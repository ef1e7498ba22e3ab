// The Toolbox: each picture button runs its main-window command, with its caption and hint.

#include "WindowControls.h"
#include "recording_main_commands.h"
#include "toolwindows/Unit3.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of the parameterised test: the name finds the button, caption and hint are matched
// against its text and tool tip, and command is the one entry the recorder must hold after a
// single click.
struct ButtonCase {
    const char* name; // the button's object name
    const char* caption;
    const char* hint;
    const char* command;
};

// gtest calls PrintTo to show a parameter in failure messages; printing only the object name keeps
// the reports short and matches the test names chosen at instantiation.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test gets its own recorder and its own toolbox built on it, so calls recorded for one row
// never reach the next.
class ToolboxButton : public ::testing::TestWithParam<ButtonCase> {
protected:
    RecordingMainCommands commands;
    // Declared after commands because members are initialised in declaration order, and the
    // recorder must exist when the toolbox is built with it.
    TToolbox toolbox{commands};
    QPushButton* button() { return window_controls::Find<QPushButton>(&toolbox, GetParam().name); }
};

TEST_P(ToolboxButton, ShowsItsCaptionAndHintAndRunsItsCommandOnce) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(button()->text(), QString::fromLatin1(c.caption));
    EXPECT_EQ(button()->toolTip(), QString::fromLatin1(c.hint));
    // A null icon would fail every row, including the buttons whose caption is empty and which
    // show only their picture.
    EXPECT_FALSE(button()->icon().isNull());
    // The pause button can be pressed only once a drawing has enabled it.
    button()->setEnabled(true);
    // The expected vector has exactly one element, so this checks that the click ran its own
    // command once and ran nothing else.
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_EQ(commands.calls, std::vector<std::string>{c.command});
}

// The last six rows have empty captions, so their hint and icon are what tell them apart.
const ButtonCase kButtons[] = {
    {"BitBtn1", "&Start!", "Start or stop drawing the fractal choosen.", "Start1Click"},
    {"BitBtn2", "&Pause", "Pause or continue drawing.", "Pause1Click"},
    {"BitBtn4", "", "Save current image as bmp.", "SaveImage1Click"},
    {"BitBtn5", "", "Open a new fractal file.", "Open1Click"},
    {"BitBtn6", "", "Save current fractal file (not only the image).", "Save1Click"},
    {"BitBtn3", "", "Zoom in (4 times).", "ZoomIn1Click"},
    {"BitBtn7", "", "Zoom out (4 times).", "ZoomOut1Click"},
    {"BitBtn8", "", "Zoom in a rectangle.", "ZoomWindow1Click"},
};

// The generator names each instance after the button, for example
// Buttons/ToolboxButton.ShowsItsCaptionAndHintAndRunsItsCommandOnce/BitBtn2; the object names are
// unique and valid identifiers, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Buttons, ToolboxButton, ::testing::ValuesIn(kButtons),
                         [](const auto& row) { return std::string(row.param.name); });

// Checks the start-up state that the parameterised test overrides when it enables the pause button
// before clicking.
TEST(Toolbox, PauseButtonIsDisabledAtCreationAndCannotBePressed) {
    RecordingMainCommands commands;
    TToolbox toolbox{commands};
    EXPECT_FALSE(BitBtn2(toolbox)->isEnabled());
    // A disabled QPushButton emits no clicked signal, so nothing may be recorded.
    QTest::mouseClick(BitBtn2(toolbox), Qt::LeftButton);
    EXPECT_TRUE(commands.calls.empty());
    for (QPushButton* other :
         {BitBtn1(toolbox), BitBtn3(toolbox), BitBtn4(toolbox), BitBtn5(toolbox), BitBtn6(toolbox),
          BitBtn7(toolbox), BitBtn8(toolbox)})
        EXPECT_TRUE(other->isEnabled()) << other->objectName().toStdString();
    // It looks disabled too: black text while enabled, the style's greyed text while disabled.
    const QPalette palette = BitBtn2(toolbox)->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    // The reference colour comes from a plain new QPushButton, so the check holds under whatever
    // style is in use.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
              QPushButton().palette().color(QPalette::Disabled, QPalette::ButtonText));
    // Without this, a style whose disabled text is itself black would pass both checks above while
    // the button looked enabled.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::black));
}

TEST(Toolbox, ButtonsLieInTheButtonAreaWithoutOverlappingTheCaptionBar) {
    RecordingMainCommands commands;
    TToolbox toolbox{commands};
    for (QPushButton* b : toolbox.findChildren<QPushButton*>()) {
        // mapTo gives the button's top-left corner in toolbox coordinates even when it sits inside
        // nested frames; with the button's size this forms its rectangle within the window.
        const QRect inWindow(b->mapTo(&toolbox, QPoint(0, 0)), b->size());
        EXPECT_TRUE(FormArea(toolbox)->geometry().contains(inWindow))
            << b->objectName().toStdString();
    }
    // Ties the loop to the eight rows of kButtons: an extra or missing button fails here, although
    // the containment loop alone would still pass.
    EXPECT_EQ(toolbox.findChildren<QPushButton*>().size(), 8);
}

} // namespace

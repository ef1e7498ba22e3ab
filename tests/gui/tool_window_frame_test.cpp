// The frame shared by the tool windows: drag by the caption bar, roll-up, close and the View
// check mark, caption colours on activation, the stay-on-top switch, and the buttons' hints.

#include "WindowControls.h"
#include "recording_main_commands.h"
#include "toolwindows/ToolWindowFrame.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/speed_button.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using View = MainCommands::ToolWindow;

// Builds the Toolbox for Toolbox and the Parameters window for any other kind, each wired to the
// recording commands so its View check marks can be inspected.
std::unique_ptr<TToolWindow> makeWindow(View which, MainCommands& commands) {
    if (which == View::Toolbox)
        return std::make_unique<TToolbox>(commands);
    return std::make_unique<TRUParameters>(commands);
}

// The drag outlines on the screen right now.
int visibleOutlines() {
    // Counts shown top-level widgets named DragOutline; the tests expect 1 during a left-button
    // drag and 0 at any other time.
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("DragOutline") && w->isVisible())
            ++count;
    return count;
}

// Returns the geometry of the first shown outline, or an empty rectangle when none is shown.
QRect visibleOutlineGeometry() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("DragOutline") && w->isVisible())
            return w->geometry();
    return {};
}

// Masks off the alpha byte so the colour compares against plain 0xRRGGBB constants such as
// 0xFFFFFF.
QRgb colorOf(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(role).rgb() & 0xFFFFFF;
}

// --- Dragging the Toolbox by its caption bar -------------------------------------------------

struct DragCase {
    const char* name;
    bool onCaptionLabel;       // press on the caption text instead of the bar
    std::vector<QPoint> moves; // pointer offsets from the press while the button is down
    QPoint release;            // pointer offset from the press at the release
};

// Google Test prints the parameter with this function in failure output, so only the case name
// appears.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test gets a fresh Toolbox wired to its own recording commands.
class FrameDrag : public ::testing::TestWithParam<DragCase> {
protected:
    RecordingMainCommands commands;
    TToolbox window{commands};
};

TEST_P(FrameDrag, OutlineFollowsAndReleaseMovesByThePointerOffset) {
    const DragCase& c = GetParam();
    // The press lands either on the caption label or on the caption bar panel, and both are
    // expected to start the same drag.
    QWidget* control = c.onCaptionLabel ? static_cast<QWidget*>(CaptionLabel(window))
                                        : static_cast<QWidget*>(Panel1(window));
    const QPoint press = c.onCaptionLabel ? QPoint(5, 7) : QPoint(40, 8);
    // The outline is compared against the framed rectangle, and the final position against that
    // rectangle's top-left.
    const QRect start = window.frameGeometry();

    QTest::mousePress(control, Qt::LeftButton, {}, press);
    EXPECT_TRUE(window.DragActive);
    EXPECT_EQ(visibleOutlines(), 1);
    for (const QPoint& offset : c.moves) {
        // During each move the window stays where it was and only the outline shifts by the offset
        // from the press; {45, -25} puts the outline 45 pixels right of and 25 pixels above the
        // start.
        QTest::mouseMove(control, press + offset);
        EXPECT_EQ(window.frameGeometry(), start) << "the window stands still while dragged";
        EXPECT_EQ(visibleOutlineGeometry(), start.translated(offset));
    }
    // The release uses its own offset: in ReleaseAwayFromTheLastMove the last move is {10, 10},
    // but the window lands 30 right and 10 up, where the release is.
    QTest::mouseRelease(control, Qt::LeftButton, {}, press + c.release);

    // The window moves by the release offset and keeps its size, and the drag flag and the outline
    // are both cleared.
    EXPECT_EQ(window.pos(), start.topLeft() + c.release);
    EXPECT_EQ(window.size(), start.size());
    EXPECT_FALSE(window.DragActive);
    EXPECT_EQ(visibleOutlines(), 0);
}

// LeftAndDownPastTheScreenEdge expects no clamping: the window ends at start plus (-400, 900).
const DragCase kDragCases[] = {
    {"BarRight30Up10", false, {{10, 0}, {45, -25}, {30, -10}}, {30, -10}},
    {"CaptionTextRight30Up10", true, {{12, 3}, {30, -10}}, {30, -10}},
    {"PressAndReleaseWithoutMoving", false, {}, {0, 0}},
    {"WanderAndComeBack", false, {{-60, 90}, {0, 0}}, {0, 0}},
    {"ReleaseAwayFromTheLastMove", true, {{10, 10}}, {30, -10}},
    {"LeftAndDownPastTheScreenEdge", false, {{-400, 900}}, {-400, 900}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FrameDrag, ::testing::ValuesIn(kDragCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A right-button press starts no drag, and a later left release with no drag under way must also
// leave the window where it was.
TEST(FrameDragButtons, OnlyTheLeftButtonDrags) {
    RecordingMainCommands commands;
    TToolbox window{commands};
    const QPoint start = window.pos();

    QTest::mousePress(Panel1(window), Qt::RightButton, {}, {40, 8});
    EXPECT_FALSE(window.DragActive);
    EXPECT_EQ(visibleOutlines(), 0);
    QTest::mouseMove(Panel1(window), {70, -2});
    QTest::mouseRelease(Panel1(window), Qt::RightButton, {}, {70, -2});
    // A left release without a drag is ignored as well.
    QTest::mouseRelease(Panel1(window), Qt::LeftButton, {}, {90, 20});

    EXPECT_EQ(window.pos(), start);
    EXPECT_EQ(visibleOutlines(), 0);
}

// Hiding the window mid-drag must remove the outline and end the drag, so the later release finds
// no drag active.
TEST(FrameDragButtons, HidingTheWindowMidDragLeavesNoOutline) {
    RecordingMainCommands commands;
    TToolbox window{commands};
    QTest::mousePress(Panel1(window), Qt::LeftButton, {}, {40, 8});
    QTest::mouseMove(Panel1(window), {60, 30});
    window.hide();
    EXPECT_EQ(visibleOutlines(), 0);
    EXPECT_FALSE(window.DragActive);
    QTest::mouseRelease(Panel1(window), Qt::LeftButton, {}, {60, 30});
}

// --- Behaviour shared by both windows -------------------------------------------------------

struct WindowCase {
    const char* name;
    View which;
    QPoint designedPlace;
    QSize clientSize;
    bool captionFollowsActivation;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// The window is built in the member initializer from the current parameter, so each test instance
// has its own window.
class FrameOfEachWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    RecordingMainCommands commands;
    std::unique_ptr<TToolWindow> window = makeWindow(GetParam().which, commands);
};

// Construction alone shows the window at its designed place and size, stores the full client
// height, and leaves a checked View mark as the last view check.
TEST_P(FrameOfEachWindow, CreatedVisibleAtItsDesignedPlaceWithItsViewMarkSet) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), GetParam().designedPlace);
    EXPECT_EQ(window->size(), GetParam().clientSize);
    EXPECT_EQ(window->FullClientHeight, GetParam().clientSize.height());
    ASSERT_FALSE(commands.viewChecks.empty());
    EXPECT_EQ(commands.viewChecks.back(), std::make_pair(GetParam().which, true));
}

TEST_P(FrameOfEachWindow, RollsUpToTheCaptionBarAndBackToTheExactHeight) {
    const int full = GetParam().clientSize.height();
    QTest::mouseClick(RollButton(window), Qt::LeftButton);
    // Rolled up, the window is exactly as tall as the 16-pixel caption bar, and the roll button
    // shows the down icon, compared by icon cache key.
    EXPECT_EQ(window->height(), 16);
    EXPECT_EQ(window->height(), Panel1(window)->height());
    EXPECT_EQ(RollButton(window)->icon().cacheKey(), DownButton(window)->icon().cacheKey());

    // Hiding and showing keep the rolled-up height.
    window->hide();
    // Showing the window again after a hide keeps the rolled-up height and does not restore the
    // full one.
    window->show();
    EXPECT_EQ(window->height(), 16);

    QTest::mouseClick(RollButton(window), Qt::LeftButton);
    // Unrolling returns to the height the window had before rolling, and the button's icon turns
    // back to the up icon.
    EXPECT_EQ(window->height(), full);
    EXPECT_EQ(window->width(), GetParam().clientSize.width());
    EXPECT_EQ(RollButton(window)->icon().cacheKey(), UpButton(window)->icon().cacheKey());
}

TEST_P(FrameOfEachWindow, CloseButtonHidesAndEveryShowOrHideKeepsTheViewMarkInStep) {
    const View which = GetParam().which;
    // The list is cleared first so that only the checks from the close click, show and hide are
    // compared, in that order; commands.calls must stay empty throughout.
    commands.viewChecks.clear();
    QTest::mouseClick(CloseButton(window), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window->show();
    EXPECT_TRUE(window->isVisible());
    window->hide();
    const std::vector<std::pair<View, bool>> expected = {
        {which, false}, {which, true}, {which, false}};
    EXPECT_EQ(commands.viewChecks, expected);
    EXPECT_TRUE(commands.calls.empty());
}

TEST_P(FrameOfEachWindow, CaptionBarColoursFollowActivation) {
    // Both caption bars switch to the inactive colour when another window activates, but only the
    // Toolbox's caption text turns to the inactive text colour; the Parameters text stays white.
    const bool follows = GetParam().captionFollowsActivation;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(colorOf(Panel1(window), QPalette::Window), TToolWindow::ActiveCaptionColor);
    EXPECT_EQ(colorOf(CaptionLabel(window), QPalette::WindowText), 0xFFFFFFu);

    // A separate top-level widget is activated to take activation away from the tool window.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(colorOf(Panel1(window), QPalette::Window), TToolWindow::InactiveCaptionColor);
    EXPECT_EQ(colorOf(CaptionLabel(window), QPalette::WindowText),
              follows ? TToolWindow::InactiveCaptionTextColor : 0xFFFFFFu);
}

TEST_P(FrameOfEachWindow, StayOnTopSwitchKeepsPlaceHeightAndVisibility) {
    // The window is rolled up and moved first, so the test can show that the switch keeps both its
    // place and its 16-pixel height.
    QTest::mouseClick(RollButton(window), Qt::LeftButton);
    window->move(300, 222);
    commands.viewChecks.clear();

    window->SetStayOnTop(false);
    EXPECT_FALSE(window->IsStayOnTop());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(300, 222));
    EXPECT_EQ(window->height(), 16);
    window->SetStayOnTop(true);
    EXPECT_TRUE(window->IsStayOnTop());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(300, 222));
    EXPECT_TRUE(commands.viewChecks.empty()) << "the switch is no show or hide of the user's";

    // A hidden window stays hidden through both switches.
    window->hide();
    window->SetStayOnTop(false);
    window->SetStayOnTop(true);
    EXPECT_FALSE(window->isVisible());
}

// Each row gives a window's designed place and client size; captionFollowsActivation is true only
// for the Toolbox.
const WindowCase kWindows[] = {
    {"Toolbox", View::Toolbox, {134, 207}, {107, 166}, true},
    {"Parameters", View::Parameters, {536, 169}, {256, 285}, false},
};

INSTANTIATE_TEST_SUITE_P(Windows, FrameOfEachWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Hints ------------------------------------------------------------------------------------

struct HintCase {
    const char* name;
    View which;
    const char* button;
    const char* hint;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolWindowHints : public ::testing::TestWithParam<HintCase> {};

// The user works in another window (the main window, mostly) and rests the pointer on a tool
// window's button: its hint shows as on any toolbar, although the tool window is not active.
TEST_P(ToolWindowHints, ShowWhileAnotherWindowIsActive) {
    const HintCase& c = GetParam();
    RecordingMainCommands commands;
    const auto window = makeWindow(c.which, commands);
    // For the Parameters window, the Restore button is enabled and tab 2 is selected before the
    // check below that the button is visible.
    if (auto* parameters = dynamic_cast<TRUParameters*>(window.get())) {
        parameters->EnableRestore();
        TabSet(parameters)->setCurrentIndex(2);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWidget other;
    other.setGeometry(300, 480, 120, 80);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    // The pointer moves onto the other widget first and then onto the button, so it enters the
    // button from outside.
    QTest::mouseMove(&other);
    QTest::mouseMove(button);
    // Waits up to 5 seconds for a tooltip with exactly the row's text; on failure the message
    // shows which hint, if any, appeared.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QToolTip::isVisible() && QToolTip::text() == QString::fromLatin1(c.hint); },
        5000))
        << "hint shown: " << (QToolTip::isVisible() ? QToolTip::text().toStdString() : "none");
    // The tool window must still be inactive, showing that the hint appeared without activating
    // it.
    EXPECT_FALSE(window->isActiveWindow());
    // Hides the tooltip so it does not carry over into the next row.
    QToolTip::hideText();
}

// Each row names a button by its object name and gives its expected hint text word for word.
const HintCase kHints[] = {
    {"StartButton", View::Toolbox, "BitBtn1", "Start or stop drawing the fractal choosen."},
    {"ZoomWindowButton", View::Toolbox, "BitBtn8", "Zoom in a rectangle."},
    {"RestoreButton", View::Parameters, "Restore", "Restore these values for the next image"},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ToolWindowHints, ::testing::ValuesIn(kHints),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace

// The main window: start-up state, the layout rule, the picture size, the render state, the
// status bar switch, the View toggles and closing.

#include "ScriptedDialogs.h"
#include "WindowControls.h"

#include "shell/AppWindows.h"
#include "shell/Percent.h"
#include "shell/Unit1.h"
#include "shell/picture/PictureControls.h"
#include "toolwindows/Unit2.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/spin_edit.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A fresh set of the four windows with the main window shown, as after start-up.
class MainWindowTest : public ::testing::Test {
protected:
    // CreateAppWindows builds the windows around the scripted dialogs. SetEndProgram swaps the
    // program's end for a counter, so the Exit and close checks can count calls in endCalls. The
    // later geometry checks read sizes only after the main window is on the screen, which is why
    // the fixture waits until it is exposed.
    void SetUp() override {
        windows = CreateAppWindows(dialogs);
        form = windows->MainForm.get();
        form->SetEndProgram([this] { ++endCalls; });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    // Resizes the main window so that its client area is the given width, and lets it settle.
    void setClientWidth(int width) {
        // Only the outer window can be resized. The central widget's width follows once the layout
        // settles, so the helper polls for up to 2000 ms. Its ASSERT only leaves this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
        form->resize(width, form->height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->centralWidget()->width() == width; }, 2000))
            << "client width " << form->centralWidget()->width();
    }

    // Client sizes are measured on the central widget, the area the layout rules below are written
    // against.
    int clientWidth() const { return form->centralWidget()->width(); }
    int clientHeight() const { return form->centralWidget()->height(); }

    // Members are destroyed in reverse order of declaration. So windows, which was built with
    // dialogs, goes away before dialogs does.
    ScriptedDialogs dialogs;
    std::unique_ptr<AppWindows> windows;
    // Borrowed from windows: it is valid only while windows holds the main form.
    TMainForm* form = nullptr;
    int endCalls = 0;
};

// Compares each pixel with opaque white in ARGB, so a white pixel with any other alpha fails. An
// image with no pixels counts as all white.
bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF)
                return false;
    return true;
}

TEST_F(MainWindowTest, StartsIdleWithAWhite256SquareCentred) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova 1.00"));
    EXPECT_EQ(form->frameGeometry().size(), QSize(373, 413));
    EXPECT_EQ(State(form)->text(), QStringLiteral("None"));
    // Code 4 is the one SetRenderState shows as "None", as the table in the render state test
    // lists.
    EXPECT_EQ(form->Record.State, 4);
    EXPECT_EQ(Crono(form)->text(), QStringLiteral("0.00.00"));
    EXPECT_EQ(gauge1(form)->PercentShaded(), 0);
    EXPECT_EQ(form->NameCounter, 0);
    EXPECT_EQ(form->ZoomAnchorX, -1);
    EXPECT_EQ(form->ZoomAnchorY, -1);
    EXPECT_DOUBLE_EQ(form->RefreshInterval, 1e-05);
    EXPECT_TRUE(Shape1(form)->isHidden());
    EXPECT_TRUE(form->Record.RealPart == "");

    // The picture comes from the default width and height of the Parameters window.
    EXPECT_EQ(edWidth(windows->RUParameters)->text(), QStringLiteral("256"));
    EXPECT_EQ(form->Bitmap.size(), QSize(256, 256));
    EXPECT_EQ(Image1(form)->size(), QSize(256, 256));
    EXPECT_TRUE(allWhite(Image1(form)->Picture()));

    // Picture area: a 2-pixel margin inside PanelImage, which ends at the status bar.
    EXPECT_EQ(PanelImage(form)->geometry(), QRect(0, 0, clientWidth(), clientHeight() - 23));
    EXPECT_EQ(ScrollBox1(form)->geometry(), QRect(2, 2, clientWidth() - 4, clientHeight() - 27));
    EXPECT_EQ(Panel1(form)->geometry(), QRect(0, clientHeight() - 23, clientWidth(), 23));
    const QSize box = ScrollBox1(form)->size();
    // Integer halves of the spare room. For a 300 x 280 box the 256 square sits at (22, 12).
    EXPECT_EQ(Image1(form)->pos(), QPoint((box.width() - 256) / 2, (box.height() - 256) / 2));

    // Status bar panels at their places; the gauge reaches the right end of the bar.
    EXPECT_EQ(State(form)->geometry(), QRect(0, 4, 93, 17));
    // Crono starts 3 pixels after State ends (0 + 93), and the gauge starts 3 pixels after Crono
    // ends (96 + 57 = 153).
    EXPECT_EQ(Crono(form)->geometry(), QRect(96, 4, 57, 17));
    EXPECT_EQ(gauge1(form)->geometry(), QRect(156, 4, clientWidth() - 156, 17));
    // The panels keep their regular 13-pixel face inside the window's bold 16-pixel one.
    EXPECT_TRUE(form->centralWidget()->font().bold());
    for (const QLabel* panel : {State(form), Crono(form)}) {
        EXPECT_FALSE(panel->font().bold()) << panel->objectName().toStdString();
        EXPECT_EQ(panel->font().pixelSize(), 13);
    }

    // Both tool windows are shown, with their View items checked.
    EXPECT_TRUE(windows->Toolbox->isVisible());
    EXPECT_TRUE(windows->RUParameters->isVisible());
    EXPECT_TRUE(Toolbox1(form)->isChecked());
    EXPECT_TRUE(Parameters1(form)->isChecked());
    EXPECT_FALSE(windows->AboutBox->isVisible());
}

TEST_F(MainWindowTest, GaugeWidthFollowsTheClientWidth) {
    // The gauge is client width - 156, but never narrower than 100. For 240 that gives 84, so it
    // stays 100 and runs past the client edge. For 500 it is 344.
    const std::pair<int, int> cases[] = {
        {256, 100}, // left edge + 100 equals the client width: not less, so 100
        {257, 101}, // one more: the gauge reaches the end of the bar
        {240, 100},
        {500, 344},
    };
    for (const auto& [client, gaugeWidth] : cases) {
        ASSERT_NO_FATAL_FAILURE(setClientWidth(client));
        EXPECT_EQ(gauge1(form)->width(), gaugeWidth) << "client width " << client;
    }
}

TEST_F(MainWindowTest, PictureIsCentredOnEachAxisOrPlacedAtZero) {
    const QSize box = ScrollBox1(form)->size();
    struct Case {
        int width, height;
        QPoint expected;
    };
    // Each side is centred with integer halves, and a side as large as the box or larger sits at
    // 0. The other side is still centred, as the last two cases show.
    const Case cases[] = {
        {box.width() - 1, box.height() - 1, {0, 0}}, // 1 / 2 rounds down to 0
        {box.width(), box.height(), {0, 0}},
        {box.width() - 11, box.height() - 7, {5, 3}},
        {box.width() + 40, 20, {0, (box.height() - 20) / 2}},
        {30, box.height() + 40, {(box.width() - 30) / 2, 0}},
    };
    for (const Case& c : cases) {
        form->SetImageSize(static_cast<std::int16_t>(c.width), static_cast<std::int16_t>(c.height));
        // SetImageSize moves the picture but never resizes the scroll box around it.
        EXPECT_EQ(ScrollBox1(form)->size(), box);
        EXPECT_EQ(Image1(form)->pos(), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(MainWindowTest, SetImageSizeClampsEachSideTo10To2000AndClearsToWhite) {
    // Each row is requested width, requested height, expected width, expected height. The sides
    // are clamped separately: -7 and 0 become 10, 9 becomes 10, 3000 and 2001 become 2000.
    const std::array<std::array<int, 4>, 4> cases = {{
        {5, 3000, 10, 2000},
        {2000, 10, 2000, 10},
        {-7, 0, 10, 10},
        {2001, 9, 2000, 10},
    }};
    for (const auto& c : cases) {
        // Blackened first, so the all-white check below proves that SetImageSize cleared the
        // pixels rather than merely kept them.
        form->Bitmap.fill(Qt::black);
        form->SetImageSize(static_cast<std::int16_t>(c[0]), static_cast<std::int16_t>(c[1]));
        EXPECT_EQ(form->Bitmap.size(), QSize(c[2], c[3])) << c[0] << " x " << c[1];
        EXPECT_EQ(Image1(form)->size(), QSize(c[2], c[3]));
        EXPECT_TRUE(allWhite(form->Bitmap));
    }
}

TEST_F(MainWindowTest, Image1KeepsTheCopyItWasGiven) {
    form->SetImageSize(20, 20);
    // Writing to a QImage whose data is shared makes Bitmap detach. If Image1 still shows white,
    // it holds its own copy of the pixels.
    form->Bitmap.setPixel(3, 4, qRgb(255, 0, 0));
    EXPECT_EQ(Image1(form)->Picture().pixel(3, 4), 0xFFFFFFFFu);
}

TEST_F(MainWindowTest, SetRenderStateShowsTextsOnlyForCodes0To5) {
    const std::pair<int, const char*> known[] = {{0, "On Course"}, {1, "Paused"}, {2, "Stopped"},
                                                 {3, "Done"},      {4, "None"},   {5, "Saved"}};
    // Each known code sets both the status text and Record.State.
    for (const auto& [code, text] : known) {
        form->SetRenderState(static_cast<std::uint8_t>(code));
        EXPECT_EQ(State(form)->text(), QString::fromLatin1(text));
        EXPECT_EQ(form->Record.State, code);
    }
    // An unknown code is still stored in Record.State, but the label keeps its previous text,
    // "Saved" from the last loop pass.
    form->SetRenderState(7);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Saved"));
    EXPECT_EQ(form->Record.State, 7);
}

TEST_F(MainWindowTest, StatusbarOffAndOnKeepsThePictureAreaAndRestoresTheHeight) {
    // Taken before the toggle, so both directions compare against the start-up sizes.
    const int outer = form->frameGeometry().height();
    const int area = PanelImage(form)->height();
    const QPoint picture = Image1(form)->pos();

    StatusBar1(form)->trigger();
    // Hiding the bar takes exactly its 23 pixels off the outer height. The picture area and the
    // picture's place stay unchanged.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry().height() == outer - 23; }, 2000))
        << "outer height " << form->frameGeometry().height();
    EXPECT_TRUE(Panel1(form)->isHidden());
    EXPECT_FALSE(StatusBar1(form)->isChecked());
    EXPECT_EQ(PanelImage(form)->height(), area);
    EXPECT_EQ(Image1(form)->pos(), picture);

    StatusBar1(form)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->frameGeometry().height() == outer; }, 2000))
        << "outer height " << form->frameGeometry().height();
    EXPECT_FALSE(Panel1(form)->isHidden());
    EXPECT_TRUE(StatusBar1(form)->isChecked());
    EXPECT_EQ(PanelImage(form)->height(), area);
    // Back on, the bar is again the bottom 23 pixels of the client area.
    EXPECT_EQ(Panel1(form)->geometry(), QRect(0, clientHeight() - 23, clientWidth(), 23));
}

TEST_F(MainWindowTest, ViewItemsHideAndShowTheToolWindows) {
    // Each View item is paired with the tool window it controls, and both pairs go through the
    // same round trip.
    const std::pair<QAction*, QWidget*> items[] = {
        {Toolbox1(form), windows->Toolbox.get()},
        {Parameters1(form), windows->RUParameters.get()},
    };
    for (const auto& [item, window] : items) {
        item->trigger();
        EXPECT_FALSE(window->isVisible()) << item->objectName().toStdString();
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(item->isChecked());
        // A hide from elsewhere (the window's own close button) clears the mark as well.
        window->hide();
        EXPECT_FALSE(item->isChecked());
        // Shown again so the windows are back to their start-up state before the next pair.
        window->show();
    }
}

// The item starts checked, as the menu table says. One trigger clears it and leaves both tool
// windows visible.
TEST_F(MainWindowTest, AutoHideOnlyFlipsItsCheckMark) {
    AutoHide1(form)->trigger();
    EXPECT_FALSE(AutoHide1(form)->isChecked());
    EXPECT_TRUE(windows->Toolbox->isVisible());
    EXPECT_TRUE(windows->RUParameters->isVisible());
    AutoHide1(form)->trigger();
    EXPECT_TRUE(AutoHide1(form)->isChecked());
}

TEST_F(MainWindowTest, DefaultValuesCommandRefillsTheParameterFields) {
    edIter(windows->RUParameters)->setText(QStringLiteral("999"));
    // The 999 gives way to 100, the field's default.
    DefaultValues1(form)->trigger();
    EXPECT_EQ(edIter(windows->RUParameters)->text(), QStringLiteral("100"));
}

TEST_F(MainWindowTest, ClosingEndsTheProgramWithoutAQuestion) {
    Exit1(form)->trigger();
    EXPECT_EQ(endCalls, 1);
    // Shown again so the second end comes through closing the window itself, not through the menu
    // item.
    form->show();
    form->close();
    EXPECT_EQ(endCalls, 2);
    // No message was asked for on either path.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, AboutShowsTheAboutBoxModally) {
    bool shownModal = false;
    // The callback runs before About1's trigger returns, so it sees the box while it is still up.
    // It then clicks OK to close the box and let the trigger finish.
    QTimer::singleShot(0, [&] {
        shownModal = windows->AboutBox->isVisible() &&
                     QApplication::activeModalWidget() == windows->AboutBox.get();
        OKButton(windows->AboutBox)->click();
    });
    About1(form)->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(windows->AboutBox->isVisible());
}

// The menu, item by item: captions, shortcut keys and check marks at start.
struct Item {
    // The objectName of the menu action. A null name marks a separator, and only its position is
    // checked.
    const char* name;
    const char* caption;
    const char* shortcut;
    bool checked;
    // Defaults to enabled, so only the greyed items have to spell this out.
    bool enabled = true;
};
struct Menu {
    const char* name;
    const char* caption;
    std::vector<Item> items; // a null name is a separator
};

TEST_F(MainWindowTest, MenuHasItsCaptionsShortcutsAndCheckMarks) {
    const std::vector<Menu> menus = {
        {"File1",
         "&File",
         {{"Open1", "&Open File", "Ctrl+O", false},
          {"Save1", "&Save File", "Ctrl+S", false},
          {"OpenLocation1", "Open Location...", "", false},
          {"SaveLocation1", "Save Location...", "", false},
          {"SaveImage1", "Save &Image", "Ctrl+I", false},
          // Added beside the other file it writes.
          {"ExportZoomVideo1", "Export Zoom Video...", "", false},
          // The last files opened or saved: greyed while there are none.
          {"RecentFiles1", "Recent Files", "", false, false},
          {nullptr, "", "", false},
          {"Exit1", "&Exit", "", false}}},
        // Added between the original File and Fractal menus.
        {"Edit1",
         "&Edit",
         {{"CopyView1", "Copy View", "Ctrl+C", false},
          {"PasteView1", "Paste View", "Ctrl+V", false},
          {"CopyPicture1", "Copy Picture", "Ctrl+Shift+C", false}}},
        {"Fractal1",
         "F&ractal",
         {{"Start1", "&Start", "F2", false},
          {"Pause1", "&Pause", "F3", false},
          {nullptr, "", "", false},
          {"ZoomIn1", "Zoom &In", "", false},
          {"ZoomOut1", "Zoom &Out", "", false},
          {"ZoomWindow1", "&Zoom Window", "", false},
          // Added after the original items: greyed while there is no view to go to.
          {nullptr, "", "", false},
          {"Back1", "Back", "Alt+Left", false, false},
          {"Forward1", "Forward", "Alt+Right", false, false},
          // Added after them: off until it is turned on.
          {nullptr, "", "", false},
          {"JuliaSet1", "Julia Set", "", false}}},
        {"Options1",
         "&Options",
         {{"AutoHide1", "&Auto Hide Parameters", "", true},
          {nullptr, "", "", false},
          {"Restoreoldvalues1", "&Restore Old Values", "", false},
          {"DefaultValues1", "&Default Values", "", false},
          {nullptr, "", "", false},
          {"TestSpeed1", "&Test Floating Point Speed", "", false},
          // Added after the original items: off until it is turned on.
          {nullptr, "", "", false},
          {"DeepZoom1", "Deep Zoom", "", false},
          {nullptr, "", "", false},
          {"SmoothColours1", "Smooth Colours", "", false},
          {"Colours1", "Colours...", "", false},
          {"AutoIterations1", "Automatic Iterations", "", false}}},
        {"View1",
         "&View",
         {{"Toolbox1", "&Toolbox", "", true},
          {"Parameters1", "&Parameters", "", true},
          {"StatusBar1", "&Statusbar", "", true},
          // Added after the original items.
          {nullptr, "", "", false},
          {"FitPicture1", "Fit Picture to Window", "", false},
          {"JuliaPreview1", "Julia Preview", "", false}}},
        {"Help1", "&Help", {{"About1", "&About", "F1", false}}},
    };
    // The menus in menu bar order. They must match the order of the menus vector, since index m
    // pairs them.
    const QList<QMenu*> bar = {File1(form),    Edit1(form), Fractal1(form),
                               Options1(form), View1(form), Help1(form)};
    // Fatal, because bar[m] below is indexed by the vector's size.
    ASSERT_EQ(bar.size(), qsizetype(menus.size()));
    for (size_t m = 0; m < menus.size(); ++m) {
        QMenu* menu = bar[qsizetype(m)];
        EXPECT_EQ(menu->objectName(), QLatin1String(menus[m].name));
        EXPECT_EQ(menu->title(), QLatin1String(menus[m].caption));
        const QList<QAction*> actions = menu->actions();
        // Fatal for the same reason: actions[i] is indexed by the table's count.
        ASSERT_EQ(actions.size(), qsizetype(menus[m].items.size())) << menus[m].name;
        for (size_t i = 0; i < menus[m].items.size(); ++i) {
            const Item& item = menus[m].items[i];
            QAction* action = actions[qsizetype(i)];
            if (!item.name) {
                EXPECT_TRUE(action->isSeparator()) << menus[m].name << " " << i;
                continue;
            }
            SCOPED_TRACE(item.name);
            EXPECT_EQ(action->objectName(), QLatin1String(item.name));
            EXPECT_EQ(action->text(), QLatin1String(item.caption));
            // An empty shortcut string gives an empty QKeySequence, which matches an action that
            // has no shortcut.
            EXPECT_EQ(action->shortcut(), QKeySequence(QLatin1String(item.shortcut)));
            EXPECT_EQ(action->isChecked(), item.checked);
            EXPECT_EQ(action->isEnabled(), item.enabled);
        }
    }
    // The named members are the items of the menu.
    EXPECT_EQ(Start1(form), Fractal1(form)->actions()[0]);
    EXPECT_EQ(StatusBar1(form), View1(form)->actions()[2]);
}

// Each set lives only for one loop pass: its unique_ptr ends at the closing brace, before the next
// set is created. All three sets share one ScriptedDialogs.
TEST(MainWindowSets, CanBeCreatedOneAfterAnother) {
    ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i) {
        auto windows = CreateAppWindows(dialogs);
        windows->MainForm->SetEndProgram([] {});
        windows->MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->MainForm.get()));
        EXPECT_EQ(windows->MainForm->Bitmap.size(), QSize(256, 256));
        // Hiding the Toolbox clears the check mark of this set's own main form, whichever set it
        // is.
        windows->Toolbox->hide();
        EXPECT_FALSE(Toolbox1(windows->MainForm)->isChecked());
    }
}

} // namespace

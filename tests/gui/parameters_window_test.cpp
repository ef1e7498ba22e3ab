// The Parameters window: its lists after creation, the Format presets with the armed change
// flags, Default and Restore Old Values, the spin fields, the tabs and the two buttons.

#include "WindowControls.h"
#include "recording_main_commands.h"
#include "toolwindows/Unit4.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Members are initialised in the order they are declared, so commands exists before w takes it in
// its constructor. Moving w above commands would hand the window an unconstructed object.
class ParametersWindow : public ::testing::Test {
protected:
    RecordingMainCommands commands;
    TRUParameters w{commands};

    // Clicks the centre of the tab's rectangle, so the page changes through the tab bar's own
    // mouse handling rather than by setting the index.
    void clickTab(int index) {
        QTest::mouseClick(TabSet(w), Qt::LeftButton, {}, TabSet(w)->tabRect(index).center());
    }
    // Selects tab 1 first, then clicks the centre of the row's rectangle on the viewport, which is
    // the widget that receives mouse events for list items.
    void clickFormat(int row) {
        clickTab(1);
        const QRect item = Format(w)->visualItemRect(Format(w)->item(row));
        QTest::mouseClick(Format(w)->viewport(), Qt::LeftButton, {}, item.center());
    }
    QString formatShown() const {
        const QList<QListWidgetItem*> selected = Format(w)->selectedItems();
        return selected.size() == 1 ? selected.front()->text() : QStringLiteral("<none>");
    }
    QStringList layoutTexts() const {
        return {edWidth(w)->text(), edHeight(w)->text(), edAspectR(w)->text()};
    }
    // Is true only when all three flags are set. The tests check that writing preset texts into
    // the fields leaves the flags set.
    bool allArmed() const {
        return w.WidthChangeArmed && w.HeightChangeArmed && w.AspectChangeArmed;
    }
};

// Collects the item texts in index order. A combo with no items gives an empty list.
QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(ParametersWindow, CreationShowsMainCustomNoneAndADisabledRestore) {
    EXPECT_EQ(Notebook(w)->currentWidget()->objectName(), QStringLiteral("Main"));
    EXPECT_EQ(TabSet(w)->currentIndex(), 0);
    EXPECT_EQ(formatShown(), QStringLiteral("Custom"));
    EXPECT_EQ(Format(w)->count(), 15);
    EXPECT_TRUE(allArmed());
    // The label's object name goes into the failure message, so a failure shows which of the ten
    // labels is wrong.
    for (QLabel* label :
         {lbReal(w), lbImaginary(w), lbMagnitudo(w), lbIteractions(w), lbOptimization(w),
          lbColors(w), lbWidth(w), lbHeight(w), lbAspect(w), lbBailout(w)})
        EXPECT_EQ(label->text(), QStringLiteral("None")) << label->objectName().toStdString();
    EXPECT_FALSE(Restore(w)->isEnabled());
    EXPECT_EQ(Restore(w)->toolTip(), QStringLiteral("Restore these values for the next image"));
    EXPECT_TRUE(commands.calls.empty());
}

TEST_F(ParametersWindow, DropDownListsHoldTheirItemsAndTexts) {
    struct ListCase {
        QComboBox* combo;
        QStringList items;
        QString text;
        int selected;
    };
    // The colour list expects index -1 with the text "Standard". The text sits in the edit field
    // without selecting the matching item at index 12.
    const ListCase cases[] = {
        {ComboBox3(w), {"Very Hight", "Hight", "Medium", "Low", "Background"}, "Hight", 1},
        {ComboBox2(w), {"None", "Normal", "Turbo"}, "Normal", 1},
        {ComboBox1(w),
         {"All Colors", "Amber", "Binary", "Black'n'White", "Deep Sea", "Grey and Pink", "Laser",
          "Leaps", "Logarithmic Leaps", "Plasma", "Rainbow", "Smoothness", "Standard", "Sunset",
          "Watercolour"},
         "Standard",
         -1},
    };
    // The start-up defaults leave the lists alone.
    w.DefaultValues();
    // Adds the combo's object name to every failure inside this iteration.
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.combo->objectName().toStdString());
        EXPECT_EQ(itemsOf(c.combo), c.items);
        EXPECT_EQ(c.combo->currentText(), c.text);
        EXPECT_EQ(c.combo->currentIndex(), c.selected);
        EXPECT_TRUE(c.combo->isEditable());
    }
}

TEST_F(ParametersWindow, DropDownListsKeepAnyTypedTextWithoutAddingIt) {
    // The field is cleared first, so the typed text replaces the starting text instead of being
    // appended to it.
    ComboBox1(w)->lineEdit()->clear();
    QTest::keyClicks(ComboBox1(w)->lineEdit(), "Gre");
    QTest::keyClick(ComboBox1(w)->lineEdit(), Qt::Key_Return);
    // Return neither completes "Gre" to "Grey and Pink" nor appends it as a 16th item, so the text
    // stays as typed and the count stays 15.
    EXPECT_EQ(ComboBox1(w)->currentText(), QStringLiteral("Gre"));
    EXPECT_EQ(ComboBox1(w)->count(), 15);
}

// --- Format presets -------------------------------------------------------------------------

struct PresetCase {
    // This is a row of the Format list. The three strings are the exact texts the width, height
    // and aspect fields must show after the row is clicked.
    int row;
    const char* width;
    const char* height;
    // Both non-integer aspects have 13 significant digits, so the exact comparison also fixes how
    // many digits are written.
    const char* aspect;
};

// gtest finds this overload by argument-dependent lookup and prints only the row in failure
// output, not the struct's raw bytes.
void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << "row " << c.row;
}

class FormatPreset : public ParametersWindow, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(FormatPreset, ClickWritesTheTextsAndTheListKeepsShowingTheEntry) {
    const PresetCase& c = GetParam();
    clickFormat(c.row);
    EXPECT_EQ(layoutTexts(), QStringList({c.width, c.height, c.aspect}));
    // The clicked row stays current: writing the three fields must not switch the list back to
    // Custom.
    EXPECT_EQ(Format(w)->currentRow(), c.row);
    EXPECT_TRUE(allArmed());
}

INSTANTIATE_TEST_SUITE_P(Entries, FormatPreset,
                         ::testing::Values(PresetCase{1, "32", "32", "1"},
                                           PresetCase{5, "320", "200", "0.8333333333333"},
                                           PresetCase{7, "320", "400", "1.666666666667"},
                                           PresetCase{8, "640", "400", "0.8333333333333"},
                                           PresetCase{14, "1600", "1200", "1"}));

TEST_F(ParametersWindow, PresetWithTheCurrentWidthLeavesTheWidthFieldUntouched) {
    clickFormat(6); // 320 x 240
    // The spies are made after the first click, so they count only what the second click emits.
    QSignalSpy width(edWidth(w), &TSpinEdit::textChanged);
    QSignalSpy height(edHeight(w), &TSpinEdit::textChanged);
    QSignalSpy aspect(edAspectR(w), &QLineEdit::textChanged);
    clickFormat(5); // 320 x 200, not square
    // Both presets have width 320, so a field is not rewritten when it already shows the text.
    // Height and aspect change once each.
    EXPECT_EQ(width.count(), 0);
    EXPECT_EQ(height.count(), 1);
    EXPECT_EQ(aspect.count(), 1);
    EXPECT_EQ(layoutTexts(), QStringList({"320", "200", "0.8333333333333"}));
    EXPECT_EQ(formatShown(), QStringLiteral("320 x 200 Not Sq."));
}

TEST_F(ParametersWindow, ClickingCustomChangesNoField) {
    clickFormat(8);
    QSignalSpy width(edWidth(w), &TSpinEdit::textChanged);
    QSignalSpy height(edHeight(w), &TSpinEdit::textChanged);
    QSignalSpy aspect(edAspectR(w), &QLineEdit::textChanged);
    clickFormat(0);
    // Row 0 writes nothing, so the fields keep row 8's values 640, 400 and 0.8333333333333.
    EXPECT_EQ(width.count() + height.count() + aspect.count(), 0);
    EXPECT_EQ(layoutTexts(), QStringList({"640", "400", "0.8333333333333"}));
    EXPECT_EQ(formatShown(), QStringLiteral("Custom"));
}

struct EditCase {
    // Also serves as the test-name suffix, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<void(TRUParameters&)> edit;
    const char* listShows;
};

class EditAfterPreset : public ParametersWindow, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditAfterPreset, ChangesOfTheLayoutFieldsShowCustom) {
    // Every edit starts from row 8, "640 x 400 Not Sq.".
    clickFormat(8);
    GetParam().edit(w);
    EXPECT_EQ(formatShown(), QString::fromLatin1(GetParam().listShows));
    EXPECT_TRUE(allArmed());
}

// Typing, an arrow-key step, or writing a different text into width, height or aspect switches the
// list to Custom. Writing "640", which the width field already shows, or typing into Bailout
// leaves the preset selected.
const EditCase kEdits[] = {
    {"TypeIntoWidth", [](TRUParameters& p) { QTest::keyClick(edWidth(p)->editor(), '5'); },
     "Custom"},
    {"TypeIntoHeight", [](TRUParameters& p) { QTest::keyClick(edHeight(p)->editor(), '1'); },
     "Custom"},
    {"TypeIntoAspect", [](TRUParameters& p) { QTest::keyClick(edAspectR(p), '3'); }, "Custom"},
    {"SpinWidthUp", [](TRUParameters& p) { QTest::keyClick(edWidth(p), Qt::Key_Up); }, "Custom"},
    {"WriteAnotherHeight",
     [](TRUParameters& p) { TRUParameters::SetFieldText(edHeight(p), QStringLiteral("480")); },
     "Custom"},
    {"WriteTheSameWidth",
     [](TRUParameters& p) { TRUParameters::SetFieldText(edWidth(p), QStringLiteral("640")); },
     "640 x 400 Not Sq."},
    {"TypeIntoBailout", [](TRUParameters& p) { QTest::keyClick(edBailout(p), '9'); },
     "640 x 400 Not Sq."},
};

// The third argument names each instance after the case's name field instead of its index.
INSTANTIATE_TEST_SUITE_P(Edits, EditAfterPreset, ::testing::ValuesIn(kEdits),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Default Values and Restore Old Values --------------------------------------------------

TEST_F(ParametersWindow, DefaultValuesWritesTheDefaultsAndLeavesTheListTexts) {
    // Every value is changed before the call, so each one checked afterwards must have been
    // written by DefaultValues and not left over.
    ComboBox1(w)->setEditText(QStringLiteral("Sunset"));
    ComboBox2(w)->setEditText(QStringLiteral("Turbo"));
    ComboBox3(w)->setEditText(QStringLiteral("Low"));
    clickFormat(8);
    QTest::keyClick(edIter(w), '7');

    w.DefaultValues();

    EXPECT_EQ(QStringList({edRPoc(w)->text(), edIPoC(w)->text(), edMagnit(w)->text(),
                           edIter(w)->text(), edBailout(w)->text()}),
              QStringList({"-0.75", "0", "0.4", "100", "4"}));
    // The list follows the written layout and selects the 256 x 256 entry, while the three combos
    // keep "Sunset", "Turbo" and "Low".
    EXPECT_EQ(layoutTexts(), QStringList({"256", "256", "1"}));
    EXPECT_EQ(formatShown(), QStringLiteral("256 x 256 Square"));
    EXPECT_TRUE(allArmed());
    EXPECT_EQ(QStringList({ComboBox1(w)->currentText(), ComboBox2(w)->currentText(),
                           ComboBox3(w)->currentText()}),
              QStringList({"Sunset", "Turbo", "Low"}));
}

// Reads the fields in the order of the expected lists below. ComboBox1 gets the colours text and
// ComboBox2 the optimization text, while ComboBox3 is not included.
QStringList restoredFields(const TRUParameters& p) {
    return {edRPoc(p)->text(),   edIPoC(p)->text(),           edMagnit(p)->text(),
            edIter(p)->text(),   ComboBox1(p)->currentText(), ComboBox2(p)->currentText(),
            edWidth(p)->text(),  edHeight(p)->text(),         edBailout(p)->text(),
            edAspectR(p)->text()};
}

// Until SetInfo runs, every info text is "None", the same as the labels at creation.
// RestoreOldValues copies that word into numeric fields and combos alike.
TEST_F(ParametersWindow, RestoreBeforeAnyDrawingWritesNoneIntoEveryRestoredField) {
    w.DefaultValues();
    w.RestoreOldValues();
    EXPECT_EQ(restoredFields(w), QStringList(10, QStringLiteral("None")));
    // ComboBox3 is not restored, so it keeps "Hight", the value it had at start-up.
    EXPECT_EQ(ComboBox3(w)->currentText(), QStringLiteral("Hight"));
    EXPECT_EQ(formatShown(), QStringLiteral("Custom"));
}

TEST_F(ParametersWindow, RestoreCopiesEachInfoTextIntoItsOwnField) {
    w.DefaultValues();
    // Each field gets a different value, so two fields swapped in the copy would show up in the
    // comparison.
    TInfoTexts info;
    info.Real = "-1.25";
    info.Imaginary = "0.5";
    info.Magnitudo = "12";
    info.Iteractions = "300";
    info.Optimization = "Turbo";
    info.Colors = "Amber";
    info.Width = "640";
    info.Height = "480";
    info.Aspect = "1.5";
    info.Bailout = "8";
    w.SetInfo(info);
    // SetInfo also updates the labels, checked here on two of them.
    EXPECT_EQ(lbOptimization(w)->text(), QStringLiteral("Turbo"));
    EXPECT_EQ(lbAspect(w)->text(), QStringLiteral("1.5"));

    w.RestoreOldValues();
    EXPECT_EQ(restoredFields(w), QStringList({"-1.25", "0.5", "12", "300", "Amber", "Turbo", "640",
                                              "480", "8", "1.5"}));
    EXPECT_EQ(formatShown(), QStringLiteral("Custom"));
}

TEST_F(ParametersWindow, InfoButtonsRunTheMainWindowCommands) {
    clickTab(2);
    QTest::mouseClick(Restore(w), Qt::LeftButton);
    EXPECT_TRUE(commands.calls.empty()) << "Restore is disabled until a drawing starts";
    // Button1 runs DefaultValues1Click at once. EnableRestore then enables Restore, so only the
    // second Restore click is recorded.
    QTest::mouseClick(Button1(w), Qt::LeftButton);
    w.EnableRestore();
    QTest::mouseClick(Restore(w), Qt::LeftButton);
    EXPECT_EQ(commands.calls,
              std::vector<std::string>({"DefaultValues1Click", "Restoreoldvalues1Click"}));
}

TEST_F(ParametersWindow, EachTabShowsItsPage) {
    // Going 2, 1, 0 changes the page on every click, including the return to 0, the page shown at
    // creation. Each page's object name equals its tab's text.
    for (int tab : {2, 1, 0}) {
        clickTab(tab);
        EXPECT_EQ(Notebook(w)->currentWidget()->objectName(), TabSet(w)->tabText(tab));
    }
}

// Every group box draws its title and frame clear of the fields and labels inside it: what the
// box paints itself (without its children) is one even colour under each child, and it does paint
// a frame around them and a title above them.
TEST_F(ParametersWindow, GroupBoxTitlesAndFramesStayClearOfTheFieldsAndLabels) {
    // Each box is paired with the tab that must be selected before it is rendered.
    const std::pair<int, QGroupBox*> boxes[] = {
        {0, GroupBox1(w)}, {1, GroupBox2(w)}, {2, GroupBox3(w)}};
    for (const auto& [tab, box] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        clickTab(tab);
        QImage own(box->size(), QImage::Format_ARGB32);
        own.fill(Qt::transparent);
        // Empty render flags leave out DrawChildren and DrawWindowBackground. On the transparent
        // image, only what the box paints itself ends up in the pixels.
        box->render(&own, QPoint(), QRegion(), QWidget::RenderFlags());
        // The pixels of the area that differ from its first one.
        const auto uneven = [&](const QRect& area) {
            int count = 0;
            // The area is clipped to the image. If nothing is left, the loops do not run and the
            // count is 0.
            const QRect inside = area & own.rect();
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    count += own.pixel(x, y) != own.pixel(inside.topLeft());
            return count;
        };

        // Starts at the box height and drops to the highest child's top. With no children, the
        // title strip checked below covers the whole box.
        int topOfChildren = box->height();
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* label = qobject_cast<QLabel*>(child);
            // Unnamed labels are named by their text in the failure message.
            const QString what = label && child->objectName().isEmpty()
                                     ? QStringLiteral("label \"") + label->text() + QLatin1Char('"')
                                     : child->objectName();
            EXPECT_EQ(uneven(child->geometry()), 0) << "the box draws under " << what.toStdString();
            topOfChildren = std::min(topOfChildren, child->y());
        }
        // The three strips are the area above the topmost child, a 4-pixel column on the left
        // below it, and the bottom 4 rows. Each one must contain something drawn.
        EXPECT_GT(uneven({0, 0, box->width(), topOfChildren}), 0) << "no title above the fields";
        EXPECT_GT(uneven({0, topOfChildren, 4, box->height() - topOfChildren}), 0)
            << "no frame line at the left";
        EXPECT_GT(uneven({0, box->height() - 4, box->width(), 4}), 0)
            << "no frame line at the bottom";
    }
}

// --- Spin fields ----------------------------------------------------------------------------

struct ClampCase {
    const char* typed;
    const char* afterFocusLeaves;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << '"' << c.typed << '"';
}

class SpinFocusLoss : public ParametersWindow, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SpinFocusLoss, NumbersOutsideTheBoundsAreClampedOtherTextStays) {
    // The window has to be active so that moving focus actually sends the focus-out that triggers
    // clamping.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    clickTab(1);
    edWidth(w)->setFocus();
    ASSERT_TRUE(edWidth(w)->editor()->hasFocus());
    edWidth(w)->editor()->clear();
    QTest::keyClicks(edWidth(w)->editor(), GetParam().typed);
    // While the text is being typed it stays exactly as entered; nothing is clamped yet.
    EXPECT_EQ(edWidth(w)->text(), QString::fromLatin1(GetParam().typed));
    edHeight(w)->setFocus();
    // The cases show bounds of 10 and 4000: "5" and "-20" become 10, and "5000" becomes 4000.
    // "abc", "12.5" and "99999999999" stay as typed, even though the last is far above 4000.
    EXPECT_EQ(edWidth(w)->text(), QString::fromLatin1(GetParam().afterFocusLeaves));
}

INSTANTIATE_TEST_SUITE_P(Texts, SpinFocusLoss,
                         ::testing::Values(ClampCase{"5", "10"}, ClampCase{"5000", "4000"},
                                           ClampCase{"abc", "abc"}, ClampCase{"-20", "10"},
                                           ClampCase{"2500", "2500"}, ClampCase{"12.5", "12.5"},
                                           ClampCase{"99999999999", "99999999999"}));

struct StepCase {
    const char* start;
    Qt::Key key;
    const char* after;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << '"' << c.start << (c.key == Qt::Key_Up ? "\" up" : "\" down");
}

class SpinStep : public ParametersWindow, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinStep, ArrowsStepByTenWithinTheBounds) {
    // SetFieldText sets the start text, so no typing is involved before the key press.
    TRUParameters::SetFieldText(edHeight(w), QString::fromLatin1(GetParam().start));
    // Each arrow press moves by 10 and stops at the bounds. For example, 3995 up gives 4000, not
    // 4005, and 15 down gives 10, not 5. "abc" up gives 20, the same as stepping up from the lower
    // bound of 10.
    QTest::keyClick(edHeight(w), GetParam().key);
    EXPECT_EQ(edHeight(w)->text(), QString::fromLatin1(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SpinStep,
    ::testing::Values(StepCase{"100", Qt::Key_Up, "110"}, StepCase{"100", Qt::Key_Down, "90"},
                      StepCase{"3995", Qt::Key_Up, "4000"}, StepCase{"4000", Qt::Key_Up, "4000"},
                      StepCase{"15", Qt::Key_Down, "10"}, StepCase{"abc", Qt::Key_Up, "20"}));

} // namespace

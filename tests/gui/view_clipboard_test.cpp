// Edit > Copy View, Paste View and Copy Picture on the real windows: each pasted form fills the
// Parameters window and draws, a bad text is reported with what is missing, and a copied view
// pasted again gives the same picture.

#include "AppFixture.h"
#include "WindowControls.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class ViewClipboardTest : public AppFixture {
protected:
    // Puts the text on the system clipboard and runs the Paste View handler directly, as the menu
    // item would.
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        form->PasteView1Click();
    }
    QImage picture() const { return Image1(form)->Picture(); }
};

// The four value fields are the texts the Parameters window should hold after the paste, which can
// differ from the pasted values.
struct PasteCase {
    const char* name;
    const char* text;
    const char* re;
    const char* im;
    const char* magnitude;
    const char* iterations; // as the Parameters window holds it afterwards
};

class PasteFormsTest : public ViewClipboardTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteFormsTest, FillsTheParametersAndDraws) {
    const PasteCase& c = GetParam();
    smallView();
    // NameCounter counts drawings, so a successful paste must raise it by exactly one.
    const std::int16_t drawings = form->NameCounter;
    paste(QString::fromUtf8(c.text));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edRPoc(params)->text(), QLatin1String(c.re));
    EXPECT_EQ(edIPoC(params)->text(), QLatin1String(c.im));
    EXPECT_EQ(edMagnit(params)->text(), QLatin1String(c.magnitude));
    EXPECT_EQ(edIter(params)->text(), QLatin1String(c.iterations));
    EXPECT_EQ(form->NameCounter, drawings + 1);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    // Checks that the pasted value reached the record the drawing used, not only the edit box.
    EXPECT_EQ(form->Record.RealPart.Str(), c.re);
}

// The rows fix the conversions: Zoom 8 gives magnitude 2, 40 gives 10, 4 gives 1 and 2E+1 gives 5,
// so magnitude is zoom divided by 4. Iterations fall back to 100 when the text gives none. Keys
// may share one line, and the U+2212 minus sign reads as "-0.1".
INSTANTIATE_TEST_SUITE_P(
    Forms, PasteFormsTest,
    ::testing::Values(
        PasteCase{"LocationText", "Re: -0.75\r\nIm: 0.1\r\nZoom: 8\r\nIterations: 150\r\n", "-0.75",
                  "0.1", "2", "150"},
        PasteCase{"BareNumbers", "-1.25, 0.02, 40", "-1.25", "0.02", "10", "100"},
        PasteCase{"KeysOnOneLine", "Re: -0.5 Im: 0.5 Zoom: 4", "-0.5", "0.5", "1", "100"},
        PasteCase{"WebMinusSign", "\u22120.1 0.65 2E+1 300", "-0.1", "0.65", "5", "300"}),
    [](const auto& row) { return std::string(row.param.name); });

// A drawing is made first so that there is a current view and set of parameters that a failed
// paste must leave alone.
TEST_F(ViewClipboardTest, ABadTextIsReportedAndNothingIsDrawn) {
    smallView();
    form->Start1Click();
    const std::int16_t drawings = form->NameCounter;
    const QString re = edRPoc(params)->text();
    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& b :
         {Bad{"", "The pasted text is empty."}, Bad{"Re: 1 Im: 2", "The pasted text has no Zoom."},
          Bad{"1, x, 3", "The pasted Im value is not a valid number (character 1)."},
          Bad{"Re: 1\nIm: 2\nZoom: 1\nJulia: 1\nJuliaRe: 0.3\n", "The location has no JuliaIm."}}) {
        // Cleared on every pass so that each bad text must produce exactly one warning of its own.
        dialogs.messages.clear();
        paste(QLatin1String(b.text));
        ASSERT_EQ(dialogs.messages.size(), 1u) << b.text;
        EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Warning);
        EXPECT_EQ(dialogs.messages[0].text, QLatin1String(b.message));
    }
    EXPECT_EQ(form->NameCounter, drawings);
    EXPECT_EQ(edRPoc(params)->text(), re);
    // The Julia text fails only after naming Julia, yet Julia mode must not be switched on.
    EXPECT_FALSE(JuliaSet1(form)->isChecked());
}

TEST_F(ViewClipboardTest, ACopiedViewPastedIntoAFreshWindowGivesTheSamePicture) {
    smallView(QStringLiteral("72"), QStringLiteral("40"));
    edRPoc(params)->setText(QStringLiteral("-0.10109636384562"));
    edIPoC(params)->setText(QStringLiteral("0.95628651080914"));
    edMagnit(params)->setText(QStringLiteral("1250"));
    edIter(params)->setText(QStringLiteral("700"));
    ComboBox1(params)->setEditText(QStringLiteral("Rainbow"));
    form->Start1Click();
    const QImage drawn = picture();
    form->CopyView1Click();
    const QString text = QGuiApplication::clipboard()->text();
    // A copied line ends with a bare "\n", while pasted text may also use "\r\n", as in the
    // LocationText row.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Re: -0.10109636384562\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nZoom: 5000\n"))) << text.toStdString();

    // A fresh set of windows, started as the program starts.
    windows.reset();
    // SetUp runs again after the windows are dropped, so the paste lands in windows in their
    // start-up state while the clipboard still holds the copied text.
    SetUp();
    form->PasteView1Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    // QImage equality compares pixels, so the copied text must carry enough digits, and the
    // palette, to reproduce the drawing exactly.
    EXPECT_EQ(picture(), drawn);
    EXPECT_EQ(ComboBox1(params)->currentText(), QStringLiteral("Rainbow"));
}

TEST_F(ViewClipboardTest, CopyPictureAndCopyViewNeedADrawing) {
    form->CopyView1Click();
    form->CopyPicture1Click();
    // Both commands warn while nothing has been drawn; only the second message's text is checked.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("You must draw a fractal before"));
    smallView();
    form->Start1Click();
    form->CopyPicture1Click();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The clipboard may return the image in another pixel format, so it is converted to RGB32
    // before the comparison.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), picture());
}

TEST_F(ViewClipboardTest, EditMenuItemsAndKeys) {
    const QList<QAction*> items = Edit1(form)->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Copy View"));
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Paste View"));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(items[2]->text(), QStringLiteral("Copy Picture"));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
}

} // namespace

// The About box: its texts, its size and picture, and closing with OK or Enter.

#include "WindowControls.h"
#include "toolwindows/Unit2.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each label's text must match exactly; QString::fromLatin1 turns the expected bytes into a
// QString for the comparison.
TEST(AboutBox, ShowsTheProgramsTexts) {
    TAboutBox box;
    EXPECT_FALSE(box.isVisible());
    const std::pair<QLabel*, const char*> texts[] = {
        {ProductName(box), "Zentrova"},
        {Label1(box), "Version"},
        {Version(box), "1.00"},
        {CreditLabel(box), "by Tessaro"},
    };
    for (const auto& [label, text] : texts)
        EXPECT_EQ(label->text(), QString::fromLatin1(text));
    // The Comments label holds rich text, so it is loaded as HTML and compared as plain text;
    // markup and entities then do not affect the expected string.
    QTextDocument comments;
    comments.setHtml(Comments(box)->text());
    EXPECT_EQ(comments.toPlainText(),
              QStringLiteral("Try this program and if you like it send a message with any "
                             "suggestions to zentrova@users.noreply.example.org  I'll apreciate "
                             "it :)"));
    EXPECT_TRUE(Comments(box)->wordWrap());
    EXPECT_EQ(OKButton(box)->text(), QStringLiteral("OK"));
    EXPECT_FALSE(OKButton(box)->icon().isNull());
    EXPECT_EQ(box.size(), QSize(289, 209));
    EXPECT_EQ(ProgramIcon(box)->geometry(), QRect(8, 8, 65, 57));
    // The pixmap, 64 x 58, differs from the label's 65 x 57, so the picture fills the label only
    // when scaled contents is on; the test stops here if it is off.
    ASSERT_TRUE(ProgramIcon(box)->hasScaledContents());
    EXPECT_EQ(ProgramIcon(box)->pixmap().size(), QSize(64, 58));
}

TEST(AboutBox, EveryTextFitsItsLabelInsideThePanel) {
    TAboutBox box;
    for (QLabel* label : {ProductName(box), Label1(box), Version(box), CreditLabel(box)}) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), Panel1(box)->width() - 3);
    }
    EXPECT_LE(Comments(box)->heightForWidth(Comments(box)->width()), Comments(box)->height());
    EXPECT_LE(Comments(box)->geometry().bottom(), Panel1(box)->height() - 3);
}

TEST(AboutBox, PictureShowsTheSetAndItsOutside) {
    TAboutBox box;
    const QImage picture = ProgramIcon(box)->pixmap().toImage();
    int inside = 0;
    int outside = 0;
    // Pixels whose grey value is exactly 0 count as inside the set, and every other pixel counts
    // as outside.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            (qGray(picture.pixel(x, y)) == 0 ? inside : outside)++;
    // A detail of the edge: both the set (black) and escaping points are in view.
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
}

// Opens the box modally, runs the action once it is up, and returns the dialog's result.
int runModal(TAboutBox& box, const std::function<void()>& action, bool* focusOnOk = nullptr) {
    // A zero-delay timer fires only once exec() has started its event loop, so the focus is read
    // and the action runs while the box is showing modally; the captured references stay valid
    // because exec() has not yet returned.
    QTimer::singleShot(0, [&] {
        if (focusOnOk)
            *focusOnOk = box.focusWidget() == OKButton(box);
        action();
    });
    return box.exec();
}

TEST(AboutBox, OkButtonAndEnterCloseIt) {
    TAboutBox box;
    bool focus = false;
    EXPECT_EQ(runModal(
                  box, [&] { OKButton(box)->click(); }, &focus),
              QDialog::Accepted);
    EXPECT_TRUE(focus);
    EXPECT_FALSE(box.isVisible());

    // The same box is opened again, and Return pressed on the box itself, with no click, must also
    // end the dialog with Accepted.
    EXPECT_EQ(runModal(box, [&] { QTest::keyClick(&box, Qt::Key_Return); }), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

} // namespace

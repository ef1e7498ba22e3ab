// Files on the real windows: the title names the open file, File > Recent Files lists the last
// eight parameter and location files and opens them again, and a file opened with its picture
// is a view that Back returns to.

#include "AppFixture.h"
#include "WindowControls.h"

#include "files/location_text.h"
#include "shell/ProgramSettings.h"
#include "shell/commands/RecentFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class RecentFilesTest : public AppFixture {
protected:
    void SetUp() override {
        // Each test starts with no list kept from an earlier one.
        zentrova::WriteRecentFilesSetting({});
        AppFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        smallView(QStringLiteral("40"), QStringLiteral("32"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Draws the view of magnitude `magnitude` and saves it as `name`, with its picture when
    // `picture` names one.
    void drawAndSave(const QString& name, const char* magnitude, const QString& picture = {}) {
        edMagnit(params)->setText(QLatin1String(magnitude));
        form->Start1Click();
        if (picture.isEmpty()) {
            dialogs.messageAnswers = {Dialogs::Button::No};
            dialogs.fileAnswers = {path(name)};
        } else {
            dialogs.messageAnswers = {Dialogs::Button::Yes};
            dialogs.fileAnswers = {path(picture), path(name)};
        }
        form->Save1Click();
    }
    QStringList listed() const {
        QStringList names;
        for (QAction* item : RecentFiles1(form)->actions())
            names << item->text();
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(RecentFilesTest, TheListKeepsTheLastEightMostRecentFirstAcrossRuns) {
    EXPECT_FALSE(RecentFiles1(form)->isEnabled());
    for (int i = 1; i <= 9; ++i)
        drawAndSave(QStringLiteral("v%1.mnd").arg(i), "0.4");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova 1.00 - v9.mnd"));
    const QStringList expected = {"&1 v9.mnd", "&2 v8.mnd", "&3 v7.mnd", "&4 v6.mnd",
                                  "&5 v5.mnd", "&6 v4.mnd", "&7 v3.mnd", "&8 v2.mnd"};
    EXPECT_EQ(listed(), expected);
    // Opening a listed file moves it to the top.
    form->OpenFile(path(QStringLiteral("v5.mnd")));
    EXPECT_EQ(listed().first(), QStringLiteral("&1 v5.mnd"));
    EXPECT_EQ(listed().size(), 8);
    // The next run lists them too.
    windows.reset();
    AppFixture::SetUp();
    EXPECT_EQ(listed().first(), QStringLiteral("&1 v5.mnd"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova 1.00"));
}

TEST_F(RecentFilesTest, AListedFileOpensAsOpenDoes) {
    drawAndSave(QStringLiteral("deep.mnd"), "25");
    drawAndSave(QStringLiteral("whole.mnd"), "0.4");
    // A location file opened from the list draws its view.
    zentrova::Location location;
    location.re = "-0.75";
    location.im = "0.1";
    location.zoom = "40";
    const QString kfr = path(QStringLiteral("spot.kfr"));
    ASSERT_EQ(zentrova::WriteLocationFile(QFile::encodeName(kfr).toStdString(), location), "");
    zentrova::WriteRecentFilesSetting({kfr, path(QStringLiteral("deep.mnd"))});
    windows.reset();
    AppFixture::SetUp();
    ASSERT_EQ(listed(), (QStringList{"&1 spot.kfr", "&2 deep.mnd"}));

    RecentFiles1(form)->actions().at(1)->trigger();
    QTest::qWait(0);
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("25"));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova 1.00 - deep.mnd"));
    EXPECT_EQ(listed().first(), QStringLiteral("&1 deep.mnd"));

    RecentFiles1(form)->actions().at(1)->trigger();
    QTest::qWait(0);
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("10"));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentrova 1.00 - spot.kfr"));
}

TEST_F(RecentFilesTest, AFileOpenedWithItsPictureIsAViewForBack) {
    drawAndSave(QStringLiteral("pictured.mnd"), "3", QStringLiteral("pictured.bmp"));
    const QImage saved = Image1(form)->Picture();
    edMagnit(params)->setText(QStringLiteral("0.4"));
    form->Start1Click();
    const std::int16_t drawings = form->NameCounter;
    form->OpenFile(path(QStringLiteral("pictured.mnd")));
    EXPECT_EQ(form->NameCounter, drawings) << "the saved picture is shown, not drawn";
    edMagnit(params)->setText(QStringLiteral("7"));
    form->Start1Click();
    // Back returns to the opened view, then to the one before it.
    ASSERT_TRUE(Back1(form)->isEnabled());
    form->Back1Click();
    EXPECT_EQ(Image1(form)->Picture(), saved);
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("3"));
    form->Back1Click();
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("0.4"));
    form->Forward1Click();
    EXPECT_EQ(Image1(form)->Picture(), saved);
    EXPECT_EQ(form->NameCounter, drawings + 1);
}

} // namespace

// File > Export Zoom Video...: the film of the view on the screen, made on a worker thread
// behind a progress dialog with Cancel.

#include "AppFixture.h"
#include "WindowControls.h"

#include "video/dive_plan.h"

#include <QAction>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class ZoomVideoTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_dir = fs::temp_directory_path() /
                ("zentrova-zoom-video-test-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        fs::remove_all(m_dir);
        AppFixture::TearDown();
    }
    QString Path(const char* name) const {
        return QString::fromStdString((m_dir / name).string());
    }
    long FilesInDir() const {
        return std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    }
    static std::string Read(const QString& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Draws a small view at magnitude 200 as the view on the screen.
    void DrawView() {
        smallView();
        edMagnit(params)->setText(QStringLiteral("200"));
        form->Start1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
    fs::path m_dir;
};

TEST_F(ZoomVideoTest, WritesTheFilmOfTheViewOnTheScreen) {
    DrawView();
    // Texts typed since the drawing are not the view.
    edMagnit(params)->setText(QStringLiteral("0.1"));
    dialogs.fileAnswers.push_back(Path("dive.mp4"));
    dialogs.filmAnswers.push_back(Dialogs::FilmChoice{1.0, 64, 48});
    ExportZoomVideo1(form)->trigger();

    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].request.filter, QStringLiteral("MP4 Video (*.mp4)|*.mp4"));
    EXPECT_EQ(dialogs.fileDialogs[0].request.defaultExt, QStringLiteral("mp4"));
    ASSERT_EQ(dialogs.filmPresets.size(), 1u);
    EXPECT_EQ(dialogs.filmPresets[0].seconds, zentrova::video::DefaultDiveSeconds(200));
    EXPECT_TRUE(dialogs.messages.empty());
    const std::string film = Read(Path("dive.mp4"));
    ASSERT_GT(film.size(), 8u);
    EXPECT_EQ(film.substr(4, 4), "ftyp");
    EXPECT_EQ(form->findChild<QProgressDialog*>(), nullptr) << "the progress dialog stays";
}

// Cancel while the film is being made: the window's events ran meanwhile, no film is left and
// the old file is kept.
TEST_F(ZoomVideoTest, CancelLeavesNoFilmAndKeepsTheOldFile) {
    DrawView();
    { std::ofstream(Path("dive.mp4").toStdString()) << "the old film"; }
    dialogs.fileAnswers.push_back(Path("dive.mp4"));
    dialogs.filmAnswers.push_back(Dialogs::FilmChoice{60.0, 320, 240});
    int ticks = 0;
    bool cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        ++ticks;
        auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("ZoomVideoProgress"));
        if (progress && progress->value() >= 2 && !cancelled) {
            cancelled = true;
            QPushButton* button = progress->findChild<QPushButton*>();
            ASSERT_NE(button, nullptr);
            button->click();
        }
    });
    watch.start(5);
    ExportZoomVideo1(form)->trigger();
    watch.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_GT(ticks, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(Read(Path("dive.mp4")) == "the old film") << "the old file is gone";
    EXPECT_EQ(FilesInDir(), 1) << "a temporary file was left";
}

// A file that cannot be written is reported; declining a dialog makes nothing.
TEST_F(ZoomVideoTest, FailuresAreReportedAndDeclinedDialogsMakeNothing) {
    DrawView();
    dialogs.fileAnswers.push_back(Path("no-such-folder/dive.mp4"));
    dialogs.filmAnswers.push_back(Dialogs::FilmChoice{1.0, 64, 48});
    ExportZoomVideo1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Cannot write the zoom video %1: ").arg(Path("no-such-folder/dive.mp4"))))
        << dialogs.messages[0].text.toStdString();

    dialogs.fileAnswers.push_back(Path("dive.mp4"));
    dialogs.filmAnswers.push_back(std::nullopt);
    ExportZoomVideo1(form)->trigger();
    ExportZoomVideo1(form)->trigger(); // the file dialog cancelled
    EXPECT_EQ(dialogs.fileDialogs.size(), 3u);
    EXPECT_EQ(dialogs.filmPresets.size(), 2u);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(FilesInDir(), 0);
}

} // namespace

// File > Export Zoom Video...: the film of the view on the screen, made on a worker thread
// behind a progress dialog with Cancel.

#include "AppFixture.h"
#include "WindowControls.h"

#include "toolwindows/Unit3.h"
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
    QString Path(const char* name) const { return QString::fromStdString((m_dir / name).string()); }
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
    // The status bar says that it is done, and where.
    const auto* written = form->findChild<QLabel*>(QStringLiteral("FilmWritten"));
    ASSERT_NE(written, nullptr);
    EXPECT_TRUE(written->isVisible());
    EXPECT_EQ(written->toolTip(), QStringLiteral("Zoom video written: ") + Path("dive.mp4"));
}

// The film's name: the view's own name with .mp4 is proposed, and a name typed without .mp4
// gets it before anything is asked or written, so a parameter file is never replaced by a film.
TEST_F(ZoomVideoTest, AFilmNeverLandsOnAParameterFile) {
    DrawView();
    const std::string record = "the parameter file";
    for (const char* name : {"keep.mnd", "x.mnd"})
        std::ofstream(Path(name).toStdString()) << record;
    form->Record.DefaultName.Assign(Path("keep.mnd").toStdString());
    dialogs.fileAnswers.push_back(std::nullopt);
    ExportZoomVideo1(form)->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const Dialogs::FileRequest& request = dialogs.fileDialogs[0].request;
    EXPECT_EQ(request.fileName, Path("keep.mp4"));

    // The proposed name, then a typed parameter file's name: no question, two films beside
    // the untouched parameter files.
    for (const QString& answer : {Path("keep.mp4"), Path("x.mnd")}) {
        dialogs.fileAnswers.push_back(answer);
        dialogs.filmAnswers.push_back(Dialogs::FilmChoice{1.0, 32, 24});
        ExportZoomVideo1(form)->trigger();
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(Read(Path("keep.mnd")) == record) << "the parameter file was replaced";
    EXPECT_TRUE(Read(Path("x.mnd")) == record) << "the parameter file was replaced";
    EXPECT_EQ(Read(Path("keep.mp4")).substr(4, 4), "ftyp");
    EXPECT_EQ(Read(Path("x.mnd.mp4")).substr(4, 4), "ftyp");

    // "x.mnd" again: the question names the film it would replace; No asks for another name.
    dialogs.fileAnswers.push_back(Path("x.mnd"));
    dialogs.messageAnswers.push_back(Dialogs::Button::No);
    ExportZoomVideo1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("x.mnd.mp4 already exists.\nDo you want to replace it?"));
    ASSERT_EQ(dialogs.fileDialogs.size(), 5u);
    EXPECT_EQ(dialogs.fileDialogs[4].request.fileName, Path("x.mnd.mp4"));
    EXPECT_EQ(FilesInDir(), 4);
}

// Closing the main window while a film is made asks first: No goes on to the complete film,
// Yes cancels it (no partial file, the old one kept) and then closes the window.
TEST_F(ZoomVideoTest, ClosingDuringAFilmAsksWhetherToStopIt) {
    DrawView();
    int ended = 0;
    form->SetEndProgram([&ended] { ++ended; });
    for (const auto answer : {Dialogs::Button::No, Dialogs::Button::Yes}) {
        { std::ofstream(Path("dive.mp4").toStdString()) << "the old film"; }
        dialogs.messages.clear();
        dialogs.messageAnswers = {Dialogs::Button::Yes, answer}; // replace, then the close
        dialogs.fileAnswers.push_back(Path("dive.mp4"));
        const double seconds = answer == Dialogs::Button::No ? 2.0 : 60.0;
        dialogs.filmAnswers.push_back(Dialogs::FilmChoice{seconds, 96, 72});
        bool asked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("ZoomVideoProgress"));
            if (progress && progress->value() >= 1 && !asked) {
                asked = true;
                form->close();
            }
        });
        watch.start(5);
        ExportZoomVideo1(form)->trigger();
        watch.stop();
        ASSERT_TRUE(asked);
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[1].text,
                  QStringLiteral("The zoom video %1 is not finished. Stop it and quit?")
                      .arg(Path("dive.mp4")));
        EXPECT_EQ(dialogs.messages[1].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(FilesInDir(), 1) << "a temporary file was left";
        if (answer == Dialogs::Button::No) {
            EXPECT_TRUE(Read(Path("dive.mp4")).substr(4, 4) == "ftyp");
            EXPECT_EQ(ended, 0);
            EXPECT_TRUE(form->isVisible());
        } else {
            EXPECT_TRUE(Read(Path("dive.mp4")) == "the old film") << "the old film is gone";
            EXPECT_EQ(ended, 1);
        }
    }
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
            // Clicks as the window system delivers them: the toolbox's Start is held still,
            // the progress dialog's Cancel is not.
            const auto click = [](QWidget* button) {
                QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(button->window(), button->rect().center()));
            };
            click(BitBtn1(toolbox));
            QPushButton* button = progress->findChild<QPushButton*>();
            ASSERT_NE(button, nullptr);
            click(button);
        }
    });
    watch.start(5);
    const int drawings = form->NameCounter;
    ExportZoomVideo1(form)->trigger();
    watch.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(form->NameCounter, drawings) << "Start ran during the film";
    // The only box asked whether the old film is to be replaced.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("dive.mp4 already exists.\nDo you want to replace it?"));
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

// Parameter files and the bitmap export through the main window's commands, with scripted dialogs.

#include "AppFixture.h"
#include "WindowControls.h"

#include "files/record_file.h"
#include "model/render_state.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <optional>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using zentrova::FractalRecord;
using zentrova::RenderState;

class FileCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        smallView(QStringLiteral("40"), QStringLiteral("32"));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray bytesOf(const QString& file) const {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Draws, exports the picture and saves the parameters beside it.
    void drawAndSaveWithImage() {
        form->Start1Click();
        dialogs.messageAnswers = {Dialogs::Button::Yes};
        dialogs.fileAnswers = {path("pic.bmp"), path("view.mnd")};
        form->Save1Click();
    }

    QTemporaryDir dir;
};

TEST_F(FileCommandsTest, SaveWritesTheRecordAndOpenRestoresIt) {
    form->Start1Click();
    dialogs.messageAnswers = {Dialogs::Button::No};
    dialogs.fileAnswers = {path("view.mnd")};
    form->Save1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Do you want to save image too ?"));
    EXPECT_EQ(dialogs.messages[0].buttons, Dialogs::Buttons::YesNoCancel);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const auto& request = dialogs.fileDialogs[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Save a Mandelbrot File"));
    EXPECT_EQ(request.fileName, QStringLiteral("Orvik01.mnd"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("mnd"));
    EXPECT_EQ(request.filter, QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*"));

    EXPECT_EQ(State(form)->text(), QStringLiteral("Saved"));
    EXPECT_EQ(form->Record.DefaultName.Str(), path("view.mnd").toStdString());
    const auto saved = form->Record.ToBytes();
    const QByteArray file = bytesOf(path("view.mnd"));
    ASSERT_EQ(file.size(), 4353);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(saved.data()), 4353), file);
    EXPECT_EQ(file[3072], 5);

    // Change the fields, then open: the saved texts come back and, with no bitmap, it draws.
    edRPoc(params)->setText(QStringLiteral("0.3"));
    edIter(params)->setText(QStringLiteral("500"));
    dialogs.fileAnswers = {path("view.mnd")};
    form->Open1Click();
    EXPECT_EQ(dialogs.fileDialogs.back().request.title, QStringLiteral("Open a Mandelbrot File"));
    EXPECT_FALSE(dialogs.fileDialogs.back().request.fileName.has_value());
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    EXPECT_EQ(edIter(params)->text(), QStringLiteral("100"));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->NameCounter, 2);
}

TEST_F(FileCommandsTest, OpenShowsTheSavedBitmapWithoutDrawing) {
    drawAndSaveWithImage();
    const QImage drawn = Image1(form)->Picture();
    EXPECT_EQ(form->Record.ImageFile.Str(), path("pic.bmp").toStdString());
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    EXPECT_EQ(dialogs.fileDialogs[0].request.title, QStringLiteral("Save Image File"));
    EXPECT_EQ(dialogs.fileDialogs[0].request.fileName, QStringLiteral("Orvik01.bmp"));
    EXPECT_EQ(dialogs.fileDialogs[0].request.defaultExt, QStringLiteral("bmp"));
    // The filter list is the bitmap's own; a name ending in .png saves a PNG all the same.
    EXPECT_EQ(dialogs.fileDialogs[0].request.filter,
              QStringLiteral("Immagini (*.bmp)|*.bmp|Tutti i file|*.*"));
    // An uncompressed 24-bit bitmap.
    const QByteArray bmp = bytesOf(path("pic.bmp"));
    ASSERT_GE(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<int>(bmp[28]), 24);
    EXPECT_EQ(static_cast<int>(bmp[30]), 0);

    form->SetImageSize(100, 100);
    edRPoc(params)->setText(QStringLiteral("0.3"));
    dialogs.fileAnswers = {path("view.mnd")};
    form->Open1Click();
    EXPECT_EQ(form->NameCounter, 1); // no new drawing
    EXPECT_EQ(State(form)->text(), QStringLiteral("Saved"));
    EXPECT_EQ(Image1(form)->Picture(), drawn);
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    EXPECT_EQ(form->Record.DefaultName.Str(), path("view.mnd").toStdString());

    // The zoom tools work on the loaded picture.
    form->ZoomIn1Click();
    QTest::mouseClick(Image1(form), Qt::LeftButton, {}, QPoint(10, 16));
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

TEST_F(FileCommandsTest, MissingOrDamagedBitmapWarnsTrulyAndDrawsAnew) {
    drawAndSaveWithImage();
    const QByteArray whole = bytesOf(path("pic.bmp"));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(Image1(form)->Picture().save(&buffer, "PNG"));
    }
    struct Case {
        const char* name;
        QByteArray content;  // empty: no file at all
        const char* warning; // %1: the bitmap's path
    };
    const Case cases[] = {
        {"missing", {}, "File %1 not found"},
        {"truncated", whole.left(whole.size() - 7),
         "File %1 is not a readable bitmap: the bitmap is truncated"},
        {"png named bmp", png, "File %1 is not a readable bitmap: not a Windows bitmap"},
        {"larger than the largest picture",
         [&] {
             QByteArray b = whole;
             b[18] = char(0xD1); // width 2001
             b[19] = char(0x07);
             return b;
         }(),
         "File %1 is not a readable bitmap: a bitmap larger than 2000 x 2000 pixels"},
    };
    int drawings = form->NameCounter;
    for (const Case& c : cases) {
        QFile::remove(path("pic.bmp"));
        if (!c.content.isEmpty()) {
            QFile f(path("pic.bmp"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        dialogs.messages.clear();
        dialogs.fileAnswers = {path("view.mnd")};
        form->Open1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.warning).arg(path("pic.bmp")));
        EXPECT_EQ(form->NameCounter, ++drawings) << c.name;
        EXPECT_EQ(form->Record.ImageFile.Str(), "None");
        EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
}

// A name ending in .png saves the picture as a PNG of the same pixels; the parameter file that
// names it shows it again without drawing, and the bitmap saved beside it is unchanged.
TEST_F(FileCommandsTest, PngRoundTripKeepsEveryPixel) {
    form->Start1Click();
    const QImage drawn = Image1(form)->Picture();
    dialogs.fileAnswers = {path("pic.bmp"), path("pic.PNG")};
    form->SaveImage1Click();
    form->SaveImage1Click();
    const QByteArray png = bytesOf(path("pic.PNG"));
    EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytesOf(path("pic.bmp")), EncodePicture(drawn, "BMP"));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png, "PNG"));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), drawn);

    dialogs.messageAnswers = {};
    dialogs.fileAnswers = {path("view.mnd")};
    form->Save1Click(); // ImageFile names the PNG: no question about the picture
    EXPECT_TRUE(dialogs.messages.empty());
    form->SetImageSize(100, 100);
    dialogs.fileAnswers = {path("view.mnd")};
    form->Open1Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form->NameCounter, 1); // no new drawing
    EXPECT_EQ(Image1(form)->Picture(), drawn);
    EXPECT_EQ(form->Record.ImageFile.Str(), path("pic.PNG").toStdString());

    // A damaged PNG is reported like a damaged bitmap, and the view is drawn anew.
    QFile f(path("pic.PNG"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png.left(png.size() - 6));
    f.close();
    dialogs.fileAnswers = {path("view.mnd")};
    form->Open1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral("File %1 is not a readable bitmap: the file ends before its last chunk")
            .arg(path("pic.PNG")));
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(Image1(form)->Picture(), drawn);
}

// A parameter file may name any file as its bitmap: a device or a pipe is refused at once,
// without reading from it.
TEST_F(FileCommandsTest, BitmapNamedByAFileIsReadOnlyWhenItIsARegularFile) {
    ASSERT_EQ(::mkfifo(path("pipe.bmp").toLocal8Bit().constData(), 0600), 0);
    form->Start1Click();
    int drawings = 1;
    for (const QString& bitmap : {QStringLiteral("/dev/zero"), path("pipe.bmp"), dir.path()}) {
        FractalRecord record = form->Record;
        record.Width.Assign("40");
        record.Height.Assign("32");
        record.ImageFile.Assign(bitmap.toStdString());
        record.State = 5;
        ASSERT_EQ(zentrova::WriteRecordFile(path("named.mnd").toStdString(), record), "");
        dialogs.messages.clear();
        dialogs.fileAnswers = {path("named.mnd")};
        form->Open1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << bitmap.toStdString();
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(
            QStringLiteral("File %1 is not a readable bitmap: ").arg(bitmap)))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(form->NameCounter, ++drawings);
    }
}

TEST_F(FileCommandsTest, AParameterFileThatIsAPipeIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(path("view.mnd").toLocal8Bit().constData(), 0600), 0);
    form->Start1Click();
    const auto before = form->Record.ToBytes();
    dialogs.fileAnswers = {path("view.mnd")};
    form->Open1Click(); // would wait for a writer forever if it opened the pipe plainly
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("File %1 cannot be opened: not a parameter file: it is not a "
                             "regular file")
                  .arg(path("view.mnd")));
    EXPECT_EQ(form->Record.ToBytes(), before);
}

TEST_F(FileCommandsTest, UnreadableParameterFileChangesNothing) {
    form->Start1Click();
    const auto before = form->Record.ToBytes();
    QFile f(path("short.mnd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, 'x'));
    f.close();
    for (const char* name : {"short.mnd", "missing.mnd"}) {
        dialogs.messages.clear();
        dialogs.fileAnswers = {path(name)};
        edRPoc(params)->setText(QStringLiteral("0.25"));
        form->Open1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_TRUE(dialogs.messages[0].text.contains(path(name))) << name;
        EXPECT_EQ(form->Record.ToBytes(), before);
        EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("0.25"));
        EXPECT_EQ(form->NameCounter, 1);
    }
}

TEST_F(FileCommandsTest, FailedWritesAreReportedAndLeaveTheStateAlone) {
    form->Start1Click();
    dialogs.messageAnswers = {Dialogs::Button::No};
    dialogs.fileAnswers = {path("no-such-folder/view.mnd")};
    form->Save1Click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].kind, Dialogs::MessageKind::Stop);
    EXPECT_TRUE(dialogs.messages[1].text.contains(path("no-such-folder/view.mnd")));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->Record.DefaultName.Str(), "Orvik01");

    dialogs.messages.clear();
    dialogs.fileAnswers = {path("no-such-folder/pic.bmp")};
    form->SaveImage1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Stop);
    EXPECT_EQ(form->Record.ImageFile.Str(), "None");

    // A path longer than the record can hold is refused, not cut.
    dialogs.messages.clear();
    dialogs.fileAnswers = {path(std::string(260, 'p').c_str())};
    form->SaveImage1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(form->Record.ImageFile.Str(), "None");
}

// A full disk: the export fails only when the data reach the disk; the good bitmap stays,
// the reason is shown, and nothing in the record claims the picture was saved.
TEST_F(FileCommandsTest, SaveImageOnAFullDiskKeepsTheOldBitmap) {
    const QString disk = path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    if (::mount("tmpfs", disk.toLocal8Bit().constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{disk.toLocal8Bit()};
    const QString good = disk + QStringLiteral("/good.bmp");
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(6000, 'g'));
        ASSERT_TRUE(f.flush());
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        filler.write(QByteArray(16 * 1024, 'f')); // as much as fits
    }
    form->Start1Click(); // 40 x 32: a bitmap of about 4 KB, one buffer's worth
    dialogs.fileAnswers = {good};
    form->SaveImage1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Stop);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Cannot write %1: No space left on device.").arg(good));
    EXPECT_EQ(bytesOf(good), QByteArray(6000, 'g'));
    EXPECT_EQ(form->Record.ImageFile.Str(), "None");
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The next save still offers to save the picture.
    dialogs.messages.clear();
    dialogs.messageAnswers = {Dialogs::Button::Cancel};
    form->Save1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Do you want to save image too ?"));
}

TEST_F(FileCommandsTest, QuestionsBeforeSaving) {
    form->Save1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("You can't save if you have no image!"));
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Error);
    EXPECT_TRUE(dialogs.fileDialogs.empty());

    form->Start1Click();
    dialogs.messageAnswers = {Dialogs::Button::Cancel};
    form->Save1Click();
    EXPECT_TRUE(dialogs.fileDialogs.empty());
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));

    // After a stop the export asks first; No leaves everything as it was.
    form->Record.State = std::uint8_t(RenderState::Stopped);
    dialogs.messages.clear();
    dialogs.messageAnswers = {Dialogs::Button::No};
    form->SaveImage1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Are you sure to save this incomplete image?"));
    EXPECT_TRUE(dialogs.fileDialogs.empty());
}

TEST_F(FileCommandsTest, ToolWindowsStepDownForEveryFileDialog) {
    form->Start1Click();
    auto onTop = [&] { return toolbox->IsStayOnTop() || params->IsStayOnTop(); };
    std::vector<bool> onTopDuring;
    dialogs.whileFileDialog = [&] { onTopDuring.push_back(onTop()); };
    struct Case {
        const char* name;
        void (TMainForm::*command)();
        std::deque<std::optional<QString>> answers;
    };
    const Case cases[] = {
        {"open cancelled", &TMainForm::Open1Click, {std::nullopt}},
        {"export", &TMainForm::SaveImage1Click, {path("pic.bmp")}},
        {"export failing", &TMainForm::SaveImage1Click, {path("no-such-folder/pic.bmp")}},
        {"save", &TMainForm::Save1Click, {path("view.mnd")}},
        {"save failing", &TMainForm::Save1Click, {path("no-such-folder/view.mnd")}},
        {"save cancelled", &TMainForm::Save1Click, {std::nullopt}},
        {"open", &TMainForm::Open1Click, {path("view.mnd")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onTopDuring.clear();
        dialogs.fileAnswers = c.answers;
        (form->*c.command)();
        EXPECT_EQ(onTopDuring, std::vector<bool>{false});
        EXPECT_TRUE(toolbox->IsStayOnTop());
        EXPECT_TRUE(params->IsStayOnTop());
    }
}

TEST_F(FileCommandsTest, LongDefaultNameIsCutTo79Characters) {
    form->Start1Click();
    form->Record.DefaultName.Assign(std::string(76, 'n'));
    form->Record.ImageFile.Assign("x.bmp");
    form->Save1Click();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].request.fileName, QString(76, 'n') + QStringLiteral(".mn"));
}

TEST_F(FileCommandsTest, OpenDuringADrawingStopsItFirst) {
    drawAndSaveWithImage();
    const QImage saved = Image1(form)->Picture();
    struct Case {
        const char* name;
        bool savedDuring;  // a save first leaves the code "Saved" while the passes go on
        bool pauseAndStop; // then, in the same moment, Pause and Start (a stop)
        const char* state;
    };
    const Case cases[] = {
        {"plain", false, false, "Saved"},
        {"after a save", true, false, "Saved"},
        {"then paused and stopped", false, true, "Stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smallView(QStringLiteral("256"), QStringLiteral("256"));
        edIter(params)->setText(QStringLiteral("3000"));
        dialogs.messageAnswers = {Dialogs::Button::No};
        QTimer::singleShot(0, form, [&] {
            if (c.savedDuring) {
                dialogs.fileAnswers = {path("during.mnd")};
                form->Save1Click();
            }
            dialogs.fileAnswers = {path("view.mnd")};
            form->Open1Click();
            if (c.pauseAndStop) {
                form->Pause1Click();
                form->Start1Click();
            }
        });
        form->Start1Click();
        EXPECT_FALSE(form->Drawing().PassesRunning());
        EXPECT_EQ(State(form)->text(), QString::fromLatin1(c.state));
        EXPECT_EQ(Start1(form)->text(), QStringLiteral("&Start"));
        // The loaded bitmap stays on the screen: the stopped drawing paints nothing more.
        EXPECT_EQ(Image1(form)->Picture(), saved);
    }
}

TEST_F(FileCommandsTest, StateCodesOfForeignFiles) {
    drawAndSaveWithImage();
    // Codes that say a drawing runs cannot be true after an open: they read "Stopped", and
    // the next start draws instead of stopping nothing. Other codes are kept as they are.
    struct Case {
        std::uint8_t code;
        bool withBitmap;
        const char* panel;
        std::uint8_t state;
    };
    const Case cases[] = {
        {0, false, "Done", 3},   {1, false, "Done", 3},   {200, false, "Done", 3},
        {0, true, "Stopped", 2}, {1, true, "Stopped", 2}, {200, true, "Done", 200},
    };
    const FractalRecord saved = form->Record;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.code) << (c.withBitmap ? " with bitmap" : ""));
        FractalRecord r = saved;
        r.State = c.code;
        if (!c.withBitmap)
            r.ImageFile.Assign("None");
        ASSERT_EQ(zentrova::WriteRecordFile(path("odd.mnd").toStdString(), r), "");
        const int drawings = form->NameCounter;
        dialogs.fileAnswers = {path("odd.mnd")};
        form->Open1Click();
        EXPECT_EQ(State(form)->text(), QString::fromLatin1(c.panel));
        EXPECT_EQ(form->Record.State, c.state);
        EXPECT_EQ(form->NameCounter, drawings + (c.withBitmap ? 0 : 1));
        // Start draws.
        form->Start1Click();
        EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
        EXPECT_EQ(form->NameCounter, drawings + (c.withBitmap ? 1 : 2));
    }
    EXPECT_TRUE(dialogs.messages.size() == 1u); // only the question of the first save
}

TEST_F(FileCommandsTest, BitmapWhoseRecordSizesDoNotFit) {
    drawAndSaveWithImage();
    const QImage bitmap = Image1(form)->Picture();
    const FractalRecord saved = form->Record;
    struct Case {
        const char* width;
        const char* height;
        const char* error; // "" when the bitmap and its view load
        QSize view;        // the sides of the loaded view, as a start would clamp them
    };
    const Case cases[] = {
        {"40.0", "32", "'40.0' is not a valid integer value.", {}},
        {"100", "90", "", {100, 90}}, // another size than the bitmap's 40 x 32
        // Sides beyond a start's range are clamped as a start clamps them, never wrapped.
        {"70000", "5", "", {2000, 20}},
        {"-65436", "65556", "", {20, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        FractalRecord r = saved;
        r.Width.Assign(c.width);
        r.Height.Assign(c.height);
        ASSERT_EQ(zentrova::WriteRecordFile(path("odd.mnd").toStdString(), r), "");
        form->SetImageSize(64, 64);
        edRPoc(params)->setText(QStringLiteral("0.3"));
        dialogs.messages.clear();
        const int drawings = form->NameCounter;
        dialogs.fileAnswers = {path("odd.mnd")};
        form->Open1Click();
        EXPECT_EQ(Image1(form)->Picture(), bitmap);
        EXPECT_EQ(form->NameCounter, drawings);
        if (*c.error) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Stop);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.error));
            EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("0.3")); // the open ended there
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(edWidth(params)->text(), QString::fromLatin1(c.width));
            const zentrova::ViewParams& view = form->Drawing().View();
            EXPECT_EQ(QSize(view.ImageWidth, view.ImageHeight), c.view);
            EXPECT_EQ(form->Drawing().Geometry(), zentrova::DeriveViewGeometry(view));
            // A zoom on the loaded picture draws the new view at the record's size.
            form->ZoomIn1Click();
            QTest::mouseClick(Image1(form), Qt::LeftButton, {}, QPoint(30, 20));
            EXPECT_EQ(form->NameCounter, drawings + 1);
            EXPECT_EQ(Image1(form)->size(), c.view);
        }
    }
}

// Names are bytes: a parameter file and its picture named in Latin-1 ("\xE9" for "e acute", not
// UTF-8), as from the command line and a record's ImageFile, open from their very bytes.
TEST_F(FileCommandsTest, NamesThatAreNotUtf8OpenFromTheirBytes) {
    drawAndSaveWithImage();
    const QImage drawn = Image1(form)->Picture();
    const std::string folder = dir.path().toStdString();
    const std::string picture = folder + "/pic\xE9.bmp";
    const std::string view = folder + "/vue\xE9.mnd";
    ASSERT_EQ(::rename(path("pic.bmp").toStdString().c_str(), picture.c_str()), 0);
    auto record = std::get<FractalRecord>(zentrova::ReadRecordFile(path("view.mnd").toStdString()));
    record.ImageFile.Assign(picture);
    ASSERT_EQ(zentrova::WriteRecordFile(view, record), "");

    dialogs.messages.clear();
    form->SetImageSize(100, 100);
    form->OpenFile(view);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Saved"));
    EXPECT_EQ(Image1(form)->Picture(), drawn);
    EXPECT_EQ(form->Record.DefaultName.Str(), view);
    EXPECT_EQ(form->Record.ImageFile.Str(), picture);
}

} // namespace

// Location files (.kfr) through the main window: Open Location..., Save Location..., a name
// given at start-up, and Save of a view a parameter file cannot hold.

#include "AppFixture.h"
#include "WindowControls.h"

#include "files/location_text.h"
#include "shell/commands/LocationCommands.h"
#include "toolwindows/long_texts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolTip>

#include <string>
#include <variant>

namespace {

using zentrova::Location;

class LocationCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // Deep Zoom is a setting the next window would start with: each test starts with it off.
    void TearDown() override {
        if (DeepZoom1(form)->isChecked())
            DeepZoom1(form)->trigger();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static std::string bytes(const QString& text) { return QFile::encodeName(text).toStdString(); }
    void write(const QString& file, const QByteArray& text) const {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void deepZoom() {
        DeepZoom1(form)->trigger();
        ASSERT_TRUE(DeepZoom1(form)->isChecked());
    }
    // A centre coordinate of `digits` significant digits near -0.75.
    static std::string longCoordinate(int digits) {
        std::string text = "-0.7436";
        for (int i = 0; static_cast<int>(text.size()) - 3 < digits; ++i)
            text += static_cast<char>('0' + (i * 7 + 3) % 10);
        return text;
    }

    QTemporaryDir dir;
};

TEST_F(LocationCommandsTest, OwnFileOpensDrawsAndSavesBackByteForByte) {
    // Every key of a view, as Save Location writes them, with CRLF line ends.
    const QByteArray own = "Re: -0.75\r\nIm: 0.1\r\nZoom: 3.2\r\nIterations: 150\r\nWidth: 40\r\n"
                           "Height: 32\r\nAspectRatio: 1.25\r\nBailout: 9\r\nColors: Deep Sea\r\n"
                           "Optimization: None\r\nPriority: Medium\r\n";
    write(path("in.kfr"), own);
    dialogs.fileAnswers = {path("in.kfr")};
    OpenLocation1(form)->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    const auto& request = dialogs.fileDialogs[0].request;
    EXPECT_FALSE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(request.title, QStringLiteral("Open a Location File"));
    EXPECT_EQ(request.filter, QStringLiteral("Location Files (*.kfr)|*.kfr|Tutti i file|*.*"));
    EXPECT_EQ(request.defaultExt, QStringLiteral("kfr"));
    EXPECT_TRUE(dialogs.messages.empty());

    // The fields hold the location (Magnitude = Zoom / 4) and the view is drawn with them.
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    EXPECT_EQ(edIPoC(params)->text(), QStringLiteral("0.1"));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("0.8"));
    EXPECT_EQ(edIter(params)->text(), QStringLiteral("150"));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->Record.Magnitudo.Str(), "0.8");
    EXPECT_EQ(form->Record.Colors.Str(), "Deep Sea");
    EXPECT_EQ(Image1(form)->Picture().size(), QSize(40, 32));

    // Fields changed after the drawing are not the view on the screen: Save writes the drawn one.
    edRPoc(params)->setText(QStringLiteral("0.3"));
    dialogs.fileAnswers = {path("out.kfr")};
    SaveLocation1(form)->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
    const auto& save = dialogs.fileDialogs[1].request;
    EXPECT_TRUE(dialogs.fileDialogs[1].save);
    EXPECT_EQ(save.title, QStringLiteral("Save a Location File"));
    EXPECT_EQ(save.fileName, QStringLiteral("Orvik01.kfr"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(read(path("out.kfr")), own);
}

TEST_F(LocationCommandsTest, ForeignFileKeepsTheFieldsItDoesNotName) {
    smallView(QStringLiteral("36"), QStringLiteral("24"));
    // Another program's file: LF line ends, keys of its own, no size.
    write(path("foreign.kfr"), "Re: -1.25\nIm: -0.05\nZoom: 8\nIterations: 120\n"
                               "Colors: 1,2,3\nColorMethod: 7\n");
    // A name given at start-up opens the same way as the dialog's choice.
    form->OpenFile(path("foreign.kfr"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-1.25"));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("2"));
    EXPECT_EQ(edWidth(params)->text(), QStringLiteral("36"));
    EXPECT_EQ(form->Record.Colors.Str(), "Standard");
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(Image1(form)->Picture().size(), QSize(36, 24));
}

TEST_F(LocationCommandsTest, BrokenFilesChangeNothingAndSayWhy) {
    smallView();
    struct Case {
        const char* name;
        QByteArray text;
        const char* reason;
    };
    const Case cases[] = {
        {"nozoom.kfr", "Re: -0.5\nIm: 0\n", "The location text has no Zoom."},
        {"badre.kfr", "Re: -0.5x\nIm: 0\nZoom: 1\n",
         "Line 1: the Re value is not a valid number (character 5)."},
        {"huge.kfr", "Re: 0\nIm: 0\nZoom: 1E+999999999\n", "Line 3: the Zoom value"},
        {"binary.kfr", QByteArray("Re: 0\nIm: 0\0\nZoom: 1\n", 21), "Line 2 holds binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path(c.name), c.text);
        dialogs.messages.clear();
        dialogs.fileAnswers = {path(c.name)};
        OpenLocation1(form)->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Warning"));
        const QString text = dialogs.messages[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("File %1 cannot be opened: ").arg(path(c.name))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << text.toStdString();
        EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
        EXPECT_EQ(State(form)->text(), QStringLiteral("None"));
    }
    // A missing file says the system's reason.
    dialogs.messages.clear();
    form->OpenFile(path("missing.kfr"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("cannot read the file")));
}

TEST_F(LocationCommandsTest, LongCentreTravelsWholeAndSaveOfTheRecordIsRefused) {
    deepZoom();
    // A centre of 400 digits at 1e30: the record would cut it to 255 characters.
    const std::string re = longCoordinate(400);
    const QByteArray text = "Re: " + QByteArray::fromStdString(re) +
                            "\r\nIm: 0.131825904205311970493132056385139\r\nZoom: 4E+30\r\n"
                            "Iterations: 300\r\nWidth: 24\r\nHeight: 20\r\n";
    write(path("long.kfr"), text);
    dialogs.fileAnswers = {path("long.kfr")};
    OpenLocation1(form)->trigger();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(edRPoc(params)->text().toStdString(), re);
    EXPECT_EQ(form->Record.RealPart.Str(), re.substr(0, 255));

    // Save of a parameter file refuses the view and points to the location file; nothing is
    // written and no other dialog is shown.
    dialogs.fileAnswers = {path("cut.mnd")};
    Save1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Warning);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("This view cannot be saved as a Mandelbrot file: The Re text has %1 "
                             "characters; a parameter file holds at most 255.\nUse File > Save "
                             "Location... to save it whole.")
                  .arg(re.size()));
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(QFile::exists(path("cut.mnd")));

    // The location file keeps every digit, also after the fields have changed.
    edRPoc(params)->setText(QStringLiteral("0"));
    dialogs.fileAnswers = {path("again.kfr")};
    SaveLocation1(form)->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    const auto saved = zentrova::ReadLocationFile(bytes(path("again.kfr")));
    ASSERT_TRUE(std::holds_alternative<Location>(saved)) << std::get<std::string>(saved);
    const Location& location = std::get<Location>(saved);
    EXPECT_EQ(location.re, re);
    EXPECT_EQ(location.im, "0.131825904205311970493132056385139");
    EXPECT_EQ(location.zoom, "4E+30");
    EXPECT_EQ(location.iterations, "300");
    EXPECT_EQ(location.width, "24");
}

TEST_F(LocationCommandsTest, NothingToSaveBeforeADrawingAndFailedWritesSayWhy) {
    smallView();
    dialogs.fileAnswers = {path("none.kfr")};
    SaveLocation1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("You can't save if you have no image!"));
    EXPECT_TRUE(dialogs.fileDialogs.empty());

    form->Start1Click();
    dialogs.messages.clear();
    dialogs.fileAnswers = {path("no/such/folder/view.kfr")};
    SaveLocation1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Cannot write %1: ").arg(path("no/such/folder/view.kfr"))))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("No such file or directory")))
        << dialogs.messages[0].text.toStdString();
}

// Hovers over `widget` and returns the tooltip shown ("" for none).
QString HoverTip(QWidget* widget) {
    // A tooltip shown before goes away after a short while, not at once.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("the tooltip before stays");
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// With Deep Zoom off, a location only Deep Zoom draws (beyond a double, beyond 16000 iterations,
// or too deep for the standard drawing's pixels) turns it on before its fields are set, says so
// without waiting, and is drawn whole; a location the standard drawing holds leaves it off.
TEST_F(LocationCommandsTest, ALocationOnlyDeepZoomDrawsTurnsItOn) {
    const auto notices = [this] {
        return form->findChildren<QMessageBox*>(QStringLiteral("Notice"));
    };
    const struct {
        const char* name;
        QByteArray text;
        bool deep;
    } cases[] = {
        {"shallow", "Re: -0.75\nIm: 0.1\nZoom: 3.2\nIterations: 200\nWidth: 24\nHeight: 20\n",
         false},
        {"beyond a double", "Re: 0\nIm: 1\nZoom: 4E+400\nIterations: 300\nWidth: 24\nHeight: 20\n",
         true},
        {"many iterations",
         "Re: -0.75\nIm: 0.1\nZoom: 3.2\nIterations: 20000\nWidth: 24\nHeight: 20\n", true},
        {"too deep for doubles",
         "Re: 0\nIm: 1\nZoom: 4E+30\nIterations: 300\nWidth: 24\nHeight: 20\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (DeepZoom1(form)->isChecked())
            DeepZoom1(form)->trigger();
        for (QMessageBox* box : notices())
            delete box;
        write(path("view.kfr"), c.text);
        dialogs.fileAnswers = {path("view.kfr")};
        OpenLocation1(form)->trigger();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
        // The iterations arrive whole: the standard drawing's limit would cut them to 16000.
        EXPECT_EQ("Iterations: " + edIter(params)->text().toLatin1(), c.text.split('\n').at(3));
        EXPECT_EQ(DeepZoom1(form)->isChecked(), c.deep);
        EXPECT_EQ(form->Drawing().DeepZoom(), c.deep);
        ASSERT_EQ(notices().size(), c.deep ? 1 : 0);
        if (c.deep) {
            EXPECT_EQ(notices()[0]->text(), QString::fromLatin1(kDeepZoomTurnedOn));
            EXPECT_FALSE(notices()[0]->isModal());
        }
    }
}

TEST_F(LocationCommandsTest, DeepZoomFieldsHoldLongTextsAndShowThemOnHover) {
    // Deep Zoom off: the fields are as they always were, and a long text gives no tooltip.
    EXPECT_EQ(edRPoc(params)->maxLength(), 32767);
    edRPoc(params)->setText(QString(300, QLatin1Char('1')));
    EXPECT_EQ(HoverTip(edRPoc(params)), QString());

    deepZoom();
    for (QLineEdit* field : {edRPoc(params), edIPoC(params), edMagnit(params)})
        EXPECT_GE(field->maxLength(), 100000) << field->objectName().toStdString();
    // A centre of 150,000 characters arrives whole from a location file and is drawn.
    const std::string re = longCoordinate(150000);
    write(path("huge.kfr"), "Re: " + QByteArray::fromStdString(re) +
                                "\nIm: 0.1318\nZoom: 4E+30\nIterations: 100\nWidth: 20\n"
                                "Height: 20\n");
    dialogs.fileAnswers = {path("huge.kfr")};
    OpenLocation1(form)->trigger();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    const QString whole = QString::fromStdString(re);
    EXPECT_EQ(edRPoc(params)->text(), whole);
    // The field shows the text from its beginning; hovering shows all of it, in lines.
    EXPECT_EQ(edRPoc(params)->cursorPosition(), 0);
    const QString tip = HoverTip(edRPoc(params));
    EXPECT_EQ(tip.size(), whole.size() + (whole.size() - 1) / LongTexts::kTipLineLength);
    EXPECT_EQ(QString(tip).remove(QLatin1Char('\n')), whole);
    EXPECT_TRUE(tip.startsWith(whole.left(LongTexts::kTipLineLength) + QLatin1Char('\n')));
    // So does the Info page's text of the drawing; a short text has no tooltip.
    EXPECT_EQ(QString(HoverTip(lbReal(params))).remove(QLatin1Char('\n')), whole);
    EXPECT_EQ(HoverTip(edMagnit(params)), QString());

    // Off again: no tooltips, the usual limit, and a text longer than it is kept, not cut.
    DeepZoom1(form)->trigger();
    EXPECT_EQ(HoverTip(lbReal(params)), QString());
    EXPECT_EQ(edIPoC(params)->maxLength(), 32767);
    EXPECT_EQ(edRPoc(params)->text(), whole);
}

} // namespace

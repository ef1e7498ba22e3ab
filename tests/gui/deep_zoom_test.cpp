// Options > Deep Zoom in the program: the switch and its setting, the drawings it hands to
// Deep Zoom and those it leaves alone, and the long centre texts through zoom, save and open.

#include "AppFixture.h"
#include "WindowControls.h"

#include "colors/color_table.h"
#include "deep/deep_text.h"
#include "engine/kernel_engine.h"
#include "files/julia_keys.h"
#include "navigation/zoom.h"
#include "render/deep_start.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/start_checks.h"
#include "shell/commands/WheelZoom.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

using namespace zentrova;

std::string Bytes(const QString& text) {
    return text.toStdString();
}

StartFields FieldsOf(const TRUParameters& p) {
    return {Bytes(ComboBox2(p)->currentText()), Bytes(edIter(p)->text()),
            Bytes(ComboBox1(p)->currentText()), Bytes(edRPoc(p)->text()),
            Bytes(edIPoC(p)->text()),           Bytes(edMagnit(p)->text()),
            Bytes(edWidth(p)->text()),          Bytes(edHeight(p)->text()),
            Bytes(edBailout(p)->text()),        Bytes(ComboBox3(p)->currentText()),
            Bytes(edAspectR(p)->text())};
}

// The picture the core draws for the Parameters window's texts: the standard one, or with
// Deep Zoom on the one a DeepView of the texts gives where Deep Zoom takes the view.
// With a seed, the same for the Julia set of its texts.
QImage CorePicture(const TRUParameters& p, bool deepZoom, const JuliaSeed* seed = nullptr) {
    const StartOptions options{deepZoom};
    const StartCheck check = CheckStartFields(FieldsOf(p), options);
    const StartValues& v = check.values.value();
    DrawingSetup setup =
        MakeDrawingSetup(check.fields, v, BuildColorTable(check.fields.colors, v.maxIter).entries);
    if (seed != nullptr)
        setup.kind = FractalKind::Julia(seed->re, seed->im);
    if (DrawsDeep(v, options)) {
        deep::DeepViewParams params = DeepParamsOf(check.fields, v);
        if (seed != nullptr) {
            params.julia = true;
            params.seedReText = seed->realText;
            params.seedImText = seed->imagText;
        }
        setup.deep = deep::DeepView::Prepare(params).view;
    }
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    KernelEngine engine;
    RunPasses(engine, setup, picture, host, 0.0);
    QImage image;
    CopyPictureToImage(picture, image);
    return image;
}

class DeepZoomTest : public AppFixture {
protected:
    void TearDown() override { setDeep(false); } // the setting outlives the window set

    void setDeep(bool on) {
        if (DeepZoom1(form)->isChecked() != on)
            DeepZoom1(form)->trigger();
    }
    // A small view of the boundary about the point i, `magnitude` deep.
    void viewAtI(const char* magnitude, const char* iterations = "300") {
        smallView(QStringLiteral("32"), QStringLiteral("24"));
        edRPoc(params)->setText(QStringLiteral("0"));
        edIPoC(params)->setText(QStringLiteral("1"));
        edMagnit(params)->setText(QLatin1String(magnitude));
        edIter(params)->setText(QLatin1String(iterations));
    }
    void start() {
        form->Start1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
    QList<QMessageBox*> notices() const {
        return form->findChildren<QMessageBox*>(QStringLiteral("Notice"));
    }
    // A zoom-in click on pixel (x, y).
    void zoomInClick(int x, int y) {
        form->ZoomIn1Click();
        QTest::mousePress(Image1(form), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(Image1(form), Qt::LeftButton, {}, QPoint(x, y));
    }
    deep::DeepCentreView shownView() const {
        const ViewParams& v = form->Drawing().View();
        return {form->Record.RealPart.Str(),
                form->Record.ImaginaryPart.Str(),
                v.MagnitudeValue,
                v.AspectValue,
                v.ImageWidth,
                v.ImageHeight};
    }
};

TEST_F(DeepZoomTest, SwitchIsOffUntilTurnedOnAndKeptForTheNextRun) {
    EXPECT_FALSE(DeepZoom1(form)->isChecked());
    EXPECT_FALSE(form->Drawing().DeepZoom());
    for (const bool on : {true, false}) {
        setDeep(on);
        EXPECT_EQ(form->Drawing().DeepZoom(), on);
        ScriptedDialogs otherDialogs;
        const auto next = CreateAppWindows(otherDialogs);
        EXPECT_EQ(DeepZoom1(next->MainForm)->isChecked(), on);
        EXPECT_EQ(next->MainForm->Drawing().DeepZoom(), on);
    }
}

// Off: a view too deep for doubles is drawn the standard way, with one notice a run that does
// not wait for an answer. On: the same view is Deep Zoom's picture, and no notice.
TEST_F(DeepZoomTest, OffDrawsDeepViewsTheStandardWayAndSaysOnceThatDeepZoomDrawsThem) {
    viewAtI("1e30");
    start();
    EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params, false));
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices()[0]->text(), QString::fromLatin1(kDeepZoomNotice.data()));
    EXPECT_FALSE(notices()[0]->isModal());
    EXPECT_TRUE(dialogs.messages.empty());
    start();
    EXPECT_EQ(notices().size(), 1) << "once a run";
    const QImage standard = Image1(form)->Picture();

    setDeep(true);
    start();
    EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params, true));
    EXPECT_NE(Image1(form)->Picture(), standard);
    EXPECT_GT(form->Drawing().LastStats().deep.pixels, 0u);
    EXPECT_EQ(notices().size(), 1);
}

// A Julia view too deep for doubles is Deep Zoom's picture of the Julia set with the seed's
// texts (not the standard drawing's blocks, nor the Mandelbrot set), and the zoom tools write
// long centre texts for it as for the Mandelbrot set.
TEST_F(DeepZoomTest, OnDrawsDeepJuliaViewsByPerturbationWithTheSeed) {
    viewAtI("2");
    start();
    form->JuliaSet1Click(); // the seed i, the centre of the view
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    ASSERT_TRUE(form->Drawing().Julia().has_value());
    const JuliaSeed seed = *form->Drawing().Julia();
    EXPECT_EQ(seed.imagText, "1");

    viewAtI("1e30"); // i lies on the Julia set of i
    start();
    const QImage standard = Image1(form)->Picture();
    EXPECT_EQ(standard, CorePicture(*params, false, &seed));
    setDeep(true);
    start();
    EXPECT_GT(form->Drawing().LastStats().deep.pixels, 0u);
    const QImage julia = Image1(form)->Picture();
    EXPECT_EQ(julia, CorePicture(*params, true, &seed));
    EXPECT_NE(julia, standard);
    EXPECT_NE(julia, CorePicture(*params, true));

    const deep::DeepCentreView before = shownView();
    zoomInClick(10, 8);
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    const deep::DeepCentreTexts expected = deep::DeepPixelCentre(before, 10, 8, 4e30);
    ASSERT_TRUE(expected.ok());
    EXPECT_GT(expected.imagText.size(), 30u);
    EXPECT_EQ(form->Record.RealPart.Str(), expected.realText);
    EXPECT_EQ(form->Record.ImaginaryPart.Str(), expected.imagText);
    EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params, true, &seed));
    EXPECT_TRUE(JuliaSet1(form)->isChecked());
}

TEST_F(DeepZoomTest, OnDrawsShallowViewsTheStandardWay) {
    smallView();
    start();
    const QImage off = Image1(form)->Picture();
    const DrawingStats offStats = form->Drawing().LastStats();
    setDeep(true);
    start();
    EXPECT_EQ(Image1(form)->Picture(), off);
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, offStats.kernelCalls);
    EXPECT_EQ(form->Drawing().LastStats().iterations, offStats.iterations);
    EXPECT_EQ(form->Drawing().LastStats().deep.pixels, 0u);
    EXPECT_TRUE(notices().isEmpty());
}

TEST_F(DeepZoomTest, IterationsAbove16000OnlyWithTheSwitchOn) {
    viewAtI("1e5", "20000");
    start();
    EXPECT_EQ(edIter(params)->text(), QStringLiteral("16000"));
    EXPECT_EQ(form->Record.Iteractions.Str(), "16000");
    setDeep(true);
    // Clamped to 100,000,000; the bailout's error after it keeps the clamp and draws nothing.
    edIter(params)->setText(QStringLiteral("100000001"));
    edBailout(params)->setText(QStringLiteral("4x"));
    form->Start1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Error in Bailout field.\nDigit number 2"));
    EXPECT_EQ(edIter(params)->text(), QStringLiteral("100000000"));
    edBailout(params)->setText(QStringLiteral("4"));
    edIter(params)->setText(QStringLiteral("20000"));
    start();
    EXPECT_EQ(form->Record.Iteractions.Str(), "20000");
    EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params, true));
}

// A zoom writes the centre DeepPixelCentre gives for the pressed pixel, in as many digits as
// the new view needs; saved and opened in a new run, the view draws the same picture.
TEST_F(DeepZoomTest, ZoomWritesLongTextsThatSaveAndOpenKeep) {
    setDeep(true);
    viewAtI("1e40");
    start();
    const deep::DeepCentreView before = shownView();
    zoomInClick(10, 8);
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_DOUBLE_EQ(form->Drawing().View().MagnitudeValue, 4e40);
    const deep::DeepCentreTexts expected = deep::DeepPixelCentre(before, 10, 8, 4e40);
    ASSERT_TRUE(expected.ok());
    EXPECT_GT(expected.imagText.size(), 40u);
    EXPECT_EQ(form->Record.RealPart.Str(), expected.realText);
    EXPECT_EQ(form->Record.ImaginaryPart.Str(), expected.imagText);
    // A text longer than its field shows from its sign and first digits.
    EXPECT_EQ(edIPoC(params)->cursorPosition(), 0);
    const QImage zoomed = Image1(form)->Picture();
    EXPECT_EQ(zoomed, CorePicture(*params, true));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("deep.mnd"));
    dialogs.messageAnswers = {Dialogs::Button::No};
    dialogs.fileAnswers = {file};
    form->Save1Click();

    ScriptedDialogs otherDialogs;
    const auto next = CreateAppWindows(otherDialogs);
    next->MainForm->SetEndProgram([] {});
    next->MainForm->show();
    next->MainForm->OpenFile(file);
    EXPECT_EQ(edIPoC(next->RUParameters)->text().toStdString(), expected.imagText);
    next->MainForm->Start1Click();
    EXPECT_EQ(next->MainForm->Record.ImaginaryPart.Str(), expected.imagText);
    EXPECT_EQ(Image1(next->MainForm)->Picture(), zoomed);
}

// The wheel, too, keeps every digit: its centre is DeepZoomAboutPixel's.
TEST_F(DeepZoomTest, WheelWritesLongTexts) {
    setDeep(true);
    viewAtI("1e40");
    start();
    const deep::DeepCentreView before = shownView();
    QWheelEvent event(QPointF(5, 20), Image1(form)->mapToGlobal(QPointF(5, 20)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Image1(form), &event);
    QTest::qWait(2 * WheelZoom::kGatherMilliseconds + 100);
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    const deep::DeepCentreTexts expected = deep::DeepZoomAboutPixel(before, 5, 20, 2e40);
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(form->Record.RealPart.Str(), expected.realText);
    EXPECT_EQ(form->Record.ImaginaryPart.Str(), expected.imagText);
}

// Zooms go on where a record's texts end (255 characters, at about 1e242 here) and where a
// double's magnitudes end (1.8e308): the fields hold the whole texts, the record their first
// 255 characters, and the drawings, Save Location and Open Location use every digit.
TEST_F(DeepZoomTest, ZoomsGoOnPastTheRecordsTextsAndBeyondADouble) {
    setDeep(true);
    viewAtI("3e242", "100"); // the imaginary part needs 247 digits, 255 characters
    start();
    const deep::DeepCentreView before = shownView();
    zoomInClick(10, 8); // to 1.2e243: 248 digits
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    const std::string magnitude = edMagnit(params)->text().toStdString();
    const deep::DeepCentreTexts expected =
        deep::DeepPixelCentre(before, 10, 8, deep::DeepZoomTarget{"", magnitude, 1000});
    ASSERT_TRUE(expected.ok());
    ASSERT_GT(expected.imagText.size(), 255u);
    EXPECT_EQ(edIPoC(params)->text().toStdString(), expected.imagText);
    EXPECT_EQ(form->Record.ImaginaryPart.Str(), expected.imagText.substr(0, 255));
    EXPECT_EQ(form->Drawing().ShownFields().imagPart, expected.imagText);

    // Beyond a double: 1e307 zoomed in twice by four (the standard text, within a double's
    // range) and once by the wheel's two (a text scaled beyond it).
    edMagnit(params)->setText(QStringLiteral("1e307"));
    start();
    zoomInClick(16, 12);
    zoomInClick(16, 12);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral(" 1.60000000000000E+0308"));
    QWheelEvent event(QPointF(5, 20), Image1(form)->mapToGlobal(QPointF(5, 20)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Image1(form), &event);
    QTest::qWait(2 * WheelZoom::kGatherMilliseconds + 100);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("3.2000000000000000E+0308"));
    EXPECT_GT(edIPoC(params)->text().size(), 310);
    const QImage deepest = Image1(form)->Picture();
    const StartFields shown = form->Drawing().ShownFields();

    // Save of a parameter file refuses such a view; Save Location keeps it whole.
    QTemporaryDir dir;
    dialogs.fileAnswers = {dir.filePath(QStringLiteral("v.mnd"))};
    form->Save1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Save Location...")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("v.mnd"))));
    dialogs.fileAnswers = {dir.filePath(QStringLiteral("v.kfr"))};
    SaveLocation1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);

    edRPoc(params)->setText(QStringLiteral("0"));
    edMagnit(params)->setText(QStringLiteral("1"));
    dialogs.fileAnswers = {dir.filePath(QStringLiteral("v.kfr"))};
    OpenLocation1(form)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    // The same view: the centre texts as they were (without the sign's space), Zoom / 4 written
    // exactly, the same picture.
    const auto trimmed = [](const std::string& text) { return text.substr(text[0] == ' '); };
    EXPECT_EQ(form->Drawing().ShownFields().realPart, trimmed(shown.realPart));
    EXPECT_EQ(form->Drawing().ShownFields().imagPart, trimmed(shown.imagPart));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("3.2E+308"));
    EXPECT_EQ(Image1(form)->Picture(), deepest);
}

} // namespace

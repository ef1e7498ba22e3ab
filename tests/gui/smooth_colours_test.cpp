// Smooth colours in the program: the switches and their settings, the picture coloured from the
// drawing's continuous counts, the Colours window recolouring it without a new drawing, palette
// files, colour cycling, and Automatic Iterations writing the limit it chose.

#include "AppFixture.h"
#include "WindowControls.h"

#include "colors/builtin_gradients.h"
#include "colors/color_table.h"
#include "colors/map_palette.h"
#include "engine/kernel_engine.h"
#include "files/location_colouring.h"
#include "render/auto_limit.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/recolour_picture.h"
#include "render/start_checks.h"
#include "shell/ProgramSettings.h"
#include "shell/commands/ColourControl.h"
#include "shell/commands/CommandHub.h"
#include "shell/commands/HistoryControl.h"
#include "shell/picture/PictureImage.h"
#include "toolwindows/ColoursWindow.h"
#include "toolwindows/gradient_bar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstring>
#include <tuple>
#include <variant>
#include <vector>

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

// The core's drawings of the Parameters window's texts: the scheme's picture without continuous
// counts, and the count plane with them and that drawing's work.
struct CoreDrawing {
    QImage scheme;
    CountPlane plane;
    DrawingStats smoothStats;
};
// With `slopes` the plane keeps each pixel's distance and normal as well.
CoreDrawing Draw(const TRUParameters& p, bool slopes = false) {
    const StartCheck check = CheckStartFields(FieldsOf(p));
    const StartValues& v = check.values.value();
    DrawingSetup setup =
        MakeDrawingSetup(check.fields, v, BuildColorTable(check.fields.colors, v.maxIter).entries);
    setup.slopes = slopes;
    Picture picture(setup.width, setup.height);
    CoreDrawing result{QImage(), CountPlane(setup.width, setup.height, slopes), {}};
    NullDrawingHost host;
    KernelEngine engine;
    RunPasses(engine, setup, picture, host, 0.0);
    CopyPictureToImage(picture, result.scheme);
    setup.continuousCounts = true;
    Picture smoothPicture(setup.width, setup.height);
    RunPasses(engine, setup, smoothPicture, host, 0.0, &result.smoothStats, &result.plane);
    return result;
}

QImage Coloured(const CountPlane& plane, const Colouring& colouring) {
    Picture picture(plane.Width(), plane.Height());
    Recolour(plane.Values(), SlopeSpans{plane.Distances(), plane.Angles()}, plane.Width(),
             plane.Height(), GradientTable(colouring), picture);
    QImage image;
    CopyPictureToImage(picture, image);
    return image;
}

// Whether two planes hold the same floats, bit for bit (NaN included).
bool SameFloats(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

class SmoothColoursTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        colours = form->findChild<TColoursWindow*>(QStringLiteral("ColoursWindow"));
        ASSERT_NE(colours, nullptr);
    }
    // The settings outlive the window set: the switches off, and the colouring the default once
    // the windows, which keep a changed one when they go, are gone.
    void TearDown() override {
        setChecked(SmoothColours1(form), false);
        setChecked(AutoIterations1(form), false);
        windows.reset();
        WriteColouringSetting(DefaultColouring());
    }
    static void setChecked(QAction* item, bool on) {
        if (item->isChecked() != on)
            item->trigger();
    }
    // A seahorse-valley view, small enough to draw at once.
    void seahorse() {
        smallView(QStringLiteral("96"), QStringLiteral("64"));
        edRPoc(params)->setText(QStringLiteral("-0.745"));
        edIPoC(params)->setText(QStringLiteral("0.11"));
        edMagnit(params)->setText(QStringLiteral("40"));
        edIter(params)->setText(QStringLiteral("400"));
    }
    void start() {
        form->Start1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
    ColourControl& control() const { return form->Colours(); }
    QImage screen() const { return Image1(form)->Picture(); }

    TColoursWindow* colours = nullptr;
};

TEST_F(SmoothColoursTest, SwitchesAreOffUntilTurnedOnAndKeptForTheNextRun) {
    EXPECT_FALSE(SmoothColours1(form)->isChecked());
    EXPECT_FALSE(AutoIterations1(form)->isChecked());
    EXPECT_FALSE(control().Smooth());
    EXPECT_FALSE(control().AutoIterations());
    for (const bool on : {true, false}) {
        setChecked(SmoothColours1(form), on);
        setChecked(AutoIterations1(form), !on);
        EXPECT_EQ(control().Smooth(), on);
        EXPECT_EQ(control().AutoIterations(), !on);
        EXPECT_EQ(ReadSmoothColoursSetting(), on);
        ScriptedDialogs otherDialogs;
        const auto next = CreateAppWindows(otherDialogs);
        EXPECT_EQ(SmoothColours1(next->MainForm)->isChecked(), on);
        EXPECT_EQ(AutoIterations1(next->MainForm)->isChecked(), !on);
        EXPECT_EQ(next->MainForm->Colours().Smooth(), on);
        EXPECT_EQ(next->MainForm->Colours().AutoIterations(), !on);
    }
}

// The colouring is kept for the next run, a moment after it changes: gradient, density, density
// mode, offset and interior colour. A stored value that cannot be read (a wrong text, a list)
// falls back to the default's; the others are still read.
TEST_F(SmoothColoursTest, ColouringIsKeptForTheNextRunAndADamagedValueFallsBack) {
    form->Colours1Click();
    colours->SelectStop(0);
    dialogs.colourAnswers = {QColor(0x12, 0x34, 0x56), QColor(0xff, 0x80, 0)};
    colours->findChild<QPushButton*>(QStringLiteral("btnStopColour"))->click();
    colours->findChild<QPushButton*>(QStringLiteral("btnInterior"))->click();
    colours->findChild<QDoubleSpinBox*>(QStringLiteral("edDensity"))->setValue(7.5);
    colours->findChild<QDoubleSpinBox*>(QStringLiteral("edOffset"))->setValue(0.25);
    colours->findChild<QComboBox*>(QStringLiteral("cbDensityMode"))->setCurrentIndex(1);
    colours->findChild<QCheckBox*>(QStringLiteral("cbBoundaryShading"))->click();
    colours->findChild<QDoubleSpinBox*>(QStringLiteral("edShadingStrength"))->setValue(3.5);
    const Colouring chosen = control().Current();
    const Colouring defaults = DefaultColouring();
    ASSERT_TRUE(chosen.shading.boundary);
    ASSERT_FALSE(chosen.shading.relief);
    ASSERT_NE(chosen.gradient, defaults.gradient);
    ASSERT_NE(chosen.density, defaults.density);
    ASSERT_NE(chosen.mode, defaults.mode);
    ASSERT_NE(chosen.offset, defaults.offset);
    ASSERT_NE(chosen.interior, defaults.interior);
    QElapsedTimer waited;
    waited.start();
    while (ReadColouringSetting() != chosen && waited.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_EQ(ReadColouringSetting(), chosen);
    {
        ScriptedDialogs otherDialogs;
        const auto next = CreateAppWindows(otherDialogs);
        EXPECT_EQ(next->MainForm->Colours().Current(), chosen);
        const auto* window =
            next->MainForm->findChild<TColoursWindow*>(QStringLiteral("ColoursWindow"));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Value(), chosen);
    }

    {
        QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
        settings.beginGroup(QStringLiteral("Colouring"));
        settings.setValue(QStringLiteral("Density"), QStringLiteral("lots"));
        settings.setValue(QStringLiteral("Gradient"), QStringList{"0=ff0000", "1=00ff00"});
        settings.setValue(QStringLiteral("InteriorColour"), QStringLiteral("#12345"));
    }
    Colouring expected = chosen;
    expected.density = defaults.density;
    expected.gradient = defaults.gradient;
    expected.interior = defaults.interior;
    EXPECT_EQ(ReadColouringSetting(), expected);
    ScriptedDialogs otherDialogs;
    const auto next = CreateAppWindows(otherDialogs);
    EXPECT_EQ(next->MainForm->Colours().Current(), expected);
}

// Off, the picture is the scheme's; on, the counts through the gradient, with the work of the
// core's drawing with continuous counts: its guessing keeps only cells inside the set, so it
// computes at least what the scheme's drawing computes.
TEST_F(SmoothColoursTest, OnColoursTheCountsByTheGradientAndOffPaintsTheScheme) {
    seahorse();
    const CoreDrawing core = Draw(*params);
    start();
    EXPECT_EQ(screen(), core.scheme);
    const DrawingStats off = form->Drawing().LastStats();

    setChecked(SmoothColours1(form), true);
    start();
    const QImage smooth = screen();
    EXPECT_EQ(smooth, Coloured(core.plane, DefaultColouring()));
    EXPECT_NE(smooth, core.scheme);
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, core.smoothStats.kernelCalls);
    EXPECT_EQ(form->Drawing().LastStats().iterations, core.smoothStats.iterations);
    EXPECT_GE(core.smoothStats.kernelCalls, off.kernelCalls);
    EXPECT_EQ(control().Plane().Values(), core.plane.Values());

    setChecked(SmoothColours1(form), false);
    start();
    EXPECT_EQ(screen(), core.scheme);
}

// Boundary shading and relief are off until checked in the Colours window; a drawing made while
// one is on keeps the slopes, and every change of the shading then recolours the picture from
// them, without a point computed, to what a fresh drawing with that shading shows. Turned off
// again, the picture is the plain smooth one.
TEST_F(SmoothColoursTest, ShadingRecoloursFromTheKeptSlopesLikeAFreshDrawing) {
    setChecked(SmoothColours1(form), true);
    seahorse();
    auto* boundary = colours->findChild<QCheckBox*>(QStringLiteral("cbBoundaryShading"));
    auto* strength = colours->findChild<QDoubleSpinBox*>(QStringLiteral("edShadingStrength"));
    auto* relief = colours->findChild<QCheckBox*>(QStringLiteral("cbRelief"));
    auto* angle = colours->findChild<QDoubleSpinBox*>(QStringLiteral("edLightAngle"));
    ASSERT_TRUE(boundary && strength && relief && angle);
    EXPECT_FALSE(boundary->isChecked());
    EXPECT_FALSE(relief->isChecked());
    start();
    const QImage plain = screen();
    const DrawingStats plainStats = form->Drawing().LastStats();
    EXPECT_FALSE(control().Plane().HasSlopes());

    const QLabel* pending = colours->findChild<QLabel*>(QStringLiteral("lbShadingPending"));
    ASSERT_TRUE(pending);
    EXPECT_TRUE(pending->isHidden());
    boundary->click();
    EXPECT_TRUE(control().Current().shading.boundary);
    EXPECT_EQ(screen(), plain) << "a picture drawn without slopes shows no shading";
    EXPECT_FALSE(pending->isHidden()) << "the window says the shading waits for a drawing";
    start();
    EXPECT_TRUE(pending->isHidden());
    const CoreDrawing core = Draw(*params, true);
    ASSERT_TRUE(control().Plane().HasSlopes());
    EXPECT_TRUE(SameFloats(control().Plane().Distances(), core.plane.Distances()));
    EXPECT_TRUE(SameFloats(control().Plane().Angles(), core.plane.Angles()));
    EXPECT_EQ(screen(), Coloured(core.plane, control().Current()));
    EXPECT_NE(screen(), plain);
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, plainStats.kernelCalls);

    const std::int16_t names = form->NameCounter;
    const int recolourings = control().Recolourings();
    strength->setValue(3.5);
    relief->click();
    angle->setValue(200.0);
    const Colouring shaded = control().Current();
    EXPECT_EQ(shaded.shading, (Shading{true, 3.5, true, 200.0}));
    EXPECT_EQ(shaded, colours->Value());
    EXPECT_EQ(control().Recolourings(), recolourings + 3);
    EXPECT_EQ(form->NameCounter, names) << "no drawing started";
    const QImage recoloured = screen();
    EXPECT_EQ(recoloured, Coloured(core.plane, shaded));
    start();
    EXPECT_EQ(screen(), recoloured) << "a fresh drawing shows what the recolouring showed";

    boundary->click();
    relief->click();
    EXPECT_EQ(screen(), plain);
}

// A view reached through Back or Forward keeps its counts: it is shown through the current
// colouring, and a change of colouring recolours it at once, without a drawing.
TEST_F(SmoothColoursTest, BackAndForwardShowCountsThatANewColouringRecolours) {
    setChecked(SmoothColours1(form), true);
    seahorse();
    start();
    const CountPlane first = control().Plane();
    const QImage firstShown = screen();
    edMagnit(params)->setText(QStringLiteral("80"));
    start();
    const CountPlane second = control().Plane();
    ASSERT_NE(first.Values(), second.Values());
    const std::int16_t names = form->NameCounter;

    form->Back1Click();
    EXPECT_EQ(screen(), firstShown);
    EXPECT_EQ(control().Plane().Values(), first.Values());
    colours->findChild<QDoubleSpinBox*>(QStringLiteral("edDensity"))->setValue(5.0);
    EXPECT_EQ(screen(), Coloured(first, control().Current()));
    EXPECT_NE(screen(), firstShown);
    form->Forward1Click();
    EXPECT_EQ(screen(), Coloured(second, control().Current()));
    colours->findChild<QDoubleSpinBox*>(QStringLiteral("edOffset"))->setValue(0.5);
    EXPECT_EQ(screen(), Coloured(second, control().Current()));
    EXPECT_EQ(form->NameCounter, names) << "no drawing started";
    EXPECT_EQ(form->History().History().PictureBytes(), 2u * 2u * 4u * first.Values().size());
}

// Dragging a stop along the gradient strip recolours the picture at once, from the kept counts:
// no drawing starts and no point is computed.
TEST_F(SmoothColoursTest, DraggingAStopRecoloursThePictureWithoutDrawing) {
    setChecked(SmoothColours1(form), true);
    seahorse();
    start();
    const DrawingStats drawn = form->Drawing().LastStats();
    const std::int16_t names = form->NameCounter;
    const QImage before = screen();
    form->Colours1Click();
    ASSERT_TRUE(colours->isVisible());

    auto* bar = colours->findChild<toolwindows::GradientBar*>(QStringLiteral("GradientBar1"));
    ASSERT_NE(bar, nullptr);
    const Colouring start = control().Current();
    ASSERT_GE(start.gradient.stops.size(), 3u);
    // Press on the second stop and drag it to 0.9 of the strip.
    const QPoint press(bar->XOf(start.gradient.stops[1].position), bar->height() - 3);
    const QPoint to(bar->XOf(0.9), bar->height() - 3);
    QTest::mousePress(bar, Qt::LeftButton, {}, press);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);

    const Colouring moved = control().Current();
    EXPECT_NE(moved.gradient, start.gradient);
    EXPECT_EQ(moved, colours->Value());
    EXPECT_EQ(screen(), Coloured(control().Plane(), moved));
    EXPECT_NE(screen(), before);
    EXPECT_GE(control().Recolourings(), 1);
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, drawn.kernelCalls);
    EXPECT_EQ(form->NameCounter, names) << "no drawing started";
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

// The stop and interior colours come from the colour dialog; a cancelled one changes nothing.
TEST_F(SmoothColoursTest, ColoursComeFromTheColourDialog) {
    setChecked(SmoothColours1(form), true);
    seahorse();
    start();
    colours->SelectStop(0);
    dialogs.colourAnswers = {QColor(0x12, 0x34, 0x56), std::nullopt, QColor(0xff, 0, 0)};
    colours->findChild<QPushButton*>(QStringLiteral("btnStopColour"))->click();
    EXPECT_EQ(control().Current().gradient.stops[0].colour, 0x563412u);
    const Colouring chosen = control().Current();
    colours->findChild<QPushButton*>(QStringLiteral("btnInterior"))->click();
    EXPECT_EQ(control().Current(), chosen) << "cancelled";
    colours->findChild<QPushButton*>(QStringLiteral("btnInterior"))->click();
    EXPECT_EQ(control().Current().interior, 0x0000ffu);
    ASSERT_EQ(dialogs.colourDialogs.size(), 3u);
    EXPECT_EQ(dialogs.colourDialogs[0].second, QStringLiteral("Stop Colour"));
    EXPECT_EQ(screen(), Coloured(control().Plane(), control().Current()));
}

// A .map palette replaces the gradient and recolours the picture; a bad one shows the reason
// and keeps the colouring; Save writes a gradient file that loads back the same colouring.
TEST_F(SmoothColoursTest, LoadsMapPalettesAndSavesGradientFiles) {
    setChecked(SmoothColours1(form), true);
    seahorse();
    start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray map;
    for (int k = 0; k < 256; ++k)
        map += QByteArray::number(k) + ' ' + QByteArray::number(255 - k) + " 7 extra text\n";
    const QString good = dir.filePath(QStringLiteral("fire.map"));
    const QString bad = dir.filePath(QStringLiteral("short.map"));
    for (const auto& [path, bytes] : {std::pair{good, map}, std::pair{bad, map.left(400)}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const auto parsed = ParseMapPalette(
        std::span(reinterpret_cast<const std::uint8_t*>(map.constData()), std::size_t(map.size())));
    ASSERT_TRUE(std::holds_alternative<Gradient>(parsed));

    const Colouring before = control().Current();
    dialogs.fileAnswers = {bad};
    colours->findChild<QPushButton*>(QStringLiteral("btnLoad"))->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral(".map")));
    EXPECT_EQ(control().Current(), before);

    dialogs.fileAnswers = {good};
    colours->findChild<QPushButton*>(QStringLiteral("btnLoad"))->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(control().Current().gradient, std::get<Gradient>(parsed));
    EXPECT_EQ(control().Current().density, before.density) << "only the gradient is replaced";
    EXPECT_EQ(colours->Value(), control().Current());
    EXPECT_EQ(screen(), Coloured(control().Plane(), control().Current()));

    const Colouring saved = control().Current();
    const QString zgr = dir.filePath(QStringLiteral("mine.zgr"));
    dialogs.fileAnswers = {zgr};
    colours->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    colours->SetColouring(DefaultColouring());
    form->Colours().SetColouring(DefaultColouring());
    dialogs.fileAnswers = {zgr};
    colours->findChild<QPushButton*>(QStringLiteral("btnLoad"))->click();
    EXPECT_EQ(control().Current(), saved);
}

// Cycling moves the offset with time and recolours each frame; hiding the window stops it.
TEST_F(SmoothColoursTest, CyclingAnimatesTheOffset) {
    setChecked(SmoothColours1(form), true);
    seahorse();
    start();
    form->Colours1Click();
    const int before = control().Recolourings();
    const double offset = control().Current().offset;
    colours->findChild<QCheckBox*>(QStringLiteral("cbCycling"))->setChecked(true);
    QTest::qWait(150);
    EXPECT_GE(control().Recolourings(), before + 2);
    EXPECT_NE(control().Current().offset, offset);
    EXPECT_EQ(screen(), Coloured(control().Plane(), control().Current()));
    colours->hide();
    EXPECT_FALSE(colours->Cycling());
    const int stopped = control().Recolourings();
    QTest::qWait(100);
    EXPECT_EQ(control().Recolourings(), stopped);
}

// With Automatic Iterations a start writes the limit the first pass's probes call for into the
// Iterations field and draws with it.
TEST_F(SmoothColoursTest, AutomaticIterationsWritesTheChosenLimitAndDrawsWithIt) {
    seahorse();
    edIter(params)->setText(QStringLiteral("50"));
    setChecked(AutoIterations1(form), true);
    const StartCheck check = CheckStartFields(FieldsOf(*params));
    KernelEngine engine;
    const StartLimit chosen = ChooseStartLimit(engine, check.fields, *check.values, {});
    ASSERT_TRUE(chosen.error.empty());
    ASSERT_NE(chosen.choice.limit, 50);
    start();
    EXPECT_EQ(edIter(params)->text(), QString::number(chosen.choice.limit));
    EXPECT_EQ(form->Record.Iteractions.Str(), std::to_string(chosen.choice.limit));
    EXPECT_EQ(form->Drawing().LastChosenLimit(), chosen.choice.limit);
    EXPECT_EQ(screen(), Draw(*params).scheme) << "drawn with the limit in the field";

    setChecked(AutoIterations1(form), false);
    edIter(params)->setText(QStringLiteral("50"));
    start();
    EXPECT_EQ(edIter(params)->text(), QStringLiteral("50"));
    EXPECT_FALSE(form->Drawing().LastChosenLimit());
}

} // namespace

namespace {

// A location carries the colouring and both switches: filled from the settings, read back to the
// same settings; absent keys keep the settings' values; a bad key changes nothing and says which.
TEST(LocationColouringTest, KeysTravelWithTheView) {
    ViewColouring settings{true, false, DefaultColouring()};
    settings.colouring.gradient = *BuiltinGradient(BuiltinGradientNames().back());
    settings.colouring.density = 123.25;
    settings.colouring.mode = DensityMode::Logarithmic;
    settings.colouring.offset = 0.375;
    settings.colouring.interior = 0x102030;
    Location location;
    FillColouringKeys(settings, location);
    EXPECT_EQ(location.smoothColours, "On");
    EXPECT_EQ(location.autoIterations, "Off");
    EXPECT_EQ(location.densityMode, "Logarithmic");
    ViewColouring read;
    EXPECT_EQ(ReadColouringKeys(location, read), "");
    EXPECT_EQ(read, settings);

    ViewColouring kept{false, true, DefaultColouring()};
    Location partial;
    partial.density = "64";
    partial.smoothColours = "yes";
    ViewColouring expected = kept;
    expected.colouring.density = 64.0;
    expected.smooth = true;
    EXPECT_EQ(ReadColouringKeys(partial, kept), "");
    EXPECT_EQ(kept, expected);

    for (const auto& [member, key] :
         {std::pair{&Location::offset, "Offset: "}, std::pair{&Location::gradient, "Gradient: "},
          std::pair{&Location::autoIterations, "AutoIterations: "}}) {
        Location bad = location;
        bad.*member = "not a value";
        ViewColouring untouched = expected;
        EXPECT_EQ(ReadColouringKeys(bad, untouched).rfind(key, 0), 0u) << key;
        EXPECT_EQ(untouched, expected) << key;
    }
}

} // namespace

namespace {

// The shading keys are written only while on, so a location without shading is the text it was;
// read back they give the same shading. A location of ours without them (it has SmoothColours)
// turns the shading off, another program's keeps it; "Off" turns a part off; a bad value
// changes nothing and says which key.
TEST(LocationColouringTest, ShadingKeysOnlyWhileOn) {
    ViewColouring settings{true, false, DefaultColouring()};
    Location plain;
    FillColouringKeys(settings, plain);
    EXPECT_EQ(plain.distanceShading, "");
    EXPECT_EQ(plain.relief, "");

    ViewColouring shaded = settings;
    shaded.colouring.shading = {true, 2.5, true, 30.0};
    Location location;
    FillColouringKeys(shaded, location);
    EXPECT_EQ(location.distanceShading, "2.5");
    EXPECT_EQ(location.relief, "30");
    Location withoutShading = location;
    withoutShading.distanceShading.clear();
    withoutShading.relief.clear();
    EXPECT_EQ(withoutShading, plain) << "the shading adds its keys and changes no other";
    ViewColouring read;
    EXPECT_EQ(ReadColouringKeys(location, read), "");
    EXPECT_EQ(read, shaded);

    ViewColouring on = shaded;
    EXPECT_EQ(ReadColouringKeys(plain, on), "");
    EXPECT_FALSE(on.colouring.shading.Any()) << "a location of ours saved with the shading off";
    Location foreign;
    foreign.density = "40";
    ViewColouring kept = shaded;
    EXPECT_EQ(ReadColouringKeys(foreign, kept), "");
    EXPECT_EQ(kept.colouring.shading, shaded.colouring.shading);

    Location reliefOff = location;
    reliefOff.relief = "Off";
    ViewColouring half;
    EXPECT_EQ(ReadColouringKeys(reliefOff, half), "");
    EXPECT_TRUE(half.colouring.shading.boundary);
    EXPECT_FALSE(half.colouring.shading.relief);

    for (const auto& [member, text, key] :
         {std::tuple{&Location::distanceShading, "0.05", "DistanceShading: "},
          std::tuple{&Location::distanceShading, "wide", "DistanceShading: "},
          std::tuple{&Location::relief, "north", "Relief: "}}) {
        Location bad = location;
        bad.*member = text;
        ViewColouring untouched = settings;
        EXPECT_EQ(ReadColouringKeys(bad, untouched).rfind(key, 0), 0u) << key << text;
        EXPECT_EQ(untouched, settings) << key;
    }
}

} // namespace

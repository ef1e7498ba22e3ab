// Drawing from the main window: start, the field checks, pause, continue, stop, nested starts,
// Auto Hide and the speed test, with the real widgets.

#include "AppFixture.h"
#include "WindowControls.h"

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "model/render_state.h"
#include "render/passes.h"
#include "render/start_checks.h"
#include "shell/MainFormScreen.h"
#include "shell/Percent.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using zentrova::RenderState;

// The picture the core's passes give for the Parameters window's texts, without any window.
QImage CorePicture(const TRUParameters& p) {
    zentrova::StartFields f;
    auto b = [](const QString& s) { return s.toStdString(); };
    f = {b(ComboBox2(p)->currentText()), b(edIter(p)->text()),   b(ComboBox1(p)->currentText()),
         b(edRPoc(p)->text()),           b(edIPoC(p)->text()),   b(edMagnit(p)->text()),
         b(edWidth(p)->text()),          b(edHeight(p)->text()), b(edBailout(p)->text()),
         b(ComboBox3(p)->currentText()), b(edAspectR(p)->text())};
    const zentrova::StartCheck check = zentrova::CheckStartFields(f);
    const zentrova::StartValues& v = *check.values;
    zentrova::DrawingSetup setup;
    setup.geometry = v.geometry;
    setup.width = v.view.ImageWidth;
    setup.height = v.view.ImageHeight;
    setup.limits = {static_cast<std::int16_t>(v.maxIter), v.bailout};
    setup.colors = zentrova::BuildColorTable(f.colors, v.maxIter).entries;
    setup.mode = zentrova::OptimizationFromText(f.optimization);
    struct Quiet : zentrova::DrawingHost {
        double Clock() override { return 0.0; }
        void Refresh(std::int16_t) override {}
        void PumpEvents() override {}
        bool Stopped() override { return false; }
        void Finish() override {}
    } host;
    zentrova::Picture picture(setup.width, setup.height);
    zentrova::KernelEngine engine;
    zentrova::RunPasses(engine, setup, picture, host, 0.0);
    QImage image;
    CopyPictureToImage(picture, image);
    return image;
}

using DrawingTest = AppFixture;

TEST_F(DrawingTest, StartDrawsThePictureAndEndsIdle) {
    smallView();
    for (const char* mode : {"None", "Normal", "Turbo"}) {
        ComboBox2(params)->setEditText(QString::fromLatin1(mode));
        form->Start1Click();
        EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params)) << mode;
    }
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->Record.State, std::uint8_t(RenderState::Done));
    EXPECT_EQ(gauge1(form)->PercentShaded(), 100);
    EXPECT_EQ(Start1(form)->text(), QStringLiteral("&Start"));
    EXPECT_EQ(BitBtn1(toolbox)->text(), QStringLiteral("&Start"));
    EXPECT_FALSE(BitBtn2(toolbox)->isEnabled());
    EXPECT_EQ(Image1(form)->size(), QSize(64, 48));

    // The record holds the texts the drawing started with.
    const zentrova::FractalRecord& r = form->Record;
    EXPECT_EQ(r.RealPart.Str(), "-0.75");
    EXPECT_EQ(r.Magnitudo.Str(), "0.4");
    EXPECT_EQ(r.Iteractions.Str(), "100");
    EXPECT_EQ(r.Optimization.Str(), "Turbo");
    EXPECT_EQ(r.Colors.Str(), "Standard");
    EXPECT_EQ(r.Width.Str(), "64");
    EXPECT_EQ(r.Height.Str(), "48");
    EXPECT_EQ(r.Priority.Str(), "Hight");
    EXPECT_EQ(r.ImageFile.Str(), "None");
    EXPECT_EQ(r.Creator.Str(), "Zentrova 1.00");
    EXPECT_EQ(r.DefaultName.Str(), "Orvik03");
    EXPECT_EQ(r.Crono.Str(), "0.00.00");

    // The Info page shows the last start's texts and Restore is enabled.
    EXPECT_EQ(lbWidth(params)->text(), QStringLiteral("64"));
    EXPECT_EQ(lbOptimization(params)->text(), QStringLiteral("Turbo"));
    EXPECT_TRUE(Restore(params)->isEnabled());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DrawingTest, DefaultNamesCountUpAndWrapAfter99) {
    smallView(QStringLiteral("20"), QStringLiteral("20"));
    form->NameCounter = 9;
    form->Start1Click();
    EXPECT_EQ(form->Record.DefaultName.Str(), "Orvik10");
    form->NameCounter = 98;
    form->Start1Click();
    EXPECT_EQ(form->Record.DefaultName.Str(), "Orvik99");
    form->Start1Click();
    EXPECT_EQ(form->Record.DefaultName.Str(), "Orvik00");
}

TEST_F(DrawingTest, BadFieldWarnsAndChangesNothingButTheClamps) {
    struct Case {
        const char* iterations;
        const char* bailout;
        Dialogs::MessageKind kind;
        const char* message;
        const char* iterationsAfter;
    };
    const Case cases[] = {
        {"12x4", "4", Dialogs::MessageKind::Warning, "Error in Iterations field.\nDigit number 3",
         "12x4"},
        {"16001", "4x", Dialogs::MessageKind::Warning, "Error in Bailout field.\nDigit number 2",
         "16000"},
        {"20.5", "4", Dialogs::MessageKind::Stop, "'20.5' is not a valid integer value.", "20.5"},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        edIter(params)->setText(QString::fromLatin1(c.iterations));
        edBailout(params)->setText(QString::fromLatin1(c.bailout));
        edWidth(params)->setText(QStringLiteral("100"));
        form->Start1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.iterations;
        EXPECT_EQ(dialogs.messages[0].kind, c.kind);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(edIter(params)->text(), QString::fromLatin1(c.iterationsAfter));
        // Nothing of a start happened: the record, the state, the picture and the counter.
        EXPECT_TRUE(form->Record.Iteractions == "");
        EXPECT_EQ(State(form)->text(), QStringLiteral("None"));
        EXPECT_EQ(Image1(form)->size(), QSize(256, 256));
        EXPECT_EQ(form->NameCounter, 0);
        EXPECT_FALSE(Restore(params)->isEnabled());
    }
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Zentrova 1.0"));
}

TEST_F(DrawingTest, UnknownSchemeIsReportedWhereTheColourTableIsBuilt) {
    // The table is built right after the Iterations field: its warning comes before the
    // messages of later fields and never after an Iterations error.
    const QString unknown = QString::fromLatin1(zentrova::kUnknownSchemeMessage.data());
    struct Case {
        const char* iterations;
        const char* realPart;
        std::vector<QString> messages;
        bool draws;
    };
    const Case cases[] = {
        {"abc", "-0.75", {QStringLiteral("Error in Iterations field.\nDigit number 1")}, false},
        {"100",
         "x",
         {unknown, QStringLiteral("Error in Real Part of Center field.\nDigit number 1")},
         false},
        {"100", "-0.75", {unknown}, true},
    };
    smallView(QStringLiteral("20"), QStringLiteral("20"));
    ComboBox1(params)->setEditText(QStringLiteral("Plaid"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realPart);
        dialogs.messages.clear();
        edIter(params)->setText(QString::fromLatin1(c.iterations));
        edRPoc(params)->setText(QString::fromLatin1(c.realPart));
        form->Start1Click();
        std::vector<QString> texts;
        for (const auto& m : dialogs.messages)
            texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Warning);
        EXPECT_EQ(form->NameCounter, c.draws ? 1 : 0);
    }
    EXPECT_EQ(form->Record.Colors.Str(), "Plaid");
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
}

TEST_F(DrawingTest, ZeroMagnitudeIsRefused) {
    edMagnit(params)->setText(QStringLiteral("0"));
    form->Start1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Error in Magnitude field.\n")));
    EXPECT_EQ(form->Record.State, std::uint8_t(RenderState::None));
}

TEST_F(DrawingTest, ClampsAreWrittenBackAndUsed) {
    edIter(params)->setText(QStringLiteral("19.9"));
    edWidth(params)->setText(QStringLiteral("10"));
    edHeight(params)->setText(QStringLiteral("2001"));
    edBailout(params)->setText(QStringLiteral("-3"));
    form->Start1Click();
    EXPECT_EQ(edIter(params)->text(), QStringLiteral("20"));
    EXPECT_EQ(edWidth(params)->text(), QStringLiteral("20"));
    EXPECT_EQ(edHeight(params)->text(), QStringLiteral("2000"));
    EXPECT_EQ(edBailout(params)->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Record.Iteractions.Str(), "20");
    EXPECT_EQ(form->Record.Bailout.Str(), "1");
    EXPECT_EQ(Image1(form)->size(), QSize(20, 2000));
}

TEST_F(DrawingTest, PauseContinueAndStopWhileDrawing) {
    smallView(QStringLiteral("256"), QStringLiteral("256"));
    edIter(params)->setText(QStringLiteral("2000"));
    std::vector<QString> seen;
    // Pause at the first column end; the drawing waits at the refresh that ends the first pass.
    QTimer::singleShot(0, form, [&] {
        form->Pause1Click();
        seen.push_back(State(form)->text() + "|" + Pause1(form)->text() + "|" +
                       BitBtn2(toolbox)->text());
        QTimer::singleShot(20, form, [&] {
            seen.push_back(State(form)->text());
            form->Pause1Click(); // continue
            seen.push_back(State(form)->text() + "|" + Pause1(form)->text() + "|" +
                           BitBtn2(toolbox)->text());
            QTimer::singleShot(0, form, [&] {
                seen.push_back(Start1(form)->text() + "|" + BitBtn1(toolbox)->text());
                form->Pause1Click();
                form->Start1Click(); // stop while paused
            });
        });
    });
    form->Start1Click();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], QStringLiteral("Paused|&Continue|Continue"));
    EXPECT_EQ(seen[1], QStringLiteral("Paused"));
    EXPECT_EQ(seen[2], QStringLiteral("On Course|&Pause|Pause"));
    EXPECT_EQ(seen[3], QStringLiteral("&Stop|&Stop"));
    EXPECT_EQ(State(form)->text(), QStringLiteral("Stopped"));
    EXPECT_EQ(form->Record.State, std::uint8_t(RenderState::Stopped));
    EXPECT_EQ(Start1(form)->text(), QStringLiteral("&Start"));
    EXPECT_EQ(Pause1(form)->text(), QStringLiteral("&Pause"));
    EXPECT_EQ(BitBtn2(toolbox)->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(BitBtn2(toolbox)->isEnabled());
    EXPECT_EQ(gauge1(form)->PercentShaded(), 100);
    // Stopped after the first pass: fewer kernel calls than the finished picture needs.
    EXPECT_LT(form->Drawing().LastStats().kernelCalls, 256u * 256u / 4);
}

TEST_F(DrawingTest, PauseWhileIdleMakesTheNextStartAStop) {
    smallView(QStringLiteral("20"), QStringLiteral("20"));
    form->Pause1Click();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Paused"));
    EXPECT_EQ(Pause1(form)->text(), QStringLiteral("&Continue"));
    form->Start1Click();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Stopped"));
    EXPECT_EQ(form->NameCounter, 0); // nothing was drawn
    EXPECT_EQ(gauge1(form)->PercentShaded(), 100);
    form->Start1Click();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->NameCounter, 1);
}

TEST_F(DrawingTest, StartAfterAStopInTheSamePumpRunsOnceTheOldPassesReturn) {
    smallView(QStringLiteral("128"), QStringLiteral("128"));
    int nestedDepthSeen = -1;
    QTimer::singleShot(0, form, [&] {
        form->Start1Click(); // stops the running drawing
        form->Start1Click(); // asks for a new one while the old passes are still on the stack
        nestedDepthSeen = form->Drawing().PassesRunning() ? 1 : 0;
    });
    form->Start1Click();
    EXPECT_EQ(nestedDepthSeen, 1);
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params));
}

TEST_F(DrawingTest, StartQueuedBehindAStopRunsAfterTheStopHasEnded) {
    // Two Starts in the queue: the first stops, and the second, handled while the stop's last
    // refresh runs events, draws only once the stop is complete. Stopping with a drawing on the
    // stack and stopping a code that Pause left behind with none behave alike.
    struct Case {
        const char* name;
        bool drawingRuns;
    };
    for (const Case c : {Case{"drawing on the stack", true}, Case{"Paused while idle", false}}) {
        SCOPED_TRACE(c.name);
        smallView(QStringLiteral("128"), QStringLiteral("128"));
        form->NameCounter = 0;
        QStringList seen;
        const auto queueTwoStarts = [&] {
            // The second start looks at the window at the moment it is handled.
            QTimer::singleShot(0, form, [&] { form->Start1Click(); });
            QTimer::singleShot(0, form, [&] {
                seen << State(form)->text() + "|" + QString::number(form->NameCounter);
                form->Start1Click();
            });
        };
        if (c.drawingRuns) {
            QTimer::singleShot(0, form, queueTwoStarts);
            form->Start1Click();
        } else {
            form->Pause1Click();
            // The first Start is the stop of the paused code; the other one is queued.
            QTimer::singleShot(0, form, [&] {
                seen << State(form)->text() + "|" + QString::number(form->NameCounter);
                form->Start1Click();
            });
            form->Start1Click();
        }
        // The queued start was handled inside the stop, before "Stopped" was set ...
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0], QStringLiteral("Done|") + (c.drawingRuns ? "1" : "0"));
        // ... and drew after it: the new picture ends "Done", never labelled "Stopped".
        EXPECT_EQ(form->NameCounter, c.drawingRuns ? 2 : 1);
        EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
        EXPECT_EQ(form->Record.State, std::uint8_t(RenderState::Done));
        EXPECT_EQ(Start1(form)->text(), QStringLiteral("&Start"));
        EXPECT_FALSE(form->Drawing().PassesRunning());
        EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params));
    }
}

TEST_F(DrawingTest, StartWhileADrawingRunsUnderAnotherCodeStopsItAndDrawsAnew) {
    // A save in the middle of a drawing leaves the code "Saved" while the passes go on; Start
    // then begins the new drawing without waiting for the old one to end.
    smallView(QStringLiteral("256"), QStringLiteral("256"));
    edIter(params)->setText(QStringLiteral("3000"));
    QString seen;
    QTimer::singleShot(0, form, [&] {
        form->SetRenderState(std::uint8_t(RenderState::Saved));
        edIter(params)->setText(QStringLiteral("50"));
        form->Start1Click();
        seen = State(form)->text() + "|" + Start1(form)->text() + "|" +
               (form->Drawing().PassesRunning() ? "old passes on the stack" : "returned");
    });
    form->Start1Click();
    EXPECT_EQ(seen, QStringLiteral("Stopped|&Start|old passes on the stack"));
    EXPECT_EQ(form->NameCounter, 2);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(form->Record.Iteractions.Str(), "50");
    EXPECT_EQ(Image1(form)->Picture(), CorePicture(*params));
}

TEST_F(DrawingTest, DrawingStoppedAndPausedAgainInOnePumpStillReturns) {
    smallView(QStringLiteral("256"), QStringLiteral("256"));
    edIter(params)->setText(QStringLiteral("3000"));
    std::function<void()> whenWaiting = [&] {
        // The refresh that ends the first pass moves the gauge and then holds the drawing.
        if (gauge1(form)->PercentShaded() == 0) {
            QTimer::singleShot(0, form, whenWaiting);
            return;
        }
        form->Start1Click(); // stop while paused
        form->Pause1Click(); // "Paused" again, with no drawing left to hold
        // A wait that did not let the stopped drawing go is released here, so the test ends.
        QTimer::singleShot(0, form, [&] {
            if (form->Drawing().PassesRunning())
                form->Pause1Click();
        });
    };
    QTimer::singleShot(0, form, [&] {
        form->Pause1Click();
        whenWaiting();
    });
    form->Start1Click();
    // It returned with the code still "Paused": nobody had to continue it.
    EXPECT_EQ(State(form)->text(), QStringLiteral("Paused"));
    EXPECT_FALSE(form->Drawing().PassesRunning());
}

TEST_F(DrawingTest, AutoHideHidesTheToolWindowsWhileDrawing) {
    smallView(QStringLiteral("64"), QStringLiteral("64"));
    params->CloseButtonClick();
    bool hiddenDuring = false;
    QTimer::singleShot(0, form, [&] { hiddenDuring = toolbox->isHidden() && params->isHidden(); });
    form->Start1Click();
    EXPECT_TRUE(hiddenDuring);
    // Both come back at the finish, even the one closed before the start.
    EXPECT_TRUE(toolbox->isVisible());
    EXPECT_TRUE(params->isVisible());
    EXPECT_TRUE(Parameters1(form)->isChecked());

    form->AutoHide1Click();
    params->CloseButtonClick();
    form->Start1Click();
    EXPECT_TRUE(params->isHidden());
}

TEST_F(DrawingTest, TimedRefreshShowsElapsedTimeAndProgress) {
    smallView(QStringLiteral("256"), QStringLiteral("64"));
    ComboBox3(params)->setEditText(QStringLiteral("Background"));
    clockStep = 1.0 / 86400.0; // one second per reading
    form->Start1Click();
    EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(gauge1(form)->PercentShaded(), 100);
    // Every reading adds a second, so the elapsed time is well past a minute.
    EXPECT_TRUE(Crono(form)->text().startsWith(QStringLiteral("0.")));
    EXPECT_NE(Crono(form)->text(), QStringLiteral("0.00.00"));
    EXPECT_NE(form->Record.Crono.Str(), "0.00.00");
}

// A refresh copies only the columns painted since the refresh before last into the image it
// reuses, yet every refresh shows the whole picture: after a new picture, after nothing was
// painted, and after the window replaced its image in between.
TEST_F(DrawingTest, EveryRefreshShowsTheWholePicture) {
    MainFormScreen screen(*form);
    const auto whole = [](const zentrova::Picture& picture) {
        QImage image;
        CopyPictureToImage(picture, image);
        return image;
    };
    std::uint32_t color = 0x00102030;
    zentrova::Picture picture(37, 21);
    const struct {
        int left, right; // columns painted before the refresh; none when left == right
        bool newPicture, replaceImage;
    } steps[] = {{0, 37, false, false}, {3, 5, false, false},  {30, 31, false, false},
                 {0, 0, false, false},  {10, 20, false, true}, {36, 37, false, false},
                 {0, 0, true, false},   {5, 6, false, false},  {1, 2, false, false},
                 {0, 0, false, false},  {0, 0, false, false}};
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        const auto& step = steps[n];
        if (step.newPicture)
            picture = zentrova::Picture(37, 21);
        if (step.replaceImage)
            screen.SetImageSize(37, 21);
        for (int x = step.left; x < step.right; ++x)
            for (int y = 0; y < 21; ++y)
                picture.SetPixel(x, y, color += 0x00010307);
        screen.ShowPicture(&picture);
        picture.ForgetPainted();
        EXPECT_EQ(Image1(form)->Picture(), whole(picture)) << "step " << n;
    }
}

TEST_F(DrawingTest, SpeedTestAsksFirstAndReportsTheRate) {
    dialogs.messageAnswers = {Dialogs::Button::Cancel};
    form->TestSpeed1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Test will take about 9\""));
    EXPECT_EQ(dialogs.messages[0].text.size(), 23);
    EXPECT_EQ(dialogs.messages[0].buttons, Dialogs::Buttons::OkCancel);

    clockStep = 1.0 / 86400.0; // the 8.64 s pass in nine readings
    form->TestSpeed1Click();
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[2].kind, Dialogs::MessageKind::Information);
    EXPECT_EQ(dialogs.messages[2].caption, QStringLiteral("Information"));
    // Nine calls of 10000 iterations over nine scripted seconds.
    EXPECT_EQ(dialogs.messages[2].text, QStringLiteral("Iteractions for second:10000"));
}

} // namespace

namespace {

// The command-line renderer, given the parameter file the window saves, writes the very
// picture the window drew, as the same bytes the window's own export writes.
TEST_F(DrawingTest, RenderToolDrawsWhatTheWindowDraws) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    smallView(QStringLiteral("72"), QStringLiteral("50"));
    edRPoc(params)->setText(QStringLiteral("-0.74364"));
    edIPoC(params)->setText(QStringLiteral("0.13182"));
    edMagnit(params)->setText(QStringLiteral("300"));
    edIter(params)->setText(QStringLiteral("700"));
    ComboBox1(params)->setEditText(QStringLiteral("Rainbow"));
    for (const char* mode : {"None", "Normal", "Turbo"}) {
        ComboBox2(params)->setEditText(QString::fromLatin1(mode));
        form->Start1Click();
        const QString mnd = dir.filePath(QStringLiteral("view.mnd"));
        const QString bmp = dir.filePath(QStringLiteral("tool.bmp"));
        const QString exported = dir.filePath(QStringLiteral("window.bmp"));
        dialogs.messageAnswers = {Dialogs::Button::Yes};
        dialogs.fileAnswers = {exported, mnd};
        form->Save1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Saved"));

        QProcess tool;
        tool.start(QStringLiteral(ZENTROVA_RENDER_PATH), {mnd, bmp});
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        const QImage drawn = QImage(bmp).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn, Image1(form)->Picture().convertToFormat(QImage::Format_RGB32)) << mode;
        QFile toolFile(bmp), windowFile(exported);
        ASSERT_TRUE(toolFile.open(QIODevice::ReadOnly) && windowFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(toolFile.readAll(), windowFile.readAll()) << mode;
    }
}

} // namespace

// The drawing commands on their own, with a fake screen and fake start fields: the order of
// what a start, a stop and a finish show, and a start that never runs inside another drawing's
// frame, whenever it is asked for.

#include "ScriptedDialogs.h"

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "model/render_state.h"
#include "render/null_host.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/DrawingScreen.h"
#include "shell/commands/StartFieldSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using zentrova::RenderState;

// Start fields held as plain texts; what the start writes back is recorded.
class FakeFields : public StartFieldSource {
public:
    zentrova::StartFields texts{"Normal", "60", "Standard", "-0.75", "0", "0.4",
                                "20",     "20", "4",        "Hight", "1"};
    std::vector<std::string>* log = nullptr;
    zentrova::StartFields started;

    zentrova::StartFields ReadStartFields() const override { return texts; }
    void WriteClamps(const zentrova::StartFields& fields) override { texts = fields; }
    void ShowStarted(const zentrova::StartFields& fields) override { started = fields; }
    void HideForDrawing() override { log->push_back("hide tool windows"); }
    void ShowAfterDrawing() override { log->push_back("show tool windows"); }
};

// A screen that logs what it is told and runs a scripted command at a given pump.
class FakeScreen : public DrawingScreen {
public:
    std::vector<std::string> log;
    // Commands run at the pump of that number (from 1), each once.
    std::map<int, std::function<void()>> atPump;
    std::vector<std::function<void()>> posted;
    int pumps = 0;
    int depth = 0;                // pumps on the stack right now
    std::vector<int> startDepths; // pumps on the stack whenever a drawing began
    zentrova::Picture lastPicture;
    QString crono;
    bool pauseCaption = true;

    void ShowRenderState(std::uint8_t code) override {
        log.push_back("state " + std::string(*zentrova::RenderStateText(code)));
    }
    void SetImageSize(std::int16_t width, std::int16_t height) override {
        log.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void ShowPicture(const zentrova::Picture* picture) override {
        if (picture)
            lastPicture = *picture;
    }
    bool StatusBarShown() const override { return true; }
    QString CronoText() const override { return crono; }
    void SetCronoText(const QString& text) override { crono = text; }
    void SetGauge(std::int16_t) override {}
    void ShowRunning(bool running) override {
        log.push_back(running ? "running" : "idle");
        if (running)
            startDepths.push_back(depth);
    }
    void ShowPaused(bool paused) override { pauseCaption = !paused; }
    bool PauseCaptionShown() const override { return pauseCaption; }
    void ShowBusy(bool) override {}
    void ShowNotice(const QString& text) override { log.push_back("notice " + text.toStdString()); }
    void PumpEvents(bool) override {
        ++depth;
        const auto command = atPump.find(++pumps);
        if (command != atPump.end()) {
            const auto run = command->second;
            atPump.erase(command);
            run();
        }
        --depth;
    }
    void Post(std::function<void()> command) override { posted.push_back(std::move(command)); }
};

class DrawingControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        fields.log = &screen.log;
        record.State = std::uint8_t(RenderState::None);
        control.SetClock([] { return 0.0; }); // no timed refresh: pumps only at column ends
    }

    // The picture the passes give for the fake fields, without any control.
    zentrova::Picture Expected() {
        const zentrova::StartCheck check = zentrova::CheckStartFields(fields.texts);
        const zentrova::StartValues& v = *check.values;
        const zentrova::DrawingSetup setup = zentrova::MakeDrawingSetup(
            check.fields, v, zentrova::BuildColorTable(check.fields.colors, v.maxIter).entries);
        zentrova::Picture picture(setup.width, setup.height);
        zentrova::NullDrawingHost host;
        zentrova::RunPasses(engine, setup, picture, host, 0.0);
        return picture;
    }
    // Log lines that name a state, in order.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const std::string& line : screen.log)
            if (line.starts_with("state "))
                states.push_back(line.substr(6));
        return states;
    }

    zentrova::FractalRecord record;
    std::int16_t nameCounter = 0;
    double refreshInterval = 1e-05;
    FakeFields fields;
    FakeScreen screen;
    ScriptedDialogs dialogs;
    zentrova::KernelEngine engine{1};
    DrawingControl control{{record, nameCounter, refreshInterval}, fields, screen, dialogs, engine};
};

TEST_F(DrawingControlTest, StartRunsToItsFinish) {
    fields.texts.iterations = "16001";
    fields.texts.priority = "Low";
    control.Start1Click();
    const std::vector<std::string> expected = {
        "size 20x20", "hide tool windows", "state On Course", "running", "state Done",
        "idle",       "show tool windows"};
    EXPECT_EQ(screen.log, expected);
    EXPECT_EQ(fields.texts.iterations, "16000"); // the clamp written back
    EXPECT_EQ(fields.started, fields.texts);
    EXPECT_EQ(record.Iteractions.Str(), "16000");
    EXPECT_EQ(record.DefaultName.Str(), "Orvik01");
    EXPECT_EQ(record.State, std::uint8_t(RenderState::Done));
    EXPECT_EQ(refreshInterval, 3e-06);
    // Column ends of pass 1, its refresh, pass 2 and pass 3, and the finish's refresh.
    EXPECT_EQ(screen.pumps, 2 + 1 + 3 + 5 + 1);
    EXPECT_EQ(nameCounter, 1);
    EXPECT_EQ(screen.lastPicture, Expected());
    EXPECT_FALSE(control.PassesRunning());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A Deep Zoom view is prepared while events run; a stop then ends the drawing at once and
// nothing is painted.
TEST_F(DrawingControlTest, AStopDuringDeepZoomsPreparationEndsTheDrawing) {
    control.SetDeepZoom(true);
    // Inside the set: the reference runs all million iterations, far longer than one pump.
    fields.texts.realPart = "-1";
    fields.texts.magnitude = "1e30";
    fields.texts.iterations = "1000000";
    screen.atPump[1] = [this] { control.Start1Click(); };
    control.Start1Click();
    EXPECT_EQ(States(), (std::vector<std::string>{"On Course", "Done", "Stopped"}));
    EXPECT_EQ(record.State, std::uint8_t(RenderState::Stopped));
    EXPECT_EQ(screen.pumps, 2); // the stop's own refresh; no pass ran
    EXPECT_FALSE(control.PassesRunning());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The colour table of a long count is built while events run; a start asked for meanwhile runs
// after this drawing, never inside it.
TEST_F(DrawingControlTest, ALongCountsColourTableIsBuiltWhileEventsRun) {
    control.SetDeepZoom(true);
    // Far outside the set: every pixel and the reference escape at once.
    fields.texts.realPart = "2";
    fields.texts.imagPart = "2";
    fields.texts.magnitude = "1e20";
    fields.texts.iterations = "20000000";
    std::vector<std::string> logAtFirstPump;
    screen.atPump[1] = [this, &logAtFirstPump] {
        logAtFirstPump = screen.log;
        control.Start1Click();
    };
    control.Start1Click();
    EXPECT_TRUE(logAtFirstPump.empty()) << "nothing of the start is shown before its table";
    EXPECT_EQ(States(), (std::vector<std::string>{"On Course", "Done", "On Course", "Done"}));
    EXPECT_EQ(screen.startDepths, (std::vector<int>{0, 0}));
    EXPECT_EQ(record.Iteractions.Str(), "20000000");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DrawingControlTest, ABadFieldShowsNothing) {
    fields.texts.bailout = "4x";
    control.Start1Click();
    EXPECT_TRUE(screen.log.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Error in Bailout field.\nDigit number 2"));
    EXPECT_EQ(nameCounter, 0);
}

// Whatever frame a Start is handled in, a drawing begins only with no pump on the stack, and a
// picture that finished is never labelled "Stopped".
TEST_F(DrawingControlTest, AStartNeverRunsInsideAnotherDrawingsFrame) {
    struct Case {
        const char* name;
        bool pausedWhileIdle;                // Pause first: the first Start is a stop
        std::map<int, std::string> commands; // pump number -> "start" or "pause"
        std::vector<std::string> states;
        int drawings;
    };
    const Case cases[] = {
        {"stop at a column end", false, {{2, "start"}}, {"On Course", "Done", "Stopped"}, 1},
        // The second Start is handled in the first one's refresh (pump 3).
        {"stop, then a start queued behind it",
         false,
         {{2, "start"}, {3, "start"}},
         {"On Course", "Done", "Stopped", "On Course", "Done"},
         2},
        // Pause while idle; the Start that stops is handled at once, the queued one in its
        // refresh (pump 1).
        {"start queued behind the stop of a paused code",
         true,
         {{1, "start"}},
         {"Paused", "Done", "Stopped", "On Course", "Done"},
         1},
        // Pump 12 is the finish's refresh of a 20 x 20 drawing in Normal.
        {"start during the finish",
         false,
         {{12, "start"}},
         {"On Course", "Done", "On Course", "Done"},
         2},
        {"pause and stop in the stop's refresh",
         false,
         {{2, "start"}, {3, "pause"}},
         {"On Course", "Done", "Paused", "Stopped"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScreen script;
        DrawingControl drawing({record, nameCounter, refreshInterval}, fields, script, dialogs,
                               engine);
        drawing.SetClock([] { return 0.0; });
        fields.log = &script.log;
        nameCounter = 0;
        record.State = std::uint8_t(RenderState::None);
        for (const auto& [pump, command] : c.commands)
            script.atPump[pump] = [&drawing, command] {
                if (command == "start")
                    drawing.Start1Click();
                else
                    drawing.Pause1Click();
            };
        if (c.pausedWhileIdle)
            drawing.Pause1Click();
        drawing.Start1Click();

        std::vector<std::string> states;
        for (const std::string& line : script.log)
            if (line.starts_with("state "))
                states.push_back(line.substr(6));
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(nameCounter, c.drawings);
        EXPECT_EQ(script.startDepths, std::vector<int>(c.drawings, 0));
        EXPECT_FALSE(drawing.PassesRunning());
        EXPECT_TRUE(script.atPump.empty()); // every scripted command ran
    }
}

// A stop made for another command (an open) leaves a Start handled during it to the event loop:
// it runs after that command, never inside it.
TEST_F(DrawingControlTest, StartDuringAnotherCommandsStopRunsAfterThatCommand) {
    screen.atPump[2] = [&] {
        EXPECT_TRUE(control.StopIfRunning());
        EXPECT_EQ(nameCounter, 1);          // the start handled in the stop's refresh has not run
        EXPECT_TRUE(screen.posted.empty()); // passes on the stack: they run it when they return
    };
    screen.atPump[3] = [&] { control.Start1Click(); };
    control.Start1Click();
    EXPECT_EQ(nameCounter, 2);
    EXPECT_EQ(screen.startDepths, (std::vector<int>{0, 0}));

    // With no drawing on the stack the start waits for the event loop.
    control.Pause1Click();
    screen.atPump[screen.pumps + 1] = [&] { control.Start1Click(); };
    EXPECT_TRUE(control.StopIfRunning());
    EXPECT_EQ(record.State, std::uint8_t(RenderState::Stopped));
    EXPECT_EQ(nameCounter, 2);
    ASSERT_EQ(screen.posted.size(), 1u);
    screen.posted[0]();
    EXPECT_EQ(nameCounter, 3);
    EXPECT_EQ(record.State, std::uint8_t(RenderState::Done));
    EXPECT_EQ(screen.startDepths, (std::vector<int>{0, 0, 0}));
}

} // namespace

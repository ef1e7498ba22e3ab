#pragma once
// A fresh set of the program's windows, shown as after start-up, with scripted dialogs and a
// scripted clock that advances a fixed step at every reading.

#include "ScriptedDialogs.h"
#include "WindowControls.h"

#include "shell/AppWindows.h"
#include "shell/Unit1.h"
#include "shell/commands/DrawingControl.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/spin_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

// Failure messages show texts as text rather than as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        windows = CreateAppWindows(dialogs);
        form = windows->MainForm.get();
        params = windows->RUParameters.get();
        toolbox = windows->Toolbox.get();
        form->SetEndProgram([] {});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->Drawing().SetClock([this] { return clockNow += clockStep; });
    }

    // Sets the Parameters window's fields for a small, quick drawing.
    void smallView(const QString& width = QStringLiteral("64"),
                   const QString& height = QStringLiteral("48")) {
        edWidth(params)->setText(width);
        edHeight(params)->setText(height);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<AppWindows> windows;
    TMainForm* form = nullptr;
    TRUParameters* params = nullptr;
    TToolbox* toolbox = nullptr;
    double clockNow = 0.0;
    double clockStep = 0.0; // days per clock reading; 0 keeps timed refreshes from firing
};

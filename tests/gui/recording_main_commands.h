/*
 * Stands in for the main window: each MainCommands override appends its own name to calls, and
 * SetViewChecked stores its arguments in viewChecks. A tool window is built with it, and the test
 * compares what was recorded. A call does nothing else, and both vectors grow in call order.
 */
#pragma once
// A stand-in for the main window that records which of its commands the tool windows ran.

#include "toolwindows/main_commands.h"

#include <string>
#include <utility>
#include <vector>

class RecordingMainCommands : public MainCommands {
public:
    void Start1Click() override { calls.emplace_back("Start1Click"); }
    void Pause1Click() override { calls.emplace_back("Pause1Click"); }
    void SaveImage1Click() override { calls.emplace_back("SaveImage1Click"); }
    void Open1Click() override { calls.emplace_back("Open1Click"); }
    void Save1Click() override { calls.emplace_back("Save1Click"); }
    void ZoomIn1Click() override { calls.emplace_back("ZoomIn1Click"); }
    void ZoomOut1Click() override { calls.emplace_back("ZoomOut1Click"); }
    void ZoomWindow1Click() override { calls.emplace_back("ZoomWindow1Click"); }
    void DefaultValues1Click() override { calls.emplace_back("DefaultValues1Click"); }
    void Restoreoldvalues1Click() override { calls.emplace_back("Restoreoldvalues1Click"); }
    void SetViewChecked(ToolWindow window, bool checked) override {
        viewChecks.emplace_back(window, checked);
    }

    // Holds one entry per call, with repeats kept, so a test can check both the order and the
    // number of calls.
    std::vector<std::string> calls;
    std::vector<std::pair<ToolWindow, bool>> viewChecks;
};

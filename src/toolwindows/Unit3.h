#pragma once
// The Toolbox: a floating tool window offering eight of the main window's commands as picture
// buttons with hints.

#include "toolwindows/ToolWindowFrame.h"

class QPushButton;

class TToolbox : public TToolWindow {
    Q_OBJECT
public:
    // Builds the Toolbox at its designed place and shows it; the buttons run the given commands.
    explicit TToolbox(MainCommands& commands);

    // Each runs the main window's command of its button.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();

private:
    // The screen the drawing commands report to sets the captions of the first two buttons.
    friend class MainFormScreen;

    // Start or stop; its caption and the others' state are changed by the drawing commands.
    QPushButton* BitBtn1;
    QPushButton* BitBtn2; // pause or continue, disabled until a drawing starts
    QPushButton* BitBtn3; // zoom in
    QPushButton* BitBtn4; // save image
    QPushButton* BitBtn5; // open file
    QPushButton* BitBtn6; // save file
    QPushButton* BitBtn7; // zoom out
    QPushButton* BitBtn8; // zoom window

    MainCommands& m_commands;
};

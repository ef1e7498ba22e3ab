#pragma once
// The Colours window as the commands see it, wired to the command hub.

#include "shell/commands/ColoursView.h"

class CommandHub;
class QWidget;
class TColoursWindow;

class ColoursWindowView final : public ColoursView {
public:
    // Builds the hidden Colours window above `owner`; its changes and buttons go to `hub`.
    ColoursWindowView(QWidget& owner, CommandHub& hub);

    void ShowWindow() override;
    void ShowColouring(const zentrova::Colouring& colouring) override;
    void ShowShadingPending(bool pending) override;

private:
    TColoursWindow* m_window; // owned by `owner`, as a child window
};

#pragma once
// What the commands see of the Colours window: it shows itself, and shows a colouring.

#include "colors/gradient.h"

class ColoursView {
public:
    virtual ~ColoursView() = default;
    // Shows the window in front.
    virtual void ShowWindow() = 0;
    // Shows `colouring` in the window's controls.
    virtual void ShowColouring(const zentrova::Colouring& colouring) = 0;
    // Says whether the shading that is on waits for the next drawing (the picture on the screen
    // was drawn without the slopes it needs).
    virtual void ShowShadingPending(bool pending) = 0;
};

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
};

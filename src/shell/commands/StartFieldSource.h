#pragma once
// Where a start takes its parameter texts from (the Parameters window), and what it changes
// there and in the tool windows.

#include "render/start_checks.h"

class StartFieldSource {
public:
    virtual ~StartFieldSource() = default;

    // The texts of the eleven fields a start reads.
    virtual zentrova::StartFields ReadStartFields() const = 0;
    // Writes the checked Iterations, Width, Height and Bailout texts back into their fields; a
    // field whose text is unchanged is left alone.
    virtual void WriteClamps(const zentrova::StartFields& fields) = 0;
    // A drawing starts with these texts: the Info page shows them and Restore is enabled.
    virtual void ShowStarted(const zentrova::StartFields& fields) = 0;
    // With Auto Hide checked, the tool windows hide while a drawing runs and come back (in
    // front) when it ends; otherwise both do nothing.
    virtual void HideForDrawing() = 0;
    virtual void ShowAfterDrawing() = 0;
};

#pragma once
// A drawing host for programs without a window: no clock, no refresh, no events, never stopped.

#include "render/passes.h"

namespace zentrova {

// Runs a drawing straight through: the clock stays at 0, so no timed refresh ever fires.
class NullDrawingHost final : public DrawingHost {
public:
    double Clock() override { return 0.0; }
    void Refresh(std::int16_t) override {}
    void PumpEvents() override {}
    bool Stopped() override { return false; }
    void Finish() override {}
};

} // namespace zentrova

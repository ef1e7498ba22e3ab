#pragma once
// Fractal > Julia Set: the Julia set of the centre of the view on the screen, drawn in the same
// frame, zoom tools and passes as the Mandelbrot set, with its seed shown in the status bar.

#include "files/julia_keys.h"
#include "files/location.h"
#include "shell/commands/CommandViews.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class DrawingControl;

class JuliaControl {
public:
    // The centre and magnitude texts a Julia set is first drawn with: the whole set.
    static constexpr const char* kJuliaCentre = "0";
    static constexpr const char* kJuliaMagnitude = "0.3125";

    JuliaControl(const CommandViews& views, DrawingControl& drawing);

    // Switches Julia sets on (the seed: the centre of the view on the screen; the whole set is
    // drawn) or off (the Mandelbrot view the seed came from is drawn again).
    void JuliaSet1Click();
    bool On() const;
    // A view shown again (Back, Forward) sets the switch, the seed and the status bar's note as
    // it was drawn with (none: the Mandelbrot set), without drawing.
    void Restore(std::optional<zentrova::JuliaSeed> seed);

    // The check mark of Fractal > Julia Set follows the switch.
    void SetCheckDisplay(std::function<void(bool)> show) { m_showChecked = std::move(show); }

    // A view copied or saved as a location carries the seed; one pasted or opened sets it (none
    // for a Mandelbrot view). "" when taken, otherwise why the seed cannot be read.
    void AddSeed(zentrova::Location& location) const;
    std::string TakeSeed(const zentrova::Location& location);

    // The seed as the status bar shows it: "Julia -0.75, 0.1".
    static QString SeedNote(const zentrova::JuliaSeed& seed);

private:
    void Apply(std::optional<zentrova::JuliaSeed> seed);
    void Draw(const std::string& re, const std::string& im, const std::string& magnitude);

    MainDocument m_doc;
    ParametersView& m_params;
    PictureView& m_picture;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    std::function<void(bool)> m_showChecked;
    std::string m_mandelbrotMagnitude; // the magnitude of the view the seed came from
};

#pragma once
// TColoursWindow: the Colours window (Options > Colours...), a tool window above the main window
// that edits the colouring of smooth colours: a built-in gradient, the colour stops, density,
// offset, interior colour, boundary shading and relief lighting, palette files and colour
// cycling. Every change is handed on at once.

#include "colors/gradient.h"

#include <QWidget>

#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTimer;

namespace zentrova::toolwindows {
class GradientBar;
}

class TColoursWindow : public QWidget {
public:
    // What the window asks of the program.
    struct Actions {
        // The colouring has changed (by any control, or by the cycling's timer).
        std::function<void(const zentrova::Colouring&)> changed;
        // Asks for a colour (0x00BBGGRR) starting from `initial`; none when cancelled.
        std::function<std::optional<std::uint32_t>(std::uint32_t initial, const QString& title)>
            chooseColour;
        // Load... and Save...: the program asks for the file and, after a load, calls
        // SetColouring.
        std::function<void()> load;
        std::function<void()> save;
    };

    // A hidden window above `owner` (the main window).
    TColoursWindow(Actions actions, QWidget* owner);
    ~TColoursWindow() override;

    // Shows `colouring` in the controls without handing it on; the first stop is selected.
    void SetColouring(const zentrova::Colouring& colouring);
    const zentrova::Colouring& Value() const { return m_colouring; }
    // The stop the stop commands act on (-1: none).
    int SelectedStop() const { return m_selected; }

    // The stop commands, as their buttons run them.
    void AddStopClick();
    void DeleteStopClick();
    void StopColourClick();
    void InteriorClick();
    // Chooses stop `index` (clamped to the stops).
    void SelectStop(int index);
    // Moves stop `index` to `position` (0..1); it keeps its place among stops of equal position
    // after those already there. The moved stop stays selected.
    void MoveStop(int index, double position);
    // Colour cycling on or off: the offset moves on by the cycling speed (turns a second).
    void SetCycling(bool on);
    bool Cycling() const;
    // Shows or hides the note that the shading shows from the next drawing.
    void ShowShadingPending(bool pending);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    // Writes the colouring into the controls (signals blocked).
    void showValues();
    // Hands the colouring on.
    void changed();
    void cyclingTick();

    Actions m_actions;
    zentrova::Colouring m_colouring;
    int m_selected = -1;
    bool m_showing = false; // controls being written: their signals change nothing

    QComboBox* cbGradients = nullptr;
    zentrova::toolwindows::GradientBar* GradientBar1 = nullptr;
    QDoubleSpinBox* edStopPosition = nullptr;
    QPushButton* btnAddStop = nullptr;
    QPushButton* btnDeleteStop = nullptr;
    QPushButton* btnStopColour = nullptr;
    QDoubleSpinBox* edDensity = nullptr;
    QComboBox* cbDensityMode = nullptr;
    QDoubleSpinBox* edOffset = nullptr;
    QPushButton* btnInterior = nullptr;
    QPushButton* btnLoad = nullptr;
    QPushButton* btnSave = nullptr;
    QCheckBox* cbBoundaryShading = nullptr;
    QDoubleSpinBox* edShadingStrength = nullptr;
    QCheckBox* cbRelief = nullptr;
    QDoubleSpinBox* edLightAngle = nullptr;
    QLabel* lbShadingPending = nullptr;
    QCheckBox* cbCycling = nullptr;
    QDoubleSpinBox* edCycleSpeed = nullptr;
    QTimer* m_cycleTimer = nullptr;
    QElapsedTimer m_cycleClock;
    double m_cycleStartOffset = 0.0;
};

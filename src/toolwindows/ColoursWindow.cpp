/*
 * A tool window that edits a Colouring: gradient stops, density, offset, interior colour, distance
 * shading and relief, plus colour cycling. It works on its own copy in m_colouring. An edit
 * changes that copy, usually calls showValues to write the copy back into the controls, then calls
 * changed() to hand it to the Actions callback. While showValues writes, m_showing is set, so the
 * change signals its writes raise are not taken as new edits. Cycling runs a timer that moves the
 * offset on from m_cycleStartOffset by the time since m_cycleClock last restarted.
 */
#include "toolwindows/ColoursWindow.h"

#include "colors/builtin_gradients.h"
#include "colors/colour_cycling.h"
#include "colors/recolour.h"
#include "toolwindows/gradient_bar.h"
#include "toolwindows/group_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace zentrova;
using zentrova::toolwindows::GradientBar;

namespace {

// Time between two frames of colour cycling.
constexpr int kCycleMilliseconds = 40;

// The length is passed because a string_view need not end in a null.
QString Latin(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A button face that shows a colour 0x00BBGGRR.
void ShowSwatch(QPushButton* button, std::uint32_t colour) {
    // Red is the low byte and blue the third, so 0x00FF0000 shows as pure blue.
    const QColor c(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                   static_cast<int>((colour >> 16) & 0xFF));
    // The caption turns white on colours whose lightness is below 128 of 255, so it stays
    // readable.
    button->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                              .arg(c.name(), c.lightness() < 128 ? QStringLiteral("white")
                                                                 : QStringLiteral("black")));
}

QPushButton* Button(QWidget* owner, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QLatin1String(name));
    return button;
}

QDoubleSpinBox* Spin(QWidget* owner, const char* name, double min, double max, int decimals,
                     double step) {
    auto* spin = new QDoubleSpinBox(owner);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, max);
    spin->setDecimals(decimals);
    spin->setSingleStep(step);
    // valueChanged fires only on Enter, on focus loss or on arrow steps, not at every keystroke.
    // Typing 0.25 does not first move a stop to 0.2.
    spin->setKeyboardTracking(false);
    return spin;
}

} // namespace

TColoursWindow::TColoursWindow(Actions actions, QWidget* owner)
    : QWidget(owner, Qt::Tool), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("ColoursWindow"));
    setWindowTitle(QStringLiteral("Colours"));
    createControls();
    // Made after createControls; the timer starts only through SetCycling.
    m_cycleTimer = new QTimer(this);
    m_cycleTimer->setObjectName(QStringLiteral("CycleTimer"));
    m_cycleTimer->setInterval(kCycleMilliseconds);
    connect(m_cycleTimer, &QTimer::timeout, this, [this] { cyclingTick(); });
    // Comes last because showValues writes into every control. It does not call changed(), so the
    // starting colouring is not reported.
    SetColouring(DefaultColouring());
}

TColoursWindow::~TColoursWindow() = default;

void TColoursWindow::createControls() {
    auto* grid = new QGridLayout(this);
    int row = 0;

    cbGradients = new QComboBox(this);
    cbGradients->setObjectName(QStringLiteral("cbGradients"));
    for (std::string_view name : BuiltinGradientNames())
        cbGradients->addItem(Latin(name));
    grid->addWidget(new QLabel(QStringLiteral("Gradient:"), this), row, 0);
    grid->addWidget(cbGradients, row++, 1, 1, 3);
    // activated fires only on a user's choice, not on the setCurrentIndex in showValues, so no
    // m_showing check is needed. An unknown name changes nothing; a new gradient selects its first
    // stop.
    connect(cbGradients, &QComboBox::activated, this, [this](int index) {
        const auto gradient = BuiltinGradient(cbGradients->itemText(index).toStdString());
        if (!gradient)
            return;
        m_colouring.gradient = *gradient;
        m_selected = 0;
        showValues();
        changed();
    });

    GradientBar1 = new GradientBar(this);
    GradientBar1->setObjectName(QStringLiteral("GradientBar1"));
    grid->addWidget(GradientBar1, row++, 0, 1, 4);
    GradientBar1->SetOnSelect([this](int index) { SelectStop(index); });
    GradientBar1->SetOnMove([this](int index, double position) { MoveStop(index, position); });
    GradientBar1->SetOnAdd([this](double position) {
        // The new stop takes the gradient's present colour at that spot. The lookup gets at most
        // 0.999999, while the stop keeps the position as given.
        const std::uint32_t colour =
            GradientColourAt(m_colouring.gradient, std::min(position, 0.999999));
        ColourStop stop{position, colour};
        auto& stops = m_colouring.gradient.stops;
        if (stops.size() >= kMaxColourStops)
            return;
        // upper_bound puts the new stop after any stops already at that position, which keeps the
        // list sorted. Example: stops 0, 0.5, 0.5 and a new one at 0.5 give index 3, which becomes
        // the selection.
        const auto at =
            std::upper_bound(stops.begin(), stops.end(), position,
                             [](double p, const ColourStop& s) { return p < s.position; });
        m_selected = static_cast<int>(at - stops.begin());
        stops.insert(at, stop);
        showValues();
        changed();
    });

    edStopPosition = Spin(this, "edStopPosition", 0.0, 1.0, 4, 0.01);
    btnAddStop = Button(this, "btnAddStop", QStringLiteral("Add"));
    btnDeleteStop = Button(this, "btnDeleteStop", QStringLiteral("Delete"));
    btnStopColour = Button(this, "btnStopColour", QStringLiteral("Colour..."));
    auto* stopRow = new QHBoxLayout;
    stopRow->addWidget(new QLabel(QStringLiteral("Stop at:"), this));
    stopRow->addWidget(edStopPosition);
    stopRow->addWidget(btnStopColour);
    stopRow->addWidget(btnAddStop);
    stopRow->addWidget(btnDeleteStop);
    grid->addLayout(stopRow, row++, 0, 1, 4);
    connect(edStopPosition, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        // Skips showValues' own writes, and edits made while no stop is chosen.
        if (!m_showing && m_selected >= 0)
            MoveStop(m_selected, value);
    });
    connect(btnAddStop, &QPushButton::clicked, this, [this] { AddStopClick(); });
    connect(btnDeleteStop, &QPushButton::clicked, this, [this] { DeleteStopClick(); });
    connect(btnStopColour, &QPushButton::clicked, this, [this] { StopColourClick(); });

    edDensity = Spin(this, "edDensity", kMinDensity, kMaxDensity, 2, 1.0);
    cbDensityMode = new QComboBox(this);
    cbDensityMode->setObjectName(QStringLiteral("cbDensityMode"));
    cbDensityMode->addItems({QStringLiteral("Linear"), QStringLiteral("Logarithmic")});
    grid->addWidget(new QLabel(QStringLiteral("Iterations per turn:"), this), row, 0);
    grid->addWidget(edDensity, row, 1);
    grid->addWidget(cbDensityMode, row++, 2, 1, 2);
    connect(edDensity, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (m_showing)
            return;
        m_colouring.density = value;
        changed();
    });
    connect(cbDensityMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_showing)
            return;
        // Index 1 is the second item added, Logarithmic; anything else is Linear.
        m_colouring.mode = index == 1 ? DensityMode::Logarithmic : DensityMode::Linear;
        changed();
    });

    edOffset = Spin(this, "edOffset", 0.0, 1.0, 4, 0.01);
    // Stepping up past 1 goes round to 0.
    edOffset->setWrapping(true);
    btnInterior = Button(this, "btnInterior", QStringLiteral("Interior..."));
    grid->addWidget(new QLabel(QStringLiteral("Offset:"), this), row, 0);
    grid->addWidget(edOffset, row, 1);
    grid->addWidget(btnInterior, row++, 2, 1, 2);
    connect(edOffset, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (m_showing)
            return;
        // The offset stays in [0,1): a typed 1.0 is stored as 0. The cycle clock restarts from
        // here, so a running cycle goes on from the value entered.
        m_colouring.offset = value < 1.0 ? value : 0.0;
        m_cycleStartOffset = m_colouring.offset;
        m_cycleClock.restart();
        changed();
    });
    connect(btnInterior, &QPushButton::clicked, this, [this] { InteriorClick(); });

    cbCycling = new QCheckBox(QStringLiteral("Cycle colours"), this);
    cbCycling->setObjectName(QStringLiteral("cbCycling"));
    edCycleSpeed = Spin(this, "edCycleSpeed", -10.0, 10.0, 2, 0.05);
    edCycleSpeed->setValue(0.2);
    edCycleSpeed->setSuffix(QStringLiteral(" turns/s"));
    grid->addWidget(cbCycling, row, 0);
    grid->addWidget(edCycleSpeed, row++, 1);
    connect(cbCycling, &QCheckBox::toggled, this, [this](bool on) { SetCycling(on); });
    // Rebasing makes the new speed count from now, from the present offset, rather than over all
    // the time since the clock last restarted.
    connect(edCycleSpeed, &QDoubleSpinBox::valueChanged, this, [this](double) {
        m_cycleStartOffset = m_colouring.offset;
        m_cycleClock.restart();
    });

    // Boundary shading and relief lighting: factors on the gradient's colours from each pixel's
    // distance to the set and its normal, which a drawing keeps while either is on.
    auto* shading = new TGroupBox(QStringLiteral("Distance shading"), this);
    shading->setObjectName(QStringLiteral("gbDistanceShading"));
    auto* shadingGrid = new QGridLayout(shading);
    cbBoundaryShading = new QCheckBox(QStringLiteral("Boundary shading"), shading);
    cbBoundaryShading->setObjectName(QStringLiteral("cbBoundaryShading"));
    edShadingStrength =
        Spin(shading, "edShadingStrength", kMinShadingStrength, kMaxShadingStrength, 2, 0.25);
    edShadingStrength->setSuffix(QStringLiteral(" px"));
    edShadingStrength->setToolTip(
        QStringLiteral("How far from the set the shading reaches, in pixels"));
    cbRelief = new QCheckBox(QStringLiteral("Relief lighting"), shading);
    cbRelief->setObjectName(QStringLiteral("cbRelief"));
    edLightAngle = Spin(shading, "edLightAngle", 0.0, 360.0, 1, 15.0);
    edLightAngle->setWrapping(true);
    edLightAngle->setSuffix(QStringLiteral("\u00B0"));
    edLightAngle->setToolTip(
        QStringLiteral("Where the light comes from, counterclockwise from the right"));
    shadingGrid->addWidget(cbBoundaryShading, 0, 0);
    shadingGrid->addWidget(new QLabel(QStringLiteral("Strength:"), shading), 0, 1);
    shadingGrid->addWidget(edShadingStrength, 0, 2);
    shadingGrid->addWidget(cbRelief, 1, 0);
    shadingGrid->addWidget(new QLabel(QStringLiteral("Light from:"), shading), 1, 1);
    shadingGrid->addWidget(edLightAngle, 1, 2);
    // The picture on the screen was drawn without the slopes a shading needs.
    lbShadingPending =
        new QLabel(QStringLiteral("Shows from the next drawing (Fractal > Start)."), shading);
    lbShadingPending->setObjectName(QStringLiteral("lbShadingPending"));
    lbShadingPending->hide();
    shadingGrid->addWidget(lbShadingPending, 2, 0, 1, 3);
    grid->addWidget(shading, row++, 0, 1, 4);
    // Takes a function that changes the shading fields. It also calls showValues, so the strength
    // and angle boxes are enabled only while their check box is on.
    const auto shadingChanged = [this](auto change) {
        if (m_showing)
            return;
        change(m_colouring.shading);
        showValues();
        changed();
    };
    connect(cbBoundaryShading, &QCheckBox::toggled, this,
            [shadingChanged](bool on) { shadingChanged([on](Shading& s) { s.boundary = on; }); });
    connect(edShadingStrength, &QDoubleSpinBox::valueChanged, this, [shadingChanged](double value) {
        shadingChanged([value](Shading& s) { s.strength = value; });
    });
    connect(cbRelief, &QCheckBox::toggled, this,
            [shadingChanged](bool on) { shadingChanged([on](Shading& s) { s.relief = on; }); });
    connect(edLightAngle, &QDoubleSpinBox::valueChanged, this, [shadingChanged](double value) {
        // The angle stays in [0,360): a full 360 is stored as 0.
        shadingChanged([value](Shading& s) { s.lightAngle = value < 360.0 ? value : 0.0; });
    });

    btnLoad = Button(this, "btnLoad", QStringLiteral("Load..."));
    btnSave = Button(this, "btnSave", QStringLiteral("Save..."));
    grid->addWidget(btnLoad, row, 2);
    grid->addWidget(btnSave, row++, 3);
    // Load and save are optional callbacks; an empty one makes its button do nothing.
    connect(btnLoad, &QPushButton::clicked, this, [this] {
        if (m_actions.load)
            m_actions.load();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (m_actions.save)
            m_actions.save();
    });
}

void TColoursWindow::SetColouring(const Colouring& colouring) {
    m_colouring = colouring;
    // Sorting keeps the insertions and the neighbour lookup in AddStopClick correct. The first
    // stop is selected, or none when there are no stops.
    m_colouring.gradient = SortedGradient(colouring.gradient);
    m_selected = m_colouring.gradient.stops.empty() ? -1 : 0;
    m_cycleStartOffset = m_colouring.offset;
    m_cycleClock.restart();
    showValues();
}

void TColoursWindow::showValues() {
    m_showing = true;
    const auto& stops = m_colouring.gradient.stops;
    // The selection is pulled back after a delete. Removing the last of three stops moves it from
    // 2 to 1; with no stops it becomes -1.
    if (m_selected >= static_cast<int>(stops.size()))
        m_selected = static_cast<int>(stops.size()) - 1;
    GradientBar1->SetGradient(m_colouring.gradient, m_selected);
    const bool chosen = m_selected >= 0;
    edStopPosition->setEnabled(chosen);
    btnStopColour->setEnabled(chosen);
    // A stop can be deleted only when another remains, so this window never empties a gradient.
    btnDeleteStop->setEnabled(chosen && stops.size() > 1);
    btnAddStop->setEnabled(stops.size() < kMaxColourStops);
    if (chosen) {
        const ColourStop& stop = stops[static_cast<std::size_t>(m_selected)];
        edStopPosition->setValue(stop.position);
        ShowSwatch(btnStopColour, stop.colour);
    }
    edDensity->setValue(m_colouring.density);
    cbDensityMode->setCurrentIndex(m_colouring.mode == DensityMode::Logarithmic ? 1 : 0);
    edOffset->setValue(m_colouring.offset);
    ShowSwatch(btnInterior, m_colouring.interior);
    const Shading& shading = m_colouring.shading;
    cbBoundaryShading->setChecked(shading.boundary);
    edShadingStrength->setValue(shading.strength);
    edShadingStrength->setEnabled(shading.boundary);
    cbRelief->setChecked(shading.relief);
    edLightAngle->setValue(shading.lightAngle);
    edLightAngle->setEnabled(shading.relief);
    // The list names the built-in gradient the stops are, if any.
    int named = -1;
    // The last built-in that equals the stops wins. -1 leaves the list blank for a gradient that
    // matches no built-in.
    for (int i = 0; i < cbGradients->count(); ++i)
        if (BuiltinGradient(cbGradients->itemText(i).toStdString()) == m_colouring.gradient)
            named = i;
    cbGradients->setCurrentIndex(named);
    m_showing = false;
}

void TColoursWindow::changed() {
    if (m_actions.changed)
        m_actions.changed(m_colouring);
}

void TColoursWindow::SelectStop(int index) {
    const int n = static_cast<int>(m_colouring.gradient.stops.size());
    // Out-of-range indexes are clamped: 7 with three stops selects 2.
    m_selected = n == 0 ? -1 : std::clamp(index, 0, n - 1);
    showValues();
}

void TColoursWindow::MoveStop(int index, double position) {
    auto& stops = m_colouring.gradient.stops;
    // Indexes out of range and positions that are NaN or infinite are ignored.
    if (index < 0 || index >= static_cast<int>(stops.size()) || !std::isfinite(position))
        return;
    ColourStop stop = stops[static_cast<std::size_t>(index)];
    stop.position = std::clamp(position, 0.0, 1.0);
    // The stop is taken out and put back in order, and the selection follows it. Example: stops
    // 0.1, 0.4, 0.8 with index 0 moved to 0.6 leave 0.4, 0.8, take the stop in at 1, and select 1.
    stops.erase(stops.begin() + index);
    const auto at = std::upper_bound(stops.begin(), stops.end(), stop.position,
                                     [](double p, const ColourStop& s) { return p < s.position; });
    m_selected = static_cast<int>(at - stops.begin());
    stops.insert(at, stop);
    showValues();
    changed();
}

void TColoursWindow::AddStopClick() {
    auto& stops = m_colouring.gradient.stops;
    if (stops.size() >= kMaxColourStops)
        return;
    // Halfway between the chosen stop and the next (one turn on after the last).
    double position = 0.5;
    // Example: with stops 0.2 and 0.8 and index 1 chosen, to is 1.2, so the midpoint 1.0 wraps to
    // 0.0. With nothing chosen the stop goes at 0.5.
    if (m_selected >= 0) {
        const double from = stops[static_cast<std::size_t>(m_selected)].position;
        const double to = m_selected + 1 < static_cast<int>(stops.size())
                              ? stops[static_cast<std::size_t>(m_selected) + 1].position
                              : stops.front().position + 1.0;
        position = (from + to) / 2.0;
        if (position >= 1.0)
            position -= 1.0;
    }
    const std::uint32_t colour =
        GradientColourAt(m_colouring.gradient, std::min(position, 0.999999));
    const auto at = std::upper_bound(stops.begin(), stops.end(), position,
                                     [](double p, const ColourStop& s) { return p < s.position; });
    m_selected = static_cast<int>(at - stops.begin());
    stops.insert(at, ColourStop{position, colour});
    showValues();
    changed();
}

void TColoursWindow::DeleteStopClick() {
    auto& stops = m_colouring.gradient.stops;
    if (m_selected < 0 || stops.size() <= 1)
        return;
    // The index is left as it is; showValues pulls it back if it was the last stop.
    stops.erase(stops.begin() + m_selected);
    showValues();
    changed();
}

void TColoursWindow::StopColourClick() {
    if (m_selected < 0 || !m_actions.chooseColour)
        return;
    auto& stop = m_colouring.gradient.stops[static_cast<std::size_t>(m_selected)];
    const auto colour = m_actions.chooseColour(stop.colour, QStringLiteral("Stop Colour"));
    // An empty result means the choice was cancelled, and nothing changes.
    if (!colour)
        return;
    stop.colour = *colour;
    showValues();
    changed();
}

void TColoursWindow::InteriorClick() {
    if (!m_actions.chooseColour)
        return;
    const auto colour =
        m_actions.chooseColour(m_colouring.interior, QStringLiteral("Interior Colour"));
    if (!colour)
        return;
    m_colouring.interior = *colour;
    showValues();
    changed();
}

void TColoursWindow::SetCycling(bool on) {
    if (cbCycling->isChecked() != on) {
        cbCycling->setChecked(on); // runs this again through its signal
        return;
    }
    if (on) {
        // Each start measures from the offset as it is now.
        m_cycleStartOffset = m_colouring.offset;
        m_cycleClock.restart();
        m_cycleTimer->start();
    } else {
        m_cycleTimer->stop();
    }
}

bool TColoursWindow::Cycling() const {
    // Whether cycling runs is read from the timer, not from the check box.
    return m_cycleTimer->isActive();
}

void TColoursWindow::cyclingTick() {
    // Seconds since the clock last restarted, from SetCycling or from an offset or speed change.
    const double seconds = static_cast<double>(m_cycleClock.nsecsElapsed()) * 1e-9;
    m_colouring.offset = CyclingOffset(m_cycleStartOffset, edCycleSpeed->value(), seconds);
    // Without the flag the offset handler would take the tick for an edit and restart the clock on
    // every frame.
    m_showing = true;
    edOffset->setValue(m_colouring.offset);
    m_showing = false;
    changed();
}

void TColoursWindow::hideEvent(QHideEvent* event) {
    // Cycling animates the picture only while its window is open.
    SetCycling(false);
    QWidget::hideEvent(event);
}

void TColoursWindow::ShowShadingPending(bool pending) {
    lbShadingPending->setVisible(pending);
}

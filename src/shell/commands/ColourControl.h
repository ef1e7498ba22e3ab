#pragma once
// Smooth colours on the screen: the switches Smooth Colours and Automatic Iterations, the
// colouring, and the continuous counts of the picture on the screen. A drawing with smooth
// colours paints its counts into this object's count plane; the screen shows them through the
// gradient, and a new colouring recolours them at once without computing a point again.

#include "colors/gradient.h"
#include "render/count_plane.h"
#include "render/picture.h"
#include "render/recolour_picture.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class Dialogs;
class DrawingScreen;
class PictureView;

class ColourControl {
public:
    ColourControl(PictureView& screen, Dialogs& dialogs);

    // Options > Smooth Colours: the starts that follow keep continuous counts and are coloured
    // by the gradient. Off: every pixel as the colour scheme paints it.
    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool on) { m_smooth = on; }
    // Options > Automatic Iterations: the starts that follow choose their iteration limit.
    bool AutoIterations() const { return m_autoIterations; }
    void SetAutoIterations(bool on) { m_autoIterations = on; }

    const zentrova::Colouring& Current() const { return m_colouring; }
    // A new colouring for the drawings that follow; the picture on the screen, while it is the
    // one whose counts are kept here (also a drawing in progress), is recoloured at once.
    void SetColouring(const zentrova::Colouring& colouring);
    // Times the picture on the screen has been recoloured by a change of colouring.
    int Recolourings() const { return m_recolourings; }

    // Whether the drawings that follow keep slopes for the colouring's shading (boundary
    // shading or relief lighting on). A picture drawn without them shows no shading; one drawn
    // with them is shaded anew by every change of the shading, without a point computed.
    bool WantsSlopes() const { return m_colouring.shading.Any(); }
    // True while a shading is on but the counts kept here were drawn without slopes: the
    // shading shows from the next drawing. `listener` hears every change of it.
    bool ShadingPending() const;
    void SetShadingListener(std::function<void(bool)> listener);
    // A drawing with smooth colours of width x height begins: a fresh count plane for it, with
    // slopes when `slopes`.
    zentrova::CountPlane& BeginDrawing(int width, int height, bool slopes = false);
    // Shows the drawing's progress: the columns `painted` reports painted since the last
    // refresh are coloured from the counts, and the screen shows the coloured picture.
    void ShowDrawing(const zentrova::Picture& painted);
    // The coloured picture of the last drawing (what the screen shows of it).
    const zentrova::Picture& Shown() const { return m_shown; }
    const zentrova::CountPlane& Plane() const { return m_plane; }
    // True while the screen shows the picture whose counts are kept here.
    bool ScreenShowsCounts() const;
    // True when `image` is the picture of the counts kept here as this object showed it.
    bool ShowsCounts(const QImage& image) const;
    // A drawing with smooth colours begins with the counts `kept` already in place (a pan): they
    // are coloured and shown at once.
    zentrova::CountPlane& BeginDrawingFrom(zentrova::CountPlane kept);

    // The file commands of the Colours window. Load asks for a .map palette or a gradient file
    // and gives the colouring it holds over the current one (a file that cannot be read shows
    // the reason); Save writes the current colouring as a gradient file.
    std::optional<zentrova::Colouring> LoadPalette();
    void SavePalette();
    // Asks for a colour starting from `initial` (0x00BBGGRR).
    std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, const QString& title);

private:
    // Colours the whole plane into the shown picture and shows it.
    void ShowAll();
    // Colours the columns left <= x < right of the shown picture from the counts.
    void ColourColumns(int left, int right);
    void Remember();
    // Tells the shading listener whether the shading waits for the next drawing.
    void NotifyShading();

    PictureView& m_screen;
    Dialogs& m_dialogs;
    bool m_smooth = false;
    bool m_autoIterations = false;
    zentrova::Colouring m_colouring;
    zentrova::GradientTable m_table;
    zentrova::CountPlane m_plane;
    zentrova::Picture m_shown;
    qint64 m_shownKey = -1; // the cache key of the screen's image after this object showed it
    int m_recolourings = 0;
    std::function<void(bool)> m_onShadingPending;
};

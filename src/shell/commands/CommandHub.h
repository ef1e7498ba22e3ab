#pragma once
// The command hub: the main window's commands in one place. It owns the command objects and
// hands each the narrow views it needs (the program's data, the Parameters window as whole
// values, the picture, the dialogs, the drawing), never the main window itself. A new command
// gets a handler here and, where it has state of its own, an object built in the constructor.

#include "shell/commands/CommandViews.h"

#include "colors/gradient.h"
#include "files/location_colouring.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ColourControl;
class ColoursView;
class DrawingControl;
class FileCommands;
class HistoryControl;
class LocationCommands;
class JuliaControl;
class JuliaPreviewControl;
class JuliaPreviewView;
class QAction;
class PanControl;
class PointerReadout;
class QMenu;
class RecentFiles;
class ViewClipboard;
class WheelZoom;
class ZoomControl;

class CommandHub {
public:
    // The views must outlive the hub.
    explicit CommandHub(const CommandViews& views);
    ~CommandHub();
    CommandHub(const CommandHub&) = delete;
    CommandHub& operator=(const CommandHub&) = delete;

    // Fractal menu.
    void Start1Click();
    void Pause1Click();
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ZoomWindow1Click();
    void Back1Click();
    void Forward1Click();
    // File menu.
    void Open1Click();
    void Save1Click();
    void SaveImage1Click();
    void ExportZoomVideo1Click();
    void OpenLocation1Click();
    void SaveLocation1Click();
    // Opens a parameter file as Open does with a chosen path: the file the program starts on.
    // A name ending in .kfr opens as a location file, as Open Location... opens it.
    void OpenFile(const QString& path);
    // The same for a path as the system's bytes, such as a name from the command line.
    void OpenFile(const std::string& path);
    // Edit menu.
    void CopyView1Click();
    void PasteView1Click();
    void CopyPicture1Click();
    // Fractal > Julia Set; its check mark is `item`'s.
    void JuliaSet1Click();
    void AttachJuliaItem(QAction& item);
    // How to turn Deep Zoom on when a location needs it (LocationCommands::SetDeepZoomSwitch).
    void SetDeepZoomSwitch(std::function<void()> turnOn);
    // View > Julia Preview shows the Julia set of the point under the pointer in `preview`.
    void AttachJuliaPreview(JuliaPreviewView& preview);
    // File > Recent Files lists its files in `menu`, starting with `paths` and handing the
    // list to `keep` whenever it changes.
    void AttachRecentFiles(QMenu& menu, const QStringList& paths,
                           std::function<void(const QStringList&)> keep);
    // Options and View menus.
    void TestSpeed1Click();
    void FitPicture1Click();
    // Turns Deep Zoom on or off for the starts that follow.
    void SetDeepZoom(bool on);
    // The program is ending: a drawing in progress returns at its next stop test.
    void RequestClose();

    // Smooth colours: Options > Smooth Colours and Automatic Iterations for the starts that
    // follow, Options > Colours... shows the Colours window (once SetColoursView has given it).
    void SetSmoothColours(bool on);
    void SetAutoIterations(bool on);
    void Colours1Click();
    void SetColoursView(std::unique_ptr<ColoursView> view);
    // What the Colours window asks: a new colouring (the picture recoloured at once), a palette
    // loaded from a file into the window, the colouring saved, a colour chosen.
    void ColouringChanged(const zentrova::Colouring& colouring);
    void LoadPaletteClick();
    void SavePaletteClick();
    std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, const QString& title);
    ColourControl& Colours() const { return *m_colours; }
    // The colour settings a location saved now carries (files/location_colouring.h fills its keys),
    // and those of a location opened: the colouring (the picture on the screen recoloured, the
    // Colours window showing it) and the two switches, which the switch listener is told.
    zentrova::ViewColouring ColouringOfView() const;
    void ApplyViewColouring(const zentrova::ViewColouring& settings);
    // Told the switches after ApplyViewColouring: the menu's check marks and the kept settings.
    void SetSwitchListener(std::function<void(bool smooth, bool autoIterations)> listener) {
        m_onSwitches = std::move(listener);
    }
    // Told every new colouring: from the Colours window, a palette file or an opened location.
    void SetColouringListener(std::function<void(const zentrova::Colouring&)> listener) {
        m_onColouring = std::move(listener);
    }

    // The drawing commands, and Back and Forward through the views drawn in this run.
    DrawingControl& Drawing() const { return *m_drawing; }
    HistoryControl& History() const { return *m_history; }
    PanControl& Pan() const { return *m_pan; }
    RecentFiles& Recent() const { return *m_recent; }
    JuliaControl& Julia() const { return *m_julia; }
    JuliaPreviewControl* Preview() const { return m_preview.get(); }

private:
    // A colouring that did not come from the Colours window (a loaded palette, a location's):
    // the window shows it, and it takes effect as a change made there.
    void ShowNewColouring(const zentrova::Colouring& colouring);
    CommandViews m_views;
    std::unique_ptr<DrawingControl> m_drawing;
    std::unique_ptr<ZoomControl> m_zoom;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<HistoryControl> m_history;
    std::unique_ptr<WheelZoom> m_wheel;
    std::unique_ptr<LocationCommands> m_locations;
    std::unique_ptr<PanControl> m_pan;
    std::unique_ptr<ViewClipboard> m_clipboard;
    std::unique_ptr<PointerReadout> m_pointer;
    std::unique_ptr<RecentFiles> m_recent;
    std::unique_ptr<JuliaControl> m_julia;
    std::unique_ptr<JuliaPreviewControl> m_preview;
    std::unique_ptr<ColourControl> m_colours;
    std::unique_ptr<ColoursView> m_coloursView;
    std::function<void(bool, bool)> m_onSwitches;
    std::function<void(const zentrova::Colouring&)> m_onColouring;
};

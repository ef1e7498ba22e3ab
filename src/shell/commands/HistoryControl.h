#pragma once
// Back and Forward: the views drawn in this run, shown again without drawing while their
// pictures are kept.

#include "files/julia_keys.h"
#include "navigation/view_history.h"
#include "shell/commands/CommandViews.h"

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <optional>

class DrawingControl;

class HistoryControl {
public:
    // Pictures kept for Back and Forward, at most.
    static constexpr std::size_t kDefaultPictureCapMegabytes = 256;

    // Records every drawing that finishes; back and forward are greyed while they lead nowhere.
    HistoryControl(const CommandViews& views, DrawingControl& drawing);

    // The view before the one on the screen (the last view drawn when the screen shows a
    // picture that is not one of them: a stopped drawing, an opened bitmap).
    void Back1Click();
    // The view after the current one.
    void Forward1Click();

    zentrova::ViewHistory& History() { return m_history; }

    // Sets the Julia switch and seed (none: the Mandelbrot set) of a view shown again, before
    // it is shown or drawn.
    void SetJuliaRestorer(std::function<void(std::optional<zentrova::JuliaSeed>)> restore) {
        m_restoreJulia = std::move(restore);
    }

    // The picture on the screen, shown for the record's view without a drawing (a parameter
    // file opened with its picture), becomes a view like a finished drawing.
    void AddShownView();

private:
    // A finished drawing: a new view, or a view shown again after its picture had been dropped.
    void DrawingFinished(const zentrova::Picture& picture);
    // Shows the view: its texts, its record and its picture, or a new drawing of it.
    void Show(const zentrova::ViewEntry& entry);
    // True while the screen shows the current view's picture as it was shown.
    bool ShowsCurrent() const;
    void RememberShown();
    void UpdateActions();
    // The Julia set drawn (from the drawing's seed) into `entry`.
    void RecordKind(zentrova::ViewEntry& entry) const;

    MainDocument m_doc;
    ParametersView& m_params;
    PictureView& m_picture;
    DrawingControl& m_drawing;
    QAction* m_back;
    QAction* m_forward;
    zentrova::ViewHistory m_history;
    std::optional<qint64> m_shownKey;         // the picture control's picture of the current view
    std::optional<std::size_t> m_redrawIndex; // a view being drawn again to get its picture back
    std::function<void(std::optional<zentrova::JuliaSeed>)> m_restoreJulia;
};

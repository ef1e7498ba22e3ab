/*
 * Keeps the views drawn in this run for Back and Forward. Each finished drawing reaches
 * DrawingFinished through the drawing control's listener and becomes a ViewEntry with its texts,
 * record, view, geometry, Julia seed, picture and counts. A redraw of the current entry whose
 * picture had been dropped puts the picture back into that entry instead. Show stops any drawing,
 * restores the texts and the Julia state, then shows the kept picture or starts a redraw.
 * m_shownKey, the cache key of the picture shown for the current view, tells whether the screen
 * still shows that view, and this decides what Back does and whether it is enabled.
 */
#include "shell/commands/HistoryControl.h"

#include "model/render_state.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureControls.h"
#include "shell/picture/PictureImage.h"

#include <QAction>

#include <utility>

using namespace zentrova;

namespace {

QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

HistoryControl::HistoryControl(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_picture(views.picture),
      m_drawing(drawing), m_back(&views.back), m_forward(&views.forward),
      m_history(kDefaultPictureCapMegabytes * 1024 * 1024) {
    m_drawing.SetFinishedListener([this](const Picture& picture) { DrawingFinished(picture); });
    // A new picture on the screen (a start, an open) may leave the current view: Back then
    // leads to it.
    TImage* image = &m_picture.Image();
    // Any new picture on the screen can make Back live again, so the buttons are checked each time
    // it changes.
    QObject::connect(image, &TImage::PictureChanged, image, [this] { UpdateActions(); });
    UpdateActions();
}

bool HistoryControl::ShowsCurrent() const {
    // A view being drawn again counts as shown: Back leads to the one before it.
    if (m_redrawIndex)
        return true;
    // A QImage gets a new cache key when it is replaced or modified, so any other picture on the
    // screen makes this false.
    return m_shownKey && m_picture.Picture().cacheKey() == *m_shownKey;
}

void HistoryControl::RememberShown() {
    m_shownKey = m_picture.Picture().cacheKey();
}

void HistoryControl::UpdateActions() {
    // Back is enabled when there is an earlier view, or when a current view exists but the screen
    // shows something else that Back can return from.
    m_back->setEnabled(m_history.CanGoBack() || (m_history.Current() && !ShowsCurrent()));
    m_forward->setEnabled(m_history.CanGoForward());
}

void HistoryControl::DrawingFinished(const Picture& picture) {
    // The redraw index is read and cleared in one step, so only the first drawing to finish can be
    // taken for the redraw.
    const std::optional<std::size_t> redraw = std::exchange(m_redrawIndex, std::nullopt);
    const StartFields fields = m_drawing.ShownFields();
    const CountPlane* counts = m_drawing.FinishedCounts();
    // The picture goes back into the entry only while that entry is still current and the finished
    // drawing has its texts. If a field was changed before the redraw finished, the drawing is
    // added as a new view instead.
    if (redraw && *redraw < m_history.Size() && *redraw == m_history.CurrentIndex() &&
        m_history.At(*redraw).texts == fields) {
        m_history.SetPicture(*redraw, picture,
                             counts ? std::optional<CountPlane>(*counts) : std::nullopt);
    } else {
        ViewEntry entry;
        entry.texts = fields;
        entry.record = m_doc.Record;
        entry.view = m_drawing.View();
        entry.geometry = m_drawing.Geometry();
        RecordKind(entry);
        entry.picture = picture;
        if (counts)
            entry.counts = *counts;
        m_history.Add(std::move(entry));
    }
    RememberShown();
    UpdateActions();
}

void HistoryControl::RecordKind(ViewEntry& entry) const {
    if (const std::optional<JuliaSeed>& seed = m_drawing.Julia()) {
        entry.julia = true;
        entry.seedReText = seed->realText;
        entry.seedImText = seed->imagText;
    }
}

void HistoryControl::AddShownView() {
    m_redrawIndex.reset();
    ViewEntry entry;
    // No drawing produced this picture, so its texts are derived from the record.
    entry.texts = FieldsOfRecord(m_doc.Record);
    entry.record = m_doc.Record;
    entry.view = m_drawing.View();
    entry.geometry = m_drawing.Geometry();
    RecordKind(entry);
    entry.picture = PictureOfImage(m_picture.Picture());
    m_history.Add(std::move(entry));
    RememberShown();
    UpdateActions();
}

void HistoryControl::Back1Click() {
    // While the screen shows something other than the current view, Back returns to that view
    // before stepping to an earlier one.
    if (m_history.Current() && !ShowsCurrent())
        Show(*m_history.Current());
    else if (const ViewEntry* entry = m_history.Back())
        Show(*entry);
}

void HistoryControl::Forward1Click() {
    if (const ViewEntry* entry = m_history.Forward())
        Show(*entry);
}

void HistoryControl::Show(const ViewEntry& entry) {
    // A drawing in progress ends before its picture is replaced.
    m_drawing.StopIfRunning();
    // Cleared so that a redraw begun for another entry is not matched against this one.
    m_redrawIndex.reset();

    const StartFields& f = entry.texts;
    m_params.SetStartFields(f);
    // The Julia state is restored before any redraw below, so the redraw draws the same kind of
    // set.
    if (m_restoreJulia)
        m_restoreJulia(entry.julia ? JuliaSeedOf(entry.seedReText, entry.seedImText)
                                   : std::nullopt);

    if (!entry.picture) {
        // Its picture was dropped to keep within the cap: draw it again.
        m_shownKey.reset();
        // The index is remembered so that DrawingFinished stores the new picture in this entry
        // rather than adding a copy.
        m_redrawIndex = m_history.CurrentIndex();
        UpdateActions();
        m_drawing.Start1Click();
        return;
    }
    // A smooth drawing's counts are shown through the current colouring, which recolours them
    // when it changes.
    if (!entry.counts || !m_drawing.ShowCounts(*entry.counts)) {
        QImage image;
        CopyPictureToImage(*entry.picture, image);
        m_picture.ShowImage(image);
    }
    // The record, render state, Crono text and view come from the entry, so the screen matches the
    // view without drawing.
    m_doc.Record = entry.record;
    m_drawing.SetShownTexts(f);
    m_picture.ShowRenderState(entry.record.State);
    m_picture.SetCronoText(Text(entry.record.Crono.Str()));
    m_drawing.SetView(entry.view, entry.geometry);
    m_params.ShowInfo(f);
    RememberShown();
    UpdateActions();
}

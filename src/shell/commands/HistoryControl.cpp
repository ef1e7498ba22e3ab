#include "shell/commands/HistoryControl.h"

#include "model/render_state.h"
#include "shell/commands/DrawingControl.h"
#include "shell/picture/PictureImage.h"
#include "shell/picture/PictureControls.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit4.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

using namespace zentrova;

namespace {

QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

HistoryControl::HistoryControl(TMainForm& form, DrawingControl& drawing, QAction* back,
                               QAction* forward)
    : m_form(form), m_drawing(drawing), m_back(back), m_forward(forward),
      m_history(kDefaultPictureCapMegabytes * 1024 * 1024) {
    m_drawing.SetFinishedListener([this](const Picture& picture) { DrawingFinished(picture); });
    // A new picture on the screen (a start, an open) may leave the current view: Back then
    // leads to it.
    QObject::connect(form.Image1, &TImage::PictureChanged, form.Image1,
                     [this] { UpdateActions(); });
    UpdateActions();
}

bool HistoryControl::ShowsCurrent() const {
    // A view being drawn again counts as shown: Back leads to the one before it.
    if (m_redrawIndex)
        return true;
    return m_shownKey && m_form.Image1->Picture().cacheKey() == *m_shownKey;
}

void HistoryControl::RememberShown() {
    m_shownKey = m_form.Image1->Picture().cacheKey();
}

void HistoryControl::UpdateActions() {
    m_back->setEnabled(m_history.CanGoBack() || (m_history.Current() && !ShowsCurrent()));
    m_forward->setEnabled(m_history.CanGoForward());
}

void HistoryControl::DrawingFinished(const Picture& picture) {
    const std::optional<std::size_t> redraw = std::exchange(m_redrawIndex, std::nullopt);
    const StartFields fields = FieldsOfRecord(m_form.Record);
    if (redraw && *redraw < m_history.Size() && *redraw == m_history.CurrentIndex() &&
        m_history.At(*redraw).texts == fields) {
        m_history.SetPicture(*redraw, picture);
    } else {
        ViewEntry entry;
        entry.texts = fields;
        entry.record = m_form.Record;
        entry.view = m_drawing.View();
        entry.geometry = m_drawing.Geometry();
        entry.picture = picture;
        m_history.Add(std::move(entry));
    }
    RememberShown();
    UpdateActions();
}

void HistoryControl::Back1Click() {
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
    m_redrawIndex.reset();

    const StartFields& f = entry.texts;
    TRUParameters& p = *m_form.RUParameters;
    TRUParameters::SetFieldText(p.edRPoc, Text(f.realPart));
    TRUParameters::SetFieldText(p.edIPoC, Text(f.imagPart));
    TRUParameters::SetFieldText(p.edMagnit, Text(f.magnitude));
    TRUParameters::SetFieldText(p.edIter, Text(f.iterations));
    TRUParameters::SetFieldText(p.ComboBox1, Text(f.colors));
    TRUParameters::SetFieldText(p.ComboBox2, Text(f.optimization));
    TRUParameters::SetFieldText(p.edWidth, Text(f.width));
    TRUParameters::SetFieldText(p.edHeight, Text(f.height));
    TRUParameters::SetFieldText(p.edBailout, Text(f.bailout));
    TRUParameters::SetFieldText(p.ComboBox3, Text(f.priority));
    TRUParameters::SetFieldText(p.edAspectR, Text(f.aspect));

    if (!entry.picture) {
        // Its picture was dropped to keep within the cap: draw it again.
        m_shownKey.reset();
        m_redrawIndex = m_history.CurrentIndex();
        UpdateActions();
        m_form.Start1Click();
        return;
    }
    QImage image;
    CopyPictureToImage(*entry.picture, image);
    m_form.Bitmap = image;
    m_form.Image1->SetPicture(m_form.Bitmap);
    m_form.FormResize();
    m_form.Record = entry.record;
    m_form.SetRenderState(entry.record.State);
    m_form.Crono->setText(Text(entry.record.Crono.Str()));
    m_drawing.SetView(entry.view, entry.geometry);
    p.SetInfo({Text(f.realPart), Text(f.imagPart), Text(f.magnitude), Text(f.iterations),
               Text(f.optimization), Text(f.colors), Text(f.width), Text(f.height), Text(f.aspect),
               Text(f.bailout)});
    RememberShown();
    UpdateActions();
}

/*
 * Lets the commands use the form's Parameters window. A start reads each field's text into a
 * StartFields as UTF-8 bytes. Commands write values back through the window's own field setter,
 * either every field or only the four a clamp can change. Checking Auto Hide lets the Parameters
 * window and the Toolbox give way to a drawing and come back after it. The form must outlive this
 * object, which holds only a reference to it.
 */
#include "shell/ParametersStartFields.h"

#include "files/location_keys.h"

#include "shell/MainFormViews.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/spin_edit.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

using zentrova::StartFields;

namespace {

// Bytes and Text convert between the fields' QString text and the UTF-8 byte strings StartFields
// holds. Text passes the size itself, so the whole byte string is read.
std::string Bytes(const QString& text) {
    return text.toUtf8().toStdString();
}
QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

// Takes every field's text as it stands, with no checking; the Parameters window must already be
// attached, since it is used without a null test.
StartFields ParametersStartFields::ReadStartFields() const {
    const TRUParameters& p = *m_form.RUParameters;
    StartFields f;
    f.optimization = Bytes(p.ComboBox2->currentText());
    f.iterations = Bytes(p.edIter->text());
    f.colors = Bytes(p.ComboBox1->currentText());
    f.realPart = Bytes(p.edRPoc->text());
    f.imagPart = Bytes(p.edIPoC->text());
    f.magnitude = Bytes(p.edMagnit->text());
    f.width = Bytes(p.edWidth->text());
    f.height = Bytes(p.edHeight->text());
    f.bailout = Bytes(p.edBailout->text());
    f.priority = Bytes(p.ComboBox3->currentText());
    f.aspect = Bytes(p.edAspectR->text());
    return f;
}

// Only iterations, width, height and bailout go back, the values a clamp may change; the centre,
// magnitude, colours and the rest keep what was typed.
void ParametersStartFields::WriteClamps(const StartFields& f) {
    TRUParameters& p = *m_form.RUParameters;
    TRUParameters::SetFieldText(p.edIter, Text(f.iterations));
    TRUParameters::SetFieldText(p.edWidth, Text(f.width));
    TRUParameters::SetFieldText(p.edHeight, Text(f.height));
    TRUParameters::SetFieldText(p.edBailout, Text(f.bailout));
}

// The info display gets the started values before the window's restore is enabled.
void ParametersStartFields::ShowStarted(const StartFields& f) {
    ShowInfo(f);
    m_form.RUParameters->EnableRestore();
}

// Priority has no place in the info list; the other ten values go in this order.
void ParametersStartFields::ShowInfo(const StartFields& f) {
    m_form.RUParameters->SetInfo({Text(f.realPart), Text(f.imagPart), Text(f.magnitude),
                                  Text(f.iterations), Text(f.optimization), Text(f.colors),
                                  Text(f.width), Text(f.height), Text(f.aspect), Text(f.bailout)});
}

// Combo boxes and edits alike go through SetFieldText, so all eleven fields are written the same
// way.
void ParametersStartFields::SetStartFields(const StartFields& f) {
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
}

void ParametersStartFields::SetToolWindowsOnTop(bool on) {
    m_form.Toolbox->SetStayOnTop(on);
    m_form.RUParameters->SetStayOnTop(on);
    // Back from a dialog, the keyboard returns to the main window whose command opened it,
    // also where no window manager hands it back.
    if (on)
        m_form.activateWindow();
}

// Turning the switch off passes 0 as the limit.
void ParametersStartFields::AllowLongTexts(bool on) {
    // As long as a centre of a location file may be, so any view shown can be saved as one.
    // Before the Parameters window is attached, attaching it applies the switch.
    if (m_form.RUParameters)
        m_form.RUParameters->AllowLongTexts(on ? static_cast<int>(zentrova::kMaxCentreTextLength)
                                               : 0);
}

// Auto Hide is read at each call, so hiding and showing each follow the item as it is checked at
// that moment.
void ParametersStartFields::HideForDrawing() {
    if (!m_form.AutoHide1->isChecked())
        return;
    m_form.RUParameters->hide();
    m_form.Toolbox->hide();
}

void ParametersStartFields::ShowAfterDrawing() {
    if (!m_form.AutoHide1->isChecked())
        return;
    // Raising the Toolbox after the Parameters window leaves the Toolbox in front.
    m_form.RUParameters->show();
    m_form.RUParameters->raise();
    m_form.Toolbox->show();
    m_form.Toolbox->raise();
    // A notice shown during the drawing stays in front of the tool windows brought back.
    if (auto* notice = m_form.findChild<QMessageBox*>(QStringLiteral("Notice")))
        notice->raise();
}

std::unique_ptr<ParametersView> MakeParametersStartFields(TMainForm& form) {
    return std::make_unique<ParametersStartFields>(form);
}

/*
 * Builds the Parameters window, a TToolWindow holding a tab bar over stacked pages, a list of
 * formats, width, height and aspect fields, the fractal's fields, and labels that hold the values
 * last reported by SetInfo. The format list and the three size fields are kept in step by armed
 * flags: applying a preset clears a field's flag before writing it, so the change that follows
 * only re-arms it, while any other edit selects row 0. m_selectingFormat stops rows selected in
 * code from running FormatClick. RestoreOldValues copies the labels back into the fields, and the
 * two buttons forward to MainCommands.
 */
#include "toolwindows/Unit4.h"

#include "toolwindows/format_presets.h"
#include "toolwindows/long_texts.h"
#include "toolwindows/spin_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using zentrova::toolwindows::formatPreset;

// captionFollowsActivation is false, so the caption text stays white when the window is inactive.
TRUParameters::TRUParameters(MainCommands& commands)
    : TToolWindow(commands, MainCommands::ToolWindow::Parameters, QStringLiteral("Parameters"),
                  QPoint(536, 169), QSize(256, 285), false),
      m_commands(commands) {
    createNotebook();
    connectHandlers();
    // LongTexts gets the three coordinate fields with their matching labels, in the same order.
    m_longTexts =
        new LongTexts({edRPoc, edIPoC, edMagnit}, {lbReal, lbImaginary, lbMagnitudo}, this);

    // Naming the tabs after the pages selects the first tab, which shows the page "Main".
    for (int page = 0; page < Notebook->count(); ++page)
        TabSet->addTab(Notebook->widget(page)->objectName());
    // The flags are armed before any field is written, so a user's first edit selects row 0.
    HeightChangeArmed = true;
    WidthChangeArmed = true;
    AspectChangeArmed = true;
    SelectFormat(0);
    fillDropDownLists();
    // "None" stands in every info label until SetInfo fills them.
    for (QLabel* label : {lbReal, lbImaginary, lbMagnitudo, lbIteractions, lbOptimization, lbColors,
                          lbWidth, lbHeight, lbAspect, lbBailout})
        label->setText(QStringLiteral("None"));
    show();
}

void TRUParameters::connectHandlers() {
    connect(TabSet, &QTabBar::currentChanged, this, [this] { TabSetClick(); });
    // Row changes made by SelectFormat are ignored; only other changes apply a preset.
    connect(Format, &QListWidget::currentRowChanged, this, [this] {
        if (!m_selectingFormat)
            FormatClick();
    });
    connect(edWidth, &TSpinEdit::textChanged, this, [this] { edWidthChange(); });
    connect(edHeight, &TSpinEdit::textChanged, this, [this] { edHeightChange(); });
    connect(edAspectR, &QLineEdit::textChanged, this, [this] { edAspectRChange(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Restore, &QPushButton::clicked, this, [this] { RestoreClick(); });
}

void TRUParameters::fillDropDownLists() {
    ComboBox3->addItems({"Very Hight", "Hight", "Medium", "Low", "Background"});
    ComboBox3->setCurrentIndex(1);
    ComboBox2->addItems({"None", "Normal", "Turbo"});
    ComboBox2->setCurrentIndex(1);
    ComboBox1->addItems({"Standard", "Binary", "Smoothness", "Deep Sea", "Leaps", "Grey and Pink",
                         "Logarithmic Leaps", "Sunset", "Black'n'White", "Rainbow", "All Colors",
                         "Plasma", "Laser", "Watercolour", "Amber"});
    ComboBox1->setCurrentIndex(0);
    // Switching to sorted order reorders the names and leaves the text with no entry selected.
    ComboBox1->model()->sort(0);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("Standard"));
}

void TRUParameters::TabSetClick() {
    Notebook->setCurrentIndex(TabSet->currentIndex());
}

// The flag is held around setCurrentRow, so the row-changed handler does not run FormatClick.
void TRUParameters::SelectFormat(int index) {
    m_selectingFormat = true;
    Format->setCurrentRow(index);
    m_selectingFormat = false;
}

void TRUParameters::FormatClick() {
    // A row without a preset leaves all fields as they are.
    const auto preset = formatPreset(Format->currentRow());
    if (!preset)
        return;
    // Each write raises its field's change at once; the cleared flag makes that change re-arm
    // instead of selecting "Custom".
    if (edWidth->text() != preset->width) {
        WidthChangeArmed = false;
        SetFieldText(edWidth, preset->width);
    }
    if (edHeight->text() != preset->height) {
        HeightChangeArmed = false;
        SetFieldText(edHeight, preset->height);
    }
    if (edAspectR->text() != preset->aspect) {
        AspectChangeArmed = false;
        SetFieldText(edAspectR, preset->aspect);
    }
}

// Example: typing a width with the flag armed selects row 0; the change raised by FormatClick's
// own write finds it cleared and only re-arms it.
void TRUParameters::edWidthChange() {
    if (WidthChangeArmed)
        SelectFormat(0);
    else
        WidthChangeArmed = true;
}

void TRUParameters::edHeightChange() {
    if (HeightChangeArmed)
        SelectFormat(0);
    else
        HeightChangeArmed = true;
}

void TRUParameters::edAspectRChange() {
    if (AspectChangeArmed)
        SelectFormat(0);
    else
        AspectChangeArmed = true;
}

void TRUParameters::Button1Click() {
    m_commands.DefaultValues1Click();
}

void TRUParameters::RestoreClick() {
    m_commands.Restoreoldvalues1Click();
}

// SelectFormat does not run FormatClick, so the preset of row 4 is applied by the explicit call.
void TRUParameters::DefaultValues() {
    SetFieldText(edRPoc, QStringLiteral("-0.75"));
    SetFieldText(edIPoC, QStringLiteral("0"));
    SetFieldText(edMagnit, QStringLiteral("0.4"));
    SetFieldText(edIter, QStringLiteral("100"));
    SetFieldText(edBailout, QStringLiteral("4"));
    SelectFormat(4);
    FormatClick();
}

// Writing the width, height and aspect fields raises their change handlers, which select row 0
// while armed. ComboBox1 takes the colours label and ComboBox2 takes the optimisation label.
void TRUParameters::RestoreOldValues() {
    SetFieldText(edRPoc, lbReal->text());
    SetFieldText(edIPoC, lbImaginary->text());
    SetFieldText(edMagnit, lbMagnitudo->text());
    SetFieldText(edIter, lbIteractions->text());
    SetFieldText(ComboBox1, lbColors->text());
    SetFieldText(ComboBox2, lbOptimization->text());
    SetFieldText(edWidth, lbWidth->text());
    SetFieldText(edHeight, lbHeight->text());
    SetFieldText(edBailout, lbBailout->text());
    SetFieldText(edAspectR, lbAspect->text());
}

// The limit is passed on to LongTexts unchanged.
void TRUParameters::AllowLongTexts(int maxLength) {
    m_longTexts->SetMaxLength(maxLength);
}

void TRUParameters::SetInfo(const TInfoTexts& info) {
    lbReal->setText(info.Real);
    lbImaginary->setText(info.Imaginary);
    lbMagnitudo->setText(info.Magnitudo);
    lbIteractions->setText(info.Iteractions);
    lbColors->setText(info.Colors);
    lbOptimization->setText(info.Optimization);
    lbWidth->setText(info.Width);
    lbHeight->setText(info.Height);
    lbBailout->setText(info.Bailout);
    lbAspect->setText(info.Aspect);
}

void TRUParameters::EnableRestore() {
    // The button is only enabled here.
    Restore->setEnabled(true);
}

// Returns whether the field was written; an equal text leaves it untouched and raises no change.
bool TRUParameters::SetFieldText(QLineEdit* field, const QString& text) {
    if (field->text() == text)
        return false;
    field->setText(text);
    // A text longer than the field shows from its beginning: the sign and the leading digits.
    field->setCursorPosition(0);
    return true;
}

bool TRUParameters::SetFieldText(TSpinEdit* field, const QString& text) {
    if (field->text() == text)
        return false;
    field->setText(text);
    return true;
}

bool TRUParameters::SetFieldText(QComboBox* field, const QString& text) {
    // The comparison is with the current text, and setEditText changes the edit text without
    // selecting an item.
    if (field->currentText() == text)
        return false;
    field->setEditText(text);
    return true;
}

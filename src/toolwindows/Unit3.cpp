/*
 * Builds the Toolbox, a TToolWindow whose eight picture buttons are made from the kButtons table:
 * name, place in FormArea's client area, caption, glyph, hint, text colour and the member function
 * that a click runs. The constructor walks the table in order and stores each button in the member
 * at the same index of its members array, so the two lists must stay in the same order. Each click
 * method forwards to one MainCommands command. The window shows itself at the end of construction,
 * with Pause disabled.
 */
#include "toolwindows/Unit3.h"

#include "toolwindows/tool_fonts.h"
#include "toolwindows/toolbox_glyphs.h"

#include <QFrame>
#include <QPushButton>

using zentrova::toolwindows::ToolGlyph;

namespace {

// One row per button; click is a TToolbox member function pointer called on the toolbox when the
// button is clicked.
struct ButtonDesign {
    const char* name;
    QRect placement;
    const char* caption;
    ToolGlyph glyph;
    const char* hint;
    bool blackText; // the zoom buttons keep the default text colour
    void (TToolbox::*click)();
};

// The row order is the order of the members array in the constructor, and only row 0 gets a glyph
// without a greyed variant.
const ButtonDesign kButtons[] = {
    {"BitBtn1",
     {4, 4, 97, 29},
     "&Start!",
     ToolGlyph::CheckMark,
     "Start or stop drawing the fractal choosen.",
     true,
     &TToolbox::BitBtn1Click},
    {"BitBtn2",
     {4, 32, 97, 29},
     "&Pause",
     ToolGlyph::PauseSign,
     "Pause or continue drawing.",
     true,
     &TToolbox::BitBtn2Click},
    {"BitBtn4",
     {4, 60, 49, 29},
     "",
     ToolGlyph::Diskette,
     "Save current image as bmp.",
     true,
     &TToolbox::BitBtn4Click},
    {"BitBtn5",
     {4, 88, 49, 29},
     "",
     ToolGlyph::SheetWithRays,
     "Open a new fractal file.",
     true,
     &TToolbox::BitBtn5Click},
    {"BitBtn6",
     {4, 116, 49, 29},
     "",
     ToolGlyph::SheetIntoDiskette,
     "Save current fractal file (not only the image).",
     true,
     &TToolbox::BitBtn6Click},
    {"BitBtn3",
     {52, 60, 49, 29},
     "",
     ToolGlyph::LensPlus,
     "Zoom in (4 times).",
     false,
     &TToolbox::BitBtn3Click},
    {"BitBtn7",
     {52, 88, 49, 29},
     "",
     ToolGlyph::LensMinus,
     "Zoom out (4 times).",
     false,
     &TToolbox::BitBtn7Click},
    {"BitBtn8",
     {52, 116, 49, 29},
     "",
     ToolGlyph::Lens,
     "Zoom in a rectangle.",
     false,
     &TToolbox::BitBtn8Click},
};

} // namespace

TToolbox::TToolbox(MainCommands& commands)
    : TToolWindow(commands, MainCommands::ToolWindow::Toolbox, QStringLiteral("Toolbox"),
                  QPoint(134, 207), QSize(107, 166), true),
      m_commands(commands) {
    // The same order as kButtons: entry i receives the button built from row i.
    QPushButton** members[] = {&BitBtn1, &BitBtn2, &BitBtn4, &BitBtn5,
                               &BitBtn6, &BitBtn3, &BitBtn7, &BitBtn8};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonDesign& design = kButtons[i];
        auto* button = new QPushButton(QString::fromLatin1(design.caption), FormArea);
        button->setObjectName(QString::fromLatin1(design.name));
        // Only the start picture has no greyed variant of its own; it is never disabled.
        button->setIcon(zentrova::toolwindows::toolGlyph(design.glyph, i != 0));
        button->setIconSize(QSize(16, 16));
        button->setToolTip(QString::fromLatin1(design.hint));
        button->setFont(zentrova::toolwindows::arialFont(13));
        if (design.blackText) {
            // Black while enabled; a disabled button keeps the greyed text of the style.
            QPalette palette = button->palette();
            // Only the Active and Inactive groups are set; the Disabled group keeps the style's
            // colour.
            palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
            palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
            button->setPalette(palette);
        }
        // Placements are in FormArea's client area, inside its 1-pixel border.
        PlaceInClient(FormArea, button, design.placement);
        connect(button, &QPushButton::clicked, this,
                [this, click = design.click] { (this->*click)(); });
        *members[i] = button;
    }
    // Pause starts disabled.
    BitBtn2->setEnabled(false);
    show();
}

void TToolbox::BitBtn1Click() {
    // BitBtn1Click runs Start1Click, and each of the click methods below forwards to its single
    // command.
    m_commands.Start1Click();
}

void TToolbox::BitBtn2Click() {
    m_commands.Pause1Click();
}

void TToolbox::BitBtn4Click() {
    m_commands.SaveImage1Click();
}

void TToolbox::BitBtn5Click() {
    m_commands.Open1Click();
}

void TToolbox::BitBtn6Click() {
    m_commands.Save1Click();
}

void TToolbox::BitBtn3Click() {
    m_commands.ZoomIn1Click();
}

void TToolbox::BitBtn7Click() {
    m_commands.ZoomOut1Click();
}

void TToolbox::BitBtn8Click() {
    m_commands.ZoomWindow1Click();
}

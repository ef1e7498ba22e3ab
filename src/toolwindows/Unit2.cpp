/*
 * Builds the modal About dialog with fixed geometry: a sunken panel with a raised bevel inside it
 * holds the program picture, the name, version and credit labels and a wrapped comments label, and
 * the OK button sits below it. The constructor creates the controls, gives them their object names
 * and then runs FormCreate, which fills in the texts and fits the single-line labels to them. Each
 * show centres the dialog on the primary screen and focuses OK; OK accepts.
 */
#include "toolwindows/Unit2.h"

#include "resources/OkGlyph.h"
#include "resources/ProgramIcon.h"
#include "toolwindows/tool_fonts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace {

// Labels made here are aligned top-left, so text starts at the rectangle's corner whatever its
// size.
QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QFont& font,
                  const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("About"));
    // The client size is fixed, so the dialog cannot be resized.
    setFixedSize(289, 209);
    setFont(zentrova::toolwindows::systemFont(13));
    setModal(true);

    // A raised inner bevel inside a lowered outer one.
    Panel1 = new QFrame(this);
    Panel1->setGeometry(4, 4, 281, 161);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto* innerBevel = new QFrame(Panel1);
    // The raised bevel sits one pixel inside the sunken panel: 279 x 159 within 281 x 161.
    innerBevel->setGeometry(1, 1, 279, 159);
    innerBevel->setFrameShape(QFrame::Panel);
    innerBevel->setFrameShadow(QFrame::Raised);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 65, 57);
    // The picture is stretched to the label's 65 x 57 whatever its own size.
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QPixmap::fromImage(zentrova::PaintProgramIcon()));

    QFont heading = zentrova::toolwindows::arialFont(16);
    heading.setBold(true);
    ProductName = makeLabel(Panel1, QRect(88, 16, 109, 19), heading);
    Label1 = makeLabel(Panel1, QRect(88, 44, 59, 19), heading, QStringLiteral("Version"));
    Version = makeLabel(Panel1, QRect(152, 44, 76, 19), heading);
    CreditLabel = makeLabel(Panel1, QRect(8, 80, 76, 19), heading);
    // Four wrapped lines at a slightly tighter spacing fit the text, address included, above
    // the panel's lower edge.
    Comments = makeLabel(Panel1, QRect(8, 104, 236, 52), zentrova::toolwindows::arialFont(13));
    Comments->setWordWrap(true);
    Comments->setTextFormat(Qt::RichText);
    // The text is HTML-escaped so its characters show as written; pre-wrap keeps its spaces, and
    // the div sets the tighter line spacing.
    Comments->setText(QStringLiteral("<div style=\"line-height:86%; white-space:pre-wrap\">") +
                      CommentsText().toHtmlEscaped() + QStringLiteral("</div>"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(111, 178, 77, 27);
    QFont buttonFont = zentrova::toolwindows::systemFont(11);
    buttonFont.setBold(true);
    OKButton->setFont(buttonFont);
    OKButton->setIcon(QIcon(zentrova::PaintOkGlyph()));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // The controls carry their names, so they can be found by them.
    for (auto [control, name] : {std::pair<QWidget*, const char*>{Panel1, "Panel1"},
                                 {ProgramIcon, "ProgramIcon"},
                                 {ProductName, "ProductName"},
                                 {Label1, "Label1"},
                                 {Version, "Version"},
                                 {CreditLabel, "CreditLabel"},
                                 {Comments, "Comments"},
                                 {OKButton, "OKButton"}})
        control->setObjectName(QLatin1String(name));

    FormCreate();
}

// Static, so the text is available without building a dialog.
QString TAboutBox::CommentsText() {
    return QStringLiteral("Try this program and if you like it send a message with any suggestions "
                          "to zentrova@users.noreply.example.org  I'll apreciate it :)");
}

void TAboutBox::FormCreate() {
    // The texts are set after the geometry; the adjustSize below then replaces the designed label
    // widths.
    ProductName->setText(QStringLiteral("Zentrova"));
    Version->setText(QStringLiteral("1.00"));
    CreditLabel->setText(QStringLiteral("by Tessaro"));
    // Single-line labels take the size of their text.
    for (QLabel* label : {ProductName, Label1, Version, CreditLabel})
        label->adjustSize();
}

void TAboutBox::OKButtonClick() {
    // accept() closes the dialog with the Accepted result.
    accept();
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen at every show, with the OK button ready for Enter.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    OKButton->setFocus();
}

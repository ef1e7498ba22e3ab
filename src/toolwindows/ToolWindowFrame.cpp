/*
 * Builds a frameless, stay-on-top tool window with its own caption bar (Panel1) and a bordered
 * FormArea below it that subclasses fill. Panel1 holds the caption label, a close button and a
 * roll button. The event filter turns presses on Panel1 or the caption label into a drag: the
 * press records the start point in the pressed control's coordinates, each move shifts an outline,
 * and the release hides the outline and moves the window by the same shift. Activation changes
 * recolour the caption. Showing and hiding set the View menu mark through MainCommands, except
 * while SetStayOnTop re-creates the window.
 */
#include "toolwindows/ToolWindowFrame.h"

#include "toolwindows/drag_outline.h"
#include "toolwindows/frame_glyphs.h"
#include "toolwindows/speed_button.h"
#include "toolwindows/tool_fonts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

using zentrova::toolwindows::arialFont;
using zentrova::toolwindows::DragOutline;
using zentrova::toolwindows::SpeedButton;
using zentrova::toolwindows::systemFont;

namespace {

// The caption bar's height: FormArea starts below it, and a rolled-up window is exactly this tall.
constexpr int kCaptionBarHeight = 16;
constexpr QSize kGlyphSize(14, 14);

// Auto-fill makes the panel paint its palette's Window colour, which setCaptionColors uses to
// colour the bar.
QFrame* makeBorderedPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    return panel;
}

SpeedButton* makeGlyphButton(QWidget* parent, const char* name, const QIcon& glyph) {
    auto* button = new SpeedButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(glyph);
    button->setIconSize(kGlyphSize);
    return button;
}

} // namespace

// A null parent makes this a top-level window. The order of steps matters: the bar takes its width
// from width(), so resize must come first, and FormCreate places buttons that createCaptionBar
// makes.
TToolWindow::TToolWindow(MainCommands& commands, MainCommands::ToolWindow which,
                         const QString& caption, QPoint position, QSize clientSize,
                         bool captionFollowsActivation)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_commands(commands), m_which(which), m_captionFollowsActivation(captionFollowsActivation),
      m_outline(std::make_unique<DragOutline>()) {
    setWindowTitle(caption);
    // Hints show whenever the pointer rests on a button, as on a toolbar, not only while this
    // window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFont(systemFont(13));
    move(position);
    resize(clientSize);
    createCaptionBar(caption);

    FormArea = makeBorderedPanel(this, "FormArea");
    // For the Toolbox's 107 x 166 client, FormArea is at y 16 and is 107 x 150.
    FormArea->setGeometry(0, kCaptionBarHeight, clientSize.width(),
                          clientSize.height() - kCaptionBarHeight);

    FormCreate();
}

TToolWindow::~TToolWindow() = default;

void TToolWindow::createCaptionBar(const QString& caption) {
    Panel1 = makeBorderedPanel(this, "Panel1");
    Panel1->setGeometry(0, 0, width(), kCaptionBarHeight);
    Panel1->setFont(arialFont(12));
    // The filter goes on both the bar and its label, so a press on either one starts a drag.
    Panel1->installEventFilter(this);

    CaptionLabel = new QLabel(caption, Panel1);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setFont(arialFont(12));
    CaptionLabel->adjustSize();
    // The rectangle is in the bar's client area: with the 1-pixel border, (20, -1) lands at (21,
    // 0) in Panel1.
    PlaceInClient(Panel1, CaptionLabel, QRect(QPoint(20, -1), CaptionLabel->size()));
    CaptionLabel->installEventFilter(this);

    CloseButton = makeGlyphButton(Panel1, "CloseButton", zentrova::toolwindows::closeGlyph());
    CloseButton->resize(16, 14);
    UpButton = makeGlyphButton(Panel1, "UpButton", zentrova::toolwindows::rollUpGlyph());
    UpButton->resize(kGlyphSize);
    UpButton->hide();
    DownButton = makeGlyphButton(Panel1, "DownButton", zentrova::toolwindows::unrollGlyph());
    DownButton->resize(kGlyphSize);
    DownButton->hide();
    // UpButton and DownButton stay hidden and only hold the two glyphs that RollButtonClick swaps
    // onto RollButton, which starts with the roll-up glyph.
    RollButton = makeGlyphButton(Panel1, "RollButton", UpButton->icon());
    RollButton->resize(kGlyphSize);

    connect(CloseButton, &QAbstractButton::clicked, this, [this] { CloseButtonClick(); });
    connect(RollButton, &QAbstractButton::clicked, this, [this] { RollButtonClick(); });
}

void TToolWindow::PlaceInClient(QFrame* panel, QWidget* child, const QRect& clientRect) {
    // The client rectangle is shifted by the panel's frame width, so callers give positions inside
    // the border.
    child->setGeometry(clientRect.translated(panel->contentsRect().topLeft()));
}

void TToolWindow::FormCreate() {
    PlaceInClient(Panel1, CloseButton, QRect(QPoint(1, 0), CloseButton->size()));
    // Example: a 107-pixel bar has a 105-pixel contents width, so a 14-pixel RollButton gets
    // client x 90 and widget x 91, one pixel from the right border.
    const int rollLeft = Panel1->contentsRect().width() - RollButton->width() - 1;
    PlaceInClient(Panel1, RollButton, QRect(QPoint(rollLeft, 0), RollButton->size()));
    // The height after the constructor's resize is the unrolled height that RollButtonClick
    // compares against.
    FullClientHeight = static_cast<std::int16_t>(height());
    // The window starts with inactive caption colours until an activation change arrives.
    setCaptionColors(InactiveCaptionColor,
                     m_captionFollowsActivation ? InactiveCaptionTextColor : CaptionTextColor);
}

void TToolWindow::setCaptionColors(QRgb barColor, QRgb textColor) {
    QPalette bar = Panel1->palette();
    bar.setColor(QPalette::Window, QColor::fromRgb(barColor));
    bar.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(bar);
    QPalette text = CaptionLabel->palette();
    text.setColor(QPalette::WindowText, QColor::fromRgb(textColor));
    CaptionLabel->setPalette(text);
}

void TToolWindow::FormActivate() {
    // The active caption text is white, which is also the fixed colour of the other window.
    setCaptionColors(ActiveCaptionColor, CaptionTextColor);
}

void TToolWindow::FormDeactivate() {
    setCaptionColors(InactiveCaptionColor,
                     m_captionFollowsActivation ? InactiveCaptionTextColor : CaptionTextColor);
}

// Only the bar and its label are handled here; returning true stops the event from reaching them.
bool TToolWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Panel1 && watched != CaptionLabel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a second quick press starts a drag as well
        // The pressed control is passed on so that later moves map the pointer into its
        // coordinates.
        return Panel1MouseDown(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return Panel1MouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return Panel1MouseUp(static_cast<QMouseEvent*>(event));
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QPoint TToolWindow::pointerInDragControl(const QMouseEvent* event) const {
    // The window stands still during the drag, so the pressed control's coordinates stay valid
    // whichever caption-bar control receives the event.
    return m_dragControl->mapFromGlobal(event->globalPosition().toPoint());
}

bool TToolWindow::Panel1MouseDown(QWidget* sender, QMouseEvent* event) {
    // Buttons other than the left one, and a second press while a drag is running, are left to the
    // control.
    if (event->button() != Qt::LeftButton || DragActive)
        return false;
    // The pressed widget keeps the mouse until the release (Qt's implicit grab).
    m_dragControl = sender;
    const QPoint pointer = event->position().toPoint();
    DragX = DragStartX = static_cast<std::int16_t>(pointer.x());
    DragY = DragStartY = static_cast<std::int16_t>(pointer.y());
    // The outline first covers the window exactly, in screen coordinates.
    FocusRect = frameGeometry();
    m_outline->showAt(FocusRect);
    DragActive = true;
    return true;
}

bool TToolWindow::Panel1MouseMove(QMouseEvent* event) {
    if (!DragActive)
        return false;
    const QPoint pointer = pointerInDragControl(event);
    DragX = static_cast<std::int16_t>(pointer.x());
    DragY = static_cast<std::int16_t>(pointer.y());
    // Example: a press at (30, 5) and a pointer now at (80, 25) show the outline 50 pixels right
    // and 20 down from the window.
    FocusRect = frameGeometry().translated(DragX - DragStartX, DragY - DragStartY);
    m_outline->showAt(FocusRect);
    return true;
}

bool TToolWindow::Panel1MouseUp(QMouseEvent* event) {
    // Releasing any other button leaves the drag running.
    if (event->button() != Qt::LeftButton || !DragActive)
        return false;
    const QPoint pointer = pointerInDragControl(event);
    const QPoint shift(pointer.x() - DragStartX, pointer.y() - DragStartY);
    endDrag();
    // The window moves by the same shift that the outline showed, and only at the release.
    move(pos() + shift);
    return true;
}

void TToolWindow::endDrag() {
    m_outline->hide();
    DragActive = false;
    m_dragControl = nullptr;
}

void TToolWindow::RollButtonClick() {
    // At the full height the window rolls up to the bar's 16 pixels; at any other height it
    // returns to FullClientHeight.
    if (height() == FullClientHeight) {
        resize(width(), Panel1->height());
        RollButton->setIcon(DownButton->icon());
    } else {
        resize(width(), FullClientHeight);
        RollButton->setIcon(UpButton->icon());
    }
}

void TToolWindow::CloseButtonClick() {
    // close() hides the window, so hideEvent clears the View menu mark.
    close();
}

bool TToolWindow::IsStayOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TToolWindow::SetStayOnTop(bool on) {
    // Asking for the state the window already has does nothing, so the native window is not
    // re-created needlessly.
    if (IsStayOnTop() == on)
        return;
    // Changing a window flag re-creates the native window hidden; put it back as it was and keep
    // the View menu mark out of this internal hide and show.
    const bool wasVisible = isVisible();
    const QPoint place = pos();
    m_switchingStyle = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(place);
    if (wasVisible)
        show();
    m_switchingStyle = false;
}

void TToolWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The View menu mark follows real shows only, not the hide and show inside SetStayOnTop.
    if (!m_switchingStyle)
        m_commands.SetViewChecked(m_which, true);
}

void TToolWindow::hideEvent(QHideEvent* event) {
    // A window hidden in the middle of a drag leaves no outline behind.
    if (DragActive)
        endDrag();
    QWidget::hideEvent(event);
    if (!m_switchingStyle)
        m_commands.SetViewChecked(m_which, false);
}

void TToolWindow::changeEvent(QEvent* event) {
    // Only activation changes recolour the caption; every event still goes to the base handler.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
    QWidget::changeEvent(event);
}

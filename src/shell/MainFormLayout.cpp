// The main window's controls below the menu and the layout rule that places them.

#include "shell/Unit1.h"

#include "shell/Percent.h"
#include "shell/picture/PictureControls.h"
#include "toolwindows/tool_fonts.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>

namespace {

// A sunken panel showing one line of text.
QLabel* makeTextPanel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment) {
    // The panel gets a one-pixel sunken frame and 13-point Arial, and its text is always centred
    // vertically next to the given horizontal alignment.
    auto* panel = new QLabel(parent);
    panel->setGeometry(geometry);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFont(zentrova::toolwindows::arialFont(13));
    return panel;
}

} // namespace

void TMainForm::createPictureArea() {
    // PanelImage holds the scroll area 2 pixels in from each side; FormResize sets both sizes.
    PanelImage = new QFrame(m_client);
    PanelImage->setObjectName(QStringLiteral("PanelImage"));
    PanelImage->setFrameShape(QFrame::Panel);
    PanelImage->setFrameShadow(QFrame::Sunken);
    PanelImage->setLineWidth(1);

    ScrollBox1 = new QScrollArea(PanelImage);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Without widget resizing the content keeps its own size, so a picture larger than the
    // viewport scrolls instead of shrinking.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The content is made without a parent, and setWidget hands it to the scroll area.
    m_scrollContent = new TScrollContent;
    Image1 = new TImage(m_scrollContent);
    Image1->setObjectName(QStringLiteral("Image1"));
    Shape1 = new TShape(m_scrollContent);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    ScrollBox1->setWidget(m_scrollContent);
}

void TMainForm::createStatusBar() {
    Panel1 = new QFrame(m_client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    // Only the 23-pixel height is fixed here; FormResize sets the width and pins the bar to the
    // bottom.
    Panel1->resize(Panel1->width(), 23);

    // State, Crono and the gauge sit left to right at x 0, 96 and 156, with a 3-pixel gap between
    // them.
    State = makeTextPanel(Panel1, QRect(0, 4, 93, 17), Qt::AlignLeft);
    State->setObjectName(QStringLiteral("State"));
    Crono = makeTextPanel(Panel1, QRect(96, 4, 57, 17), Qt::AlignHCenter);
    Crono->setObjectName(QStringLiteral("Crono"));

    gauge1 = new TPERCENT(Panel1);
    gauge1->setObjectName(QStringLiteral("gauge1"));
    gauge1->setGeometry(156, 4, 161, 17);
    gauge1->SetFont(zentrova::toolwindows::systemFont(13));
}

void TMainForm::FormResize() {
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    // The status bar keeps to the bottom edge across the whole width.
    Panel1->setGeometry(0, clientHeight - Panel1->height(), clientWidth, Panel1->height());

    // Panel1 already spans the client width here. The gauge reaches the bar's right edge when more
    // than 100 pixels remain past its left edge, and otherwise stays 100 wide. For example, a
    // client 400 wide gives 156 + 100 < 400, so the width is 244.
    if (gauge1->x() + 100 < clientWidth)
        gauge1->resize(Panel1->width() - gauge1->x(), gauge1->height());
    else
        gauge1->resize(100, gauge1->height());

    PanelImage->move(0, 0);
    PanelImage->resize(clientWidth - PanelImage->x(), PanelImage->height());
    ScrollBox1->move(2, 2);
    ScrollBox1->resize(PanelImage->width() - ScrollBox1->x() - 2, ScrollBox1->height());
    // The picture panel stops above the status bar while the bar is shown, and fills to the bottom
    // when it is hidden.
    if (!Panel1->isHidden())
        PanelImage->resize(PanelImage->width(), clientHeight - PanelImage->y() - Panel1->height());
    else
        PanelImage->resize(PanelImage->width(), clientHeight - PanelImage->y());
    // The scroll area is inset 2 pixels on each side within the panel's height, matching its move
    // to (2, 2).
    ScrollBox1->resize(ScrollBox1->width(), PanelImage->height() - 4);

    // A picture smaller than the viewport is centred: a viewport 500 wide and a picture 300 wide
    // give left = 100. A larger picture starts at 0, so scrolling reaches its edge.
    const int left =
        Image1->width() < ScrollBox1->width() ? (ScrollBox1->width() - Image1->width()) / 2 : 0;
    const int top =
        Image1->height() < ScrollBox1->height() ? (ScrollBox1->height() - Image1->height()) / 2 : 0;
    Image1->move(left, top);
    // FitChildren runs after the move, so it sees the picture's new position.
    m_scrollContent->FitChildren();
}

#pragma once
// The frame shared by the Toolbox and the Parameters window: a borderless stay-on-top window with
// its own caption bar that drags the window, rolls it up to the bar, and closes it by hiding.

#include "toolwindows/main_commands.h"

#include <QRect>
#include <QRgb>
#include <QWidget>

#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QMouseEvent;

namespace zentrova::toolwindows {
class DragOutline;
class SpeedButton;
} // namespace zentrova::toolwindows

class TToolWindow : public QWidget {
    Q_OBJECT
public:
    // Caption-bar colours: the classic Windows scheme, fixed so they look alike on every desktop.
    static constexpr QRgb ActiveCaptionColor = 0x000080;
    static constexpr QRgb InactiveCaptionColor = 0x808080;
    static constexpr QRgb CaptionTextColor = 0xFFFFFF;
    static constexpr QRgb InactiveCaptionTextColor = 0xC0C0C0;

    // Builds a hidden frame at the given screen position and client size; with
    // captionFollowsActivation the caption text takes the (in)active caption text colour,
    // otherwise it is always white.
    TToolWindow(MainCommands& commands, MainCommands::ToolWindow which, const QString& caption,
                QPoint position, QSize clientSize, bool captionFollowsActivation);
    ~TToolWindow() override;

    // Rolls the window up to its caption bar, or back to its full height.
    void RollButtonClick();
    // Closes the window, which for a tool window means hiding it.
    void CloseButtonClick();
    // Switches the stay-on-top style off or on; visibility, place and height stay as they were.
    void SetStayOnTop(bool on);
    // True while the window has the stay-on-top style.
    bool IsStayOnTop() const;

    // Places a child inside a bordered panel at the given rectangle of the panel's client area.
    static void PlaceInClient(QFrame* panel, QWidget* child, const QRect& clientRect);

    // Drag state, in the coordinates of the caption-bar control that was pressed.
    bool DragActive = false;
    std::int16_t DragStartX = 0;
    std::int16_t DragStartY = 0;
    std::int16_t DragX = 0;
    std::int16_t DragY = 0;
    // The outline currently shown during a drag, in screen coordinates.
    QRect FocusRect;
    // The client height at creation: the unrolled height.
    std::int16_t FullClientHeight = 0;

protected:
    QFrame* Panel1;
    QLabel* CaptionLabel;
    zentrova::toolwindows::SpeedButton* CloseButton;
    zentrova::toolwindows::SpeedButton* UpButton;
    zentrova::toolwindows::SpeedButton* DownButton;
    zentrova::toolwindows::SpeedButton* RollButton;
    QFrame* FormArea;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createCaptionBar(const QString& caption);
    void FormCreate();
    bool Panel1MouseDown(QWidget* sender, QMouseEvent* event);
    bool Panel1MouseMove(QMouseEvent* event);
    bool Panel1MouseUp(QMouseEvent* event);
    QPoint pointerInDragControl(const QMouseEvent* event) const;
    void endDrag();
    void FormActivate();
    void FormDeactivate();
    void setCaptionColors(QRgb barColor, QRgb textColor);

    MainCommands& m_commands;
    MainCommands::ToolWindow m_which;
    bool m_captionFollowsActivation;
    QWidget* m_dragControl = nullptr;
    std::unique_ptr<zentrova::toolwindows::DragOutline> m_outline;
    bool m_switchingStyle = false;
};

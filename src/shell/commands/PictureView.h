#pragma once
// What the commands see of the main window: the screen a drawing reports to, the picture on it
// with its rubber band, the size of the picture area, and the window itself as the parent of a
// dialog a command builds.

#include "shell/commands/DrawingScreen.h"

#include <QImage>
#include <QSize>

#include <functional>

class QWidget;
class TImage;
class TShape;

class PictureView : public DrawingScreen {
public:
    // The picture on the screen.
    virtual const QImage& Picture() const = 0;
    // Shows `image` as the picture, placed in the picture area by the layout rule.
    virtual void ShowImage(const QImage& image) = 0;
    // The control that shows the picture and reports the mouse on it, and the rubber band.
    virtual TImage& Image() = 0;
    virtual TShape& Band() = 0;
    // The whole picture area, as it is when no scroll bar takes a part of it.
    virtual QSize AreaSize() const = 0;
    // The main window.
    virtual QWidget& Window() = 0;
    // Asked before the main window closes by its close button or the window manager; false
    // keeps it open. Empty: it closes at once.
    virtual void SetCloseGuard(std::function<bool()> guard) = 0;
    // The point under the pointer in two lines over the whole status bar; empty hides it.
    virtual void ShowPointerNote(const QString& text) = 0;
    // A short note over the gauge's place (the Julia seed); empty hides it.
    virtual void ShowGaugeNote(const QString& text) = 0;
    // Says in the status bar, for a while, that the zoom video `path` is written.
    virtual void ShowFilmWritten(const QString& path) = 0;
};

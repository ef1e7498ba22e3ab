#pragma once
// What the Julia preview command sees of its tool window: whether it is shown, and the picture
// and caption it shows.

#include <QImage>
#include <QString>

class JuliaPreviewView {
public:
    virtual ~JuliaPreviewView() = default;
    virtual bool PreviewShown() const = 0;
    virtual void ShowPreview(const QImage& image, const QString& caption) = 0;
};

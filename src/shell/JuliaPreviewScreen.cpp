/*
 * Forwards the preview view's calls to the Julia preview window it refers to, which must outlive
 * it.
 */
#include "shell/JuliaPreviewScreen.h"

#include "toolwindows/JuliaPreview.h"

bool JuliaPreviewScreen::PreviewShown() const {
    return m_window.isVisible();
}

void JuliaPreviewScreen::ShowPreview(const QImage& image, const QString& caption) {
    m_window.ShowPicture(image, caption);
}

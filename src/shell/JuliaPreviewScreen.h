#pragma once
// The Julia preview window as the view its command draws into.

#include "shell/commands/JuliaPreviewView.h"

class TJuliaPreview;

class JuliaPreviewScreen final : public JuliaPreviewView {
public:
    explicit JuliaPreviewScreen(TJuliaPreview& window) : m_window(window) {}
    bool PreviewShown() const override;
    void ShowPreview(const QImage& image, const QString& caption) override;

private:
    TJuliaPreview& m_window;
};

/*
 * Adapts the Colours window to the ColoursView interface. The constructor routes the window's
 * colouring changes, colour choice, load and save to the command hub through lambdas that hold the
 * hub by reference. The Show methods pass the hub's state back to the window. The hub must outlive
 * the window.
 */
#include "shell/ColoursWindowView.h"

#include "shell/MainFormViews.h"
#include "shell/commands/CommandHub.h"
#include "toolwindows/ColoursWindow.h"

ColoursWindowView::ColoursWindowView(QWidget& owner, CommandHub& hub) {
    TColoursWindow::Actions actions;
    actions.changed = [&hub](const zentrova::Colouring& colouring) {
        hub.ColouringChanged(colouring);
    };
    actions.chooseColour = [&hub](std::uint32_t initial, const QString& title) {
        return hub.ChooseColour(initial, title);
    };
    actions.load = [&hub] { hub.LoadPaletteClick(); };
    actions.save = [&hub] { hub.SavePaletteClick(); };
    // The window is a child of owner, so the widget tree deletes it; m_window only refers to it.
    m_window = new TColoursWindow(std::move(actions), &owner);
}

void ColoursWindowView::ShowWindow() {
    // Raising and activating bring forward a window that is already open but behind others.
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void ColoursWindowView::ShowColouring(const zentrova::Colouring& colouring) {
    m_window->SetColouring(colouring);
}

void ColoursWindowView::ShowShadingPending(bool pending) {
    m_window->ShowShadingPending(pending);
}

void InstallColoursWindow(QWidget& owner, CommandHub& hub) {
    // The hub keeps the view it is given.
    hub.SetColoursView(std::make_unique<ColoursWindowView>(owner, hub));
}

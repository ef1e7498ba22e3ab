#pragma once
// The Edit menu: the view on the screen as location text on the clipboard, a view read back from
// the clipboard (location text or the bare forms people post), and the picture as an image.

#include "files/location.h"
#include "shell/commands/CommandViews.h"

#include <QString>

#include <functional>
#include <string>

class DrawingControl;

class ViewClipboard {
public:
    ViewClipboard(const CommandViews& views, DrawingControl& drawing);

    // Edit > Copy View: the location text of the view on the screen.
    void CopyView1Click();
    // Edit > Paste View: fills the Parameters window with the pasted view and draws it; a text
    // that holds no view is reported with what is missing.
    void PasteView1Click();
    // Edit > Copy Picture: the picture on the screen as an image.
    void CopyPicture1Click();

    // Fills the Parameters window with `location`'s view and draws it; false, after a message,
    // when a parameter record cannot hold it.
    bool ShowLocation(const zentrova::Location& location);

    // What a view carries beyond the record's fields (the Julia seed): added to a copied
    // location, and taken from a pasted or opened one before it is drawn ("" when taken, else
    // why not: the view is then not drawn and the message is shown).
    void SetExtras(std::function<void(zentrova::Location&)> add,
                   std::function<std::string(const zentrova::Location&)> take) {
        m_addExtras = std::move(add);
        m_takeExtras = std::move(take);
    }

private:
    bool HasPicture();
    void Warn(const QString& text);

    MainDocument m_doc;
    ParametersView& m_params;
    PictureView& m_picture;
    Dialogs& m_dialogs;
    DrawingControl& m_drawing;
    std::function<void(zentrova::Location&)> m_addExtras;
    std::function<std::string(const zentrova::Location&)> m_takeExtras;
};

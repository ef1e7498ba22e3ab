#include "toolwindows/tool_fonts.h"

namespace zentrova::toolwindows {

QFont arialFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    // Regular weight, set explicitly so that a control inside a bold window stays regular.
    font.setWeight(QFont::Normal);
    return font;
}

QFont systemFont(int pixelSize) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    // Regular weight, as with arialFont.
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace zentrova::toolwindows

// zentrova-icon: writes the program's own icon as a square PNG for the desktop's icon theme.
//
//   zentrova-icon OUTPUT.png

#include "resources/ProgramIcon.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zentrova-icon OUTPUT.png\n", stderr);
        return 2;
    }
    const QImage icon = zentrova::PaintProgramIcon();
    // Icon themes want square icons: the picture is centred on a transparent square.
    const int side = std::max(icon.width(), icon.height());
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        painter.drawImage((side - icon.width()) / 2, (side - icon.height()) / 2, icon);
    }
    if (!square.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "zentrova-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Program start-up: the title, the four windows in their order, then the event loop.

#include "render/kernel.h"
#include "resources/ProgramIcon.h"
#include "shell/AppWindows.h"
#include "shell/QtDialogs.h"
#include "shell/Unit1.h"
#include "shell/commands/AppTitle.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zentrova::kApplicationTitle));
    zentrova::SetKernelFpuEnvironment();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(zentrova::PaintProgramIcon())));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zentrova, an explorer of the Mandelbrot set."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE.mnd"),
                                 QStringLiteral("A parameter file to open at start-up."));
    parser.process(app);

    QtDialogs dialogs;
    const auto windows = CreateAppWindows(dialogs);
    // Closing the main window ends the process there and then, even in the middle of a
    // drawing that is pumping events inside a menu command.
    windows->MainForm->SetEndProgram([] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    windows->MainForm->show();
    // The tool windows stay above the main window even where no window manager keeps them so.
    windows->Toolbox->raise();
    windows->RUParameters->raise();
    // A file named on the command line opens once the event loop runs, as Open would open it.
    if (!parser.positionalArguments().isEmpty()) {
        const QString path = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
        QTimer::singleShot(0, windows->MainForm.get(),
                           [form = windows->MainForm.get(), path] { form->OpenFile(path); });
    }
    app.exec();
    return 0;
}

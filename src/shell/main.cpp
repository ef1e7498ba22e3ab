// Program start-up: the title, the four windows in their order, then the event loop.

#include "engine/x87_kernel.h"
#include "resources/ProgramIcon.h"
#include "shell/AppWindows.h"
#include "shell/QtDialogs.h"
#include "shell/Unit1.h"
#include "shell/commands/AppTitle.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The first argument that is not an option (QApplication has taken its own out of argv), as
// an absolute path of the bytes given.
std::optional<std::string> FirstPathArgument(int argc, char** argv) {
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (argument.empty() || (options && argument.front() == '-'))
            continue;
        if (argument.front() == '/')
            return argument;
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        return error ? argument : (folder / argument).string();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zentrova::kApplicationTitle));
    zentrova::SetKernelFpuEnvironment();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(zentrova::PaintProgramIcon())));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zentrova, an explorer of the Mandelbrot set."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE.mnd"),
        QStringLiteral("A parameter file to open at start-up, or a location file (.kfr)."));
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
    // A file named on the command line opens once the event loop runs, as Open would open it;
    // its name goes to the system as the bytes given.
    if (const std::optional<std::string> path = FirstPathArgument(argc, argv)) {
        QTimer::singleShot(0, windows->MainForm.get(),
                           [form = windows->MainForm.get(), path] { form->OpenFile(*path); });
    }
    app.exec();
    return 0;
}

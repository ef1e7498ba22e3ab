// The main window on a desktop whose window manager draws the frames: the test starts its own X
// server (Xvfb) with openbox on a free display, and skips when either is not installed.

#include "shell/AppWindows.h"
#include "shell/QtDialogs.h"
#include "shell/Unit1.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr QSize kScreenSize(1280, 1024);
constexpr int kStartTimeoutMs = 20000;

// A child process started with its output thrown away, ended when this object goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    // Starts program with args; keepFd stays open in the child (-1: none).
    bool start(const std::string& program, std::vector<std::string> args, int keepFd = -1) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (keepFd >= 0) // dup2 onto itself clears close-on-exec
            posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int failed =
            posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            m_pid = 0;
        return !failed;
    }

private:
    pid_t m_pid = 0;
};

// Xvfb on the first free display, with openbox managing it.
class Desktop {
public:
    // Starts both and points the program's X connection at them; the reason when it cannot.
    std::optional<std::string> start() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (xvfb.isEmpty() || openbox.isEmpty())
            return "Xvfb or openbox is not installed";

        // Xvfb writes the number of the display it took once it accepts connections.
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            return "no pipe";
        const std::string size = std::to_string(kScreenSize.width()) + "x" +
                                 std::to_string(kScreenSize.height()) + "x24";
        const bool started = m_server.start(
            xvfb.toStdString(),
            {"-displayfd", std::to_string(ready[1]), "-screen", "0", size, "-nolisten", "tcp"},
            ready[1]);
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (started && poll(&wait, 1, kStartTimeoutMs) == 1 && read(ready[0], &c, 1) == 1 &&
               c != '\n')
            number += c;
        close(ready[0]);
        if (number.empty())
            return "Xvfb did not start";

        const std::string display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (!m_manager.start(openbox.toStdString(), {"--sm-disable"}))
            return "openbox did not start";
        return std::nullopt;
    }

private:
    // Declared in start order, so the window manager ends before its server.
    Child m_server;
    Child m_manager;
};

// Waits until the window manager has drawn the window's frame; false after the time-out.
bool waitUntilFramed(QWidget& window, int timeoutMs) {
    return QTest::qWaitFor(
        [&] { return window.windowHandle() && !window.windowHandle()->frameMargins().isNull(); },
        timeoutMs);
}

// Waits until the window manager frames what is mapped. A window mapped while the manager is still
// starting up can be missed, so the probe window is mapped again until it is framed.
bool waitForWindowManager() {
    QWidget probe;
    probe.resize(100, 80);
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        probe.show();
        if (waitUntilFramed(probe, 1000))
            return true;
        probe.hide();
    }
    return false;
}

std::string describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

TEST(MainWindowOnADesktop, HasItsDesignedOuterSizeCentredOnTheScreen) {
    Desktop desktop;
    if (const auto why = desktop.start())
        GTEST_SKIP() << *why;
    int argc = 1;
    char name[] = "desktop_frame_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ASSERT_EQ(app.primaryScreen()->geometry().size(), kScreenSize);

    ASSERT_TRUE(waitForWindowManager()) << "the window manager framed no window";

    QtDialogs dialogs;
    const auto windows = CreateAppWindows(dialogs);
    TMainForm& form = *windows->MainForm;
    form.SetEndProgram([] {});
    form.show();
    ASSERT_TRUE(waitUntilFramed(form, kStartTimeoutMs));

    const QRect designed(QPoint((kScreenSize.width() - 373) / 2, (kScreenSize.height() - 413) / 2),
                         QSize(373, 413));
    // The window's geometry as the X server reported it last, with the frame as measured now.
    const auto outer = [&] {
        return form.geometry().marginsAdded(form.windowHandle()->frameMargins());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return outer() == designed; }, 5000))
        << "main window with its frame: " << describe(outer()) << ", designed "
        << describe(designed);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The dialogs interface: the general error report, the Qt message boxes' icons, captions and
// buttons and their place over the main window, and the conversion of filter lists to Qt's form.

#include "ScriptedDialogs.h"

#include "shell/AppWindows.h"
#include "shell/QtDialogs.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit3.h"
#include "toolwindows/Unit4.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// ScriptedDialogs records each message instead of showing it, so the test reads back what
// ReportError built: a Stop box with the program's caption, a single Ok button, and the text given
// with a full stop added at its end.
TEST(Dialogs, GeneralErrorReportUsesTheTitleAStopIconAndAFullStop) {
    ScriptedDialogs dialogs;
    dialogs.ReportError(QStringLiteral("'1e3' is not a valid integer value"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto& shown = dialogs.messages.front();
    EXPECT_EQ(shown.kind, Dialogs::MessageKind::Stop);
    EXPECT_EQ(shown.caption, QStringLiteral("Zentrova 1.0"));
    EXPECT_EQ(shown.text, QStringLiteral("'1e3' is not a valid integer value."));
    EXPECT_EQ(shown.buttons, Dialogs::Buttons::Ok);
}

// Each label and pattern pair of the list becomes one Qt filter. A label that already names its
// patterns in brackets is kept as it is, and one without them gets them added. Semicolons between
// patterns become spaces, so "Pictures|*.bmp;*.dib" gives "Pictures (*.bmp *.dib)".
TEST(Dialogs, FilterListsBecomeQtFilters) {
    const std::pair<const char*, QStringList> cases[] = {
        {"Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*",
         {QStringLiteral("Mandelbrot File (*.mnd)"), QStringLiteral("Tutti i file (*.*)")}},
        {"Immagini (*.bmp)|*.bmp|Tutti i file|*.*",
         {QStringLiteral("Immagini (*.bmp)"), QStringLiteral("Tutti i file (*.*)")}},
        {"Pictures|*.bmp;*.dib", {QStringLiteral("Pictures (*.bmp *.dib)")}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(QtDialogs::QtFilters(QString::fromLatin1(filter)), expected) << filter;
}

TEST(Dialogs, AFilterOfOneExtensionGivesItToNamesTypedWithoutOne) {
    // SuffixOf gives an extension only when the filter names exactly one concrete pattern; "*.*"
    // and a filter of two patterns give none.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"Immagini PNG (*.png)", QStringLiteral("png")},
        {"Immagini (*.bmp)", QStringLiteral("bmp")},
        {"Tutti i file (*.*)", std::nullopt},
        {"Pictures (*.bmp *.dib)", std::nullopt},
    };
    for (const auto& [filter, suffix] : cases)
        EXPECT_EQ(QtDialogs::SuffixOf(QString::fromLatin1(filter)), suffix) << filter;

    // In the dialog: the PNG entry chosen, a bare name is saved as .png; back on the first
    // entry, as .bmp.
    QtDialogs dialogs;
    // The fields are the title, the filter list, the default extension and the preset name, in
    // that order, as the expectations further down bear out.
    const Dialogs::FileRequest request{
        QStringLiteral("Save Image File"),
        QStringLiteral("Immagini (*.bmp)|*.bmp|Tutti i file|*.*|Immagini PNG (*.png)|*.png"),
        QStringLiteral("bmp"), QStringLiteral("picture")};
    // Each pair is the filter picked in the dialog and the extension the bare name must end up
    // with. "*.*" names no extension, so the name keeps bmp.
    for (const auto& [filter, extension] :
         {std::pair{"Immagini PNG (*.png)", ".png"}, std::pair{"Immagini (*.bmp)", ".bmp"},
          std::pair{"Tutti i file (*.*)", ".bmp"}}) {
        QString suffix;
        // SaveFile blocks in the dialog's own event loop, so a zero timer is the way to act on the
        // dialog once it is open. The init-capture copies the structured binding because a lambda
        // cannot capture a structured binding directly before C++20.
        QTimer::singleShot(0, [&, filter = filter] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(QLatin1String(filter));
            // The signal is emitted by hand so that the dialog's filter-change handling runs for
            // the chosen entry as it would after a user's pick.
            emit dialog->filterSelected(QLatin1String(filter));
            suffix = dialog->defaultSuffix();
            // accept is a slot, so invokeMethod can call it by name; the dialog then takes the
            // preset name "picture".
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const auto chosen = dialogs.SaveFile(request);
        ASSERT_TRUE(chosen.has_value()) << filter;
        // The result is a full path, so only its end, the name plus the added extension, is
        // compared.
        EXPECT_TRUE(chosen->endsWith(QStringLiteral("/picture") + QLatin1String(extension)))
            << filter << " " << chosen->toStdString();
    }
}

// A save dialog asks before replacing a file unless the caller asks itself once the name is
// settled (a film's name gets .mp4 first).
TEST(Dialogs, ASaveDialogConfirmsOverwritingUnlessTheCallerDoes) {
    QtDialogs dialogs;
    for (const bool confirm : {true, false}) {
        // asks starts as the opposite of the expected value, so the check below fails if the
        // timer's lambda never found the dialog.
        bool asks = !confirm;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Turning confirmOverwrite off must set DontConfirmOverwrite on the dialog, leaving
            // the question to the caller.
            asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            // Closing rather than accepting makes SaveFile return no name, which the next check
            // expects.
            dialog->close();
        });
        Dialogs::FileRequest request{QStringLiteral("Export Zoom Video"),
                                     QStringLiteral("MP4 Video (*.mp4)|*.mp4"),
                                     QStringLiteral("mp4"), QStringLiteral("dive.mp4")};
        request.confirmOverwrite = confirm;
        EXPECT_FALSE(dialogs.SaveFile(request).has_value());
        EXPECT_EQ(asks, confirm);
    }
}

TEST(Dialogs, QtFileDialogsTakeTheirSettingsAndCutThePresetName) {
    QtDialogs dialogs;
    const QString longName(100, QLatin1Char('a'));
    QString title;
    QStringList filters;
    QString suffix;
    bool nonNative = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        // This records whether the dialog was drawn by Qt instead of the platform's native dialog.
        nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen =
        dialogs.SaveFile({QStringLiteral("Save a Mandelbrot File"),
                          QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*"),
                          QStringLiteral("mnd"), longName});
    EXPECT_EQ(title, QStringLiteral("Save a Mandelbrot File"));
    EXPECT_EQ(filters, QStringList({QStringLiteral("Mandelbrot File (*.mnd)"),
                                    QStringLiteral("Tutti i file (*.*)")}));
    EXPECT_EQ(suffix, QStringLiteral("mnd"));
    EXPECT_TRUE(nonNative);
    ASSERT_TRUE(chosen.has_value());
    // The preset name was cut to 79 characters, and the default extension was added.
    EXPECT_TRUE(chosen->endsWith(QLatin1Char('/') + longName.left(79) + QStringLiteral(".mnd")))
        << chosen->toStdString();

    // With no preset name, closing the open dialog must also come back empty.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialogs
                     .OpenFile({QStringLiteral("Open a Mandelbrot File"),
                                QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*"),
                                QStringLiteral("mnd"), std::nullopt})
                     .has_value());
}

// Each row gives the kind and buttons asked for, the icon and buttons the Qt box must show, the
// button the test clicks, and the answer Message must return for it.
struct BoxCase {
    Dialogs::MessageKind kind;
    Dialogs::Buttons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::StandardButton pressed;
    Dialogs::Button answer;
};

class QtMessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtMessageBoxes, ShowTheKindsIconCaptionAndButtonsAndReturnThePressedOne) {
    const BoxCase c = GetParam();
    QtDialogs dialogs;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        caption = box->windowTitle();
        text = box->text();
        shown = box->standardButtons();
        // The clicked button must be one the box shows, or button() has nothing to click; every
        // row keeps pressed within shownButtons.
        box->button(c.pressed)->click();
    });
    const Dialogs::Button answer = dialogs.Message(
        c.kind, QStringLiteral("Warning"), QStringLiteral("Error in Iterations field."), c.buttons);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(caption, QStringLiteral("Warning"));
    EXPECT_EQ(text, QStringLiteral("Error in Iterations field."));
    EXPECT_EQ(shown, c.shownButtons);
    EXPECT_EQ(answer, c.answer);
}

using K = Dialogs::MessageKind;
using B = Dialogs::Buttons;
using A = Dialogs::Button;
// The Error and Stop kinds both map to the Critical icon and Confirmation maps to Question.
// Three-button confirmations are checked with both Yes and Cancel pressed.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, QtMessageBoxes,
    ::testing::Values(
        BoxCase{K::Warning, B::Ok, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, A::Ok},
        BoxCase{K::Warning, B::OkCancel, QMessageBox::Warning,
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, A::Cancel},
        BoxCase{K::Error, B::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, A::Ok},
        BoxCase{K::Stop, B::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, A::Ok},
        BoxCase{K::Information, B::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
                A::Ok},
        BoxCase{K::Confirmation, B::YesNo, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No, A::No},
        BoxCase{K::Confirmation, B::YesNoCancel, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, A::Yes},
        BoxCase{K::Confirmation, B::YesNoCancel, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
                A::Cancel}));

// The program's windows as at start-up, with the message boxes and file dialogs it really uses.
class DialogsOverTheProgram : public ::testing::Test {
protected:
    void SetUp() override {
        windows = CreateAppWindows(dialogs);
        windows->MainForm->SetEndProgram([] {});
        windows->MainForm->show();
        // Waiting for the exposure gives the main window its real geometry before any dialog is
        // placed over it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->MainForm.get()));
    }

    // Makes the given window the active one, as a click into it does.
    static void activate(QWidget* window) {
        window->activateWindow();
        // activateWindow only asks for activation, so the test waits until the window is really
        // the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Runs the dialog that show() opens and returns where it appeared, closing it at once.
    template <typename Show> QRect placeOfDialog(Show show) {
        QRect place;
        // The timer fires inside the modal loop that show() starts. frameGeometry takes the frame
        // into account so the dialog can be compared with the main window's frameGeometry.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            place = dialog->frameGeometry();
            dialog->close();
        });
        show();
        return place;
    }

    QtDialogs dialogs;
    std::unique_ptr<AppWindows> windows;
};

// A box or dialog counts as centred when its middle lies within a pixel of the main window's.
void expectCentredOver(const QRect& place, const QWidget* mainWindow) {
    // An invalid rectangle means the timer's lambda never ran, because place stays
    // default-constructed.
    ASSERT_TRUE(place.isValid());
    const QPoint offset = place.center() - mainWindow->frameGeometry().center();
    // The tolerance is measured in Manhattan distance, so an offset of (1, 1) passes and one of
    // (2, 1) does not.
    EXPECT_LE(offset.manhattanLength(), 2)
        << "dialog at " << place.x() << "," << place.y() << " " << place.width() << "x"
        << place.height() << ", main window at " << mainWindow->x() << "," << mainWindow->y();
}

TEST_F(DialogsOverTheProgram, MessageBoxesOpenCentredOverTheMainWindowWhicheverWindowIsActive) {
    // Message boxes must be centred over the main window whichever window is active, whether the
    // Toolbox, the Parameters window or the main window itself.
    QWidget* const active[] = {windows->Toolbox.get(), windows->RUParameters.get(),
                               windows->MainForm.get()};
    for (QWidget* window : active) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        activate(window);
        const QRect place = placeOfDialog([&] {
            dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                            QStringLiteral("Error in Iterations field."), Dialogs::Buttons::Ok);
        });
        expectCentredOver(place, windows->MainForm.get());
    }
}

TEST_F(DialogsOverTheProgram, FileDialogsOpenCentredOverTheMainWindowToo) {
    activate(windows->Toolbox.get());
    const QRect place = placeOfDialog([&] {
        dialogs.OpenFile({QStringLiteral("Open a Mandelbrot File"),
                          QStringLiteral("Mandelbrot File (*.mnd)|*.mnd"), QStringLiteral("mnd"),
                          std::nullopt});
    });
    // The dialog is larger than the offscreen test screen allows below the main window's middle,
    // so Qt pushes it up onto the screen; across, it is centred.
    const QRect mainWindow = windows->MainForm->frameGeometry();
    // Across, the centres must match to within one pixel; down, it is only required that the
    // dialog still covers the main window's middle.
    EXPECT_LE(std::abs(place.center().x() - mainWindow.center().x()), 1) << place.x();
    EXPECT_TRUE(place.contains(mainWindow.center()));
}

} // namespace

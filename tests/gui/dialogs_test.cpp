// The dialogs interface: the general error report, the Qt message boxes' icons, captions and
// buttons, and the conversion of filter lists to Qt's form.

#include "ScriptedDialogs.h"

#include "shell/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(dialogs
                     .OpenFile({QStringLiteral("Open a Mandelbrot File"),
                                QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*"),
                                QStringLiteral("mnd"), std::nullopt})
                     .has_value());
}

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

} // namespace

#include "shell/commands/ZoomVideoExport.h"

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "model/render_state.h"
#include "render/start_checks.h"
#include "shell/commands/CommandViews.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/FilmExportSupport.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "video/dive_plan.h"
#include "video/zoom_dive.h"

#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QMetaObject>
#include <QProgressDialog>

#include <atomic>
#include <cmath>
#include <thread>

using namespace zentrova;

namespace {

constexpr int kFilmFps = 30;

QString Remaining(double seconds) {
    if (seconds < 0.0)
        return QString();
    const long s = std::lround(seconds);
    return QStringLiteral(", about %1:%2 left").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

void ExportZoomVideo(const CommandViews& views, DrawingControl& drawing,
                     const zentrova::Colouring* smooth) {
    Dialogs& dialogs = views.dialogs;
    const FractalRecord& record = views.document.Record;
    // The view on the screen; with nothing drawn yet the Parameters window's texts are the view.
    const bool drawn = record.State != std::uint8_t(RenderState::None);
    const StartFields fields = drawn ? drawing.ShownFields() : views.parameters.ReadStartFields();
    // A film dives as deep as its view: Deep Zoom is implied wherever doubles no longer suffice.
    const StartCheck check = CheckStartFields(fields, StartOptions{true});
    if (check.error) {
        if (check.error->kind == StartError::Kind::NotInteger)
            dialogs.ReportError(QString::fromStdString(check.error->message));
        else
            dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                            QString::fromStdString(check.error->message), Dialogs::Buttons::Ok);
        return;
    }
    const StartValues& values = *check.values;
    const double magnitude = values.view.MagnitudeValue;
    if (!(magnitude > video::kDiveStartMagnitude) || !std::isfinite(magnitude)) {
        dialogs.Message(Dialogs::MessageKind::Information, QStringLiteral("Export Zoom Video"),
                        QStringLiteral("A zoom video dives from the whole set (magnitude 0.4) to "
                                       "the view: the view's magnitude must be above 0.4."),
                        Dialogs::Buttons::Ok);
        return;
    }

    const std::optional<std::string> path = AskFilmPath(dialogs, record.DefaultName.Str());
    if (!path)
        return;
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(*path));
    // The target carries a magnitude beyond a double's range as its text, which the plan follows.
    video::DiveTarget target = video::DiveTargetOf(check.fields, values, {});
    const std::optional<Dialogs::FilmChoice> choice =
        dialogs.AskFilm({video::DefaultDiveSeconds(target), 1280, 720});
    if (!choice)
        return;
    const auto planned = video::MakeDivePlan(target, choice->width & ~1, choice->height & ~1,
                                             choice->seconds, kFilmFps);
    if (const auto* reason = std::get_if<std::string>(&planned)) {
        dialogs.ReportError(QString::fromStdString(*reason));
        return;
    }
    const video::DivePlan& plan = std::get<video::DivePlan>(planned);
    // A drawing running on this thread would compete with the film for the processors.
    drawing.StopIfRunning();

    target.colors = BuildColorTable(check.fields.colors, values.maxIter).entries;
    if (smooth)
        target.smooth = *smooth;
    QProgressDialog progress(QStringLiteral("Drawing the first keyframes..."),
                             QStringLiteral("Cancel"), 0, plan.frames, &views.picture.Window());
    progress.setObjectName(QStringLiteral("ZoomVideoProgress"));
    progress.setWindowTitle(QStringLiteral("Export Zoom Video"));
    // Not modal, so that the main window can still be asked to close; the other windows take
    // no input meanwhile, as under a modal dialog.
    progress.setWindowModality(Qt::NonModal);
    const InputToDialogsOnly still;
    // Above the tool windows, which stay on top of the program's windows.
    progress.setWindowFlag(Qt::WindowStaysOnTopHint);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    std::atomic<bool> cancel{false};
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&cancel, &progress] {
        cancel = true;
        progress.setLabelText(QStringLiteral("Cancelling..."));
    });
    video::DiveOptions options;
    options.threads = DefaultKernelThreads();
    options.cancel = &cancel;
    options.progress = [&progress, &cancel](const video::DiveProgress& p) {
        QMetaObject::invokeMethod(
            &progress,
            [&progress, &cancel, p] {
                if (cancel)
                    return;
                progress.setValue(p.framesDone);
                progress.setLabelText(QStringLiteral("Frames %1 of %2, keyframes %3 of %4%5")
                                          .arg(p.framesDone)
                                          .arg(p.frames)
                                          .arg(p.keyframesDone)
                                          .arg(p.keyframes)
                                          .arg(Remaining(p.secondsLeft)));
            },
            Qt::QueuedConnection);
    };

    // Closing the main window meanwhile asks whether to stop the film; Yes cancels it as Cancel
    // does and quits once the partial file is gone.
    bool quit = false;
    views.picture.SetCloseGuard([&] {
        if (quit)
            return false;
        const Dialogs::Button answer = dialogs.Message(
            Dialogs::MessageKind::Confirmation,
            Dialogs::DefaultCaption(Dialogs::MessageKind::Confirmation),
            QStringLiteral("The zoom video %1 is not finished. Stop it and quit?").arg(shownPath),
            Dialogs::Buttons::YesNo);
        if (answer == Dialogs::Button::Yes) {
            quit = true;
            cancel = true;
            progress.setLabelText(QStringLiteral("Cancelling..."));
        }
        return false;
    });

    QEventLoop loop;
    video::DiveResult result;
    const std::string targetPath = *path;
    std::thread worker([&] {
        result = video::MakeZoomVideo(targetPath, target, plan, options);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    views.picture.SetCloseGuard(nullptr);
    progress.close();

    if (quit) {
        views.picture.Window().close();
        return;
    }
    if (!result.error.empty())
        dialogs.ReportError(QStringLiteral("Cannot write the zoom video %1: %2")
                                .arg(shownPath, QString::fromStdString(result.error)));
    else if (!result.cancelled)
        views.picture.ShowFilmWritten(shownPath);
}

// Whole drawings started from the main window, as a user starts them: the time of the passes
// and, of that, the time the event pump and the screen refreshes take.
#include "shell/AppWindows.h"
#include "shell/Unit1.h"
#include "shell/commands/ColourControl.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/picture/PictureControls.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/spin_edit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A window's control by its object name: the controls are private to their windows.
template <class T> T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control)
        std::abort();
    return control;
}

// Answers every box with OK; the drawings here show none.
class SilentDialogs : public Dialogs {
public:
    Button Message(MessageKind, const QString&, const QString&, Buttons) override {
        return Button::Ok;
    }
    std::optional<QString> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<FilmChoice> AskFilm(const FilmChoice&) override { return std::nullopt; }
    std::optional<QColor> ChooseColour(const QColor&, const QString&) override {
        return std::nullopt;
    }
};

void BM_DrawingFromTheMainWindow(benchmark::State& state, const char* priority, const char* mode,
                                 const char* iterations, int width = 1024, int height = 768,
                                 bool smooth = false) {
    SilentDialogs dialogs;
    auto windows = CreateAppWindows(dialogs);
    TMainForm& form = *windows->MainForm;
    form.show();
    TRUParameters& p = *windows->RUParameters;
    Control<TSpinEdit>(p, "edWidth")->setText(QString::number(width));
    Control<TSpinEdit>(p, "edHeight")->setText(QString::number(height));
    Control<QLineEdit>(p, "edIter")->setText(QString::fromLatin1(iterations));
    Control<QComboBox>(p, "ComboBox3")->setEditText(QString::fromLatin1(priority));
    Control<QComboBox>(p, "ComboBox2")->setEditText(QString::fromLatin1(mode));
    Control<QAction>(form, "AutoHide1")->setChecked(false);
    // Smooth colours for these drawings only: the menu item would keep the choice for the next run.
    form.Colours().SetSmooth(smooth);
    double overhead = 0.0;
    double total = 0.0;
    // The longest time the window waited for its events during a drawing: a timer that fires
    // whenever the events run.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer events;
    events.setInterval(0);
    QObject::connect(&events, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    for (auto _ : state) {
        events.start();
        clock.start();
        last = 0;
        form.Start1Click();
        events.stop();
        overhead += form.Drawing().LastOverheadSeconds();
        total += form.Drawing().LastDrawingSeconds();
    }
    state.counters["longest_wait_ms"] = static_cast<double>(longest) * 1e-6;
    state.counters["overhead_%"] = 100.0 * overhead / total;
    state.counters["pump_and_refresh_ms"] =
        1000.0 * overhead / static_cast<double>(state.iterations());
}

// 1024 x 768 pictures of the default view.
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Hight_None_1000, "Hight", "None", "1000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Hight_Normal_1000, "Hight", "Normal", "1000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Hight_Normal_16000, "Hight", "Normal", "16000")
    ->Unit(benchmark::kMillisecond);
// The same with smooth colours: continuous counts, their plane and the gradient on the screen.
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Hight_Normal_1000_Smooth, "Hight", "Normal", "1000",
                  1024, 768, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Hight_Normal_16000_Smooth, "Hight", "Normal",
                  "16000", 1024, 768, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Low_Normal_1000, "Low", "Normal", "1000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Background_Normal_1000, "Background", "Normal",
                  "1000")
    ->Unit(benchmark::kMillisecond);

// The time from the start command to the picture of pass 1 handed to the screen (a picture that
// is not white at its top-left pixel), for a 2000 x 2000 picture of the default view, Normal,
// 1000 iterations: the time of the benchmark is that latency alone.
void BM_FirstPicture(benchmark::State& state) {
    SilentDialogs dialogs;
    auto windows = CreateAppWindows(dialogs);
    TMainForm& form = *windows->MainForm;
    form.show();
    TRUParameters& p = *windows->RUParameters;
    Control<TSpinEdit>(p, "edWidth")->setText(QStringLiteral("2000"));
    Control<TSpinEdit>(p, "edHeight")->setText(QStringLiteral("2000"));
    Control<QLineEdit>(p, "edIter")->setText(QStringLiteral("1000"));
    Control<QComboBox>(p, "ComboBox3")->setEditText(QStringLiteral("Hight"));
    Control<QComboBox>(p, "ComboBox2")->setEditText(QStringLiteral("Normal"));
    Control<QAction>(form, "AutoHide1")->setChecked(false);
    QElapsedTimer clock;
    double first = -1.0;
    TImage* image = Control<TImage>(form, "Image1");
    QObject::connect(image, &TImage::PictureChanged, [&] {
        if (first < 0.0 && image->Picture().pixel(0, 0) != qRgb(255, 255, 255))
            first = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    });
    for (auto _ : state) {
        first = -1.0;
        clock.start();
        form.Start1Click();
        state.SetIterationTime(first);
    }
}
BENCHMARK(BM_FirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

// 2000 x 2000 pictures with few iterations, where the pump and the refreshes weigh most: the
// Background priority against Hight.
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Hight_None_100_2000, "Hight", "None", "100", 2000,
                  2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Background_None_100_2000, "Background", "None",
                  "100", 2000, 2000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

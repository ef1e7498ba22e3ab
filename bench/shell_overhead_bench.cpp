// Whole drawings started from the main window, as a user starts them: the time of the passes
// and, of that, the time the event pump and the screen refreshes take.
#include "render/DrawingControl.h"
#include "shell/AppWindows.h"
#include "shell/Dialogs.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit4.h"
#include "toolwindows/spin_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Answers every box with OK; the drawings here show none.
class SilentDialogs : public Dialogs {
public:
    Button Message(MessageKind, const QString&, const QString&, Buttons) override {
        return Button::Ok;
    }
    std::optional<QString> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileRequest&) override { return std::nullopt; }
};

void BM_DrawingFromTheMainWindow(benchmark::State& state, const char* priority, const char* mode,
                                 const char* iterations, int width = 1024, int height = 768) {
    SilentDialogs dialogs;
    auto windows = CreateAppWindows(dialogs);
    TMainForm& form = *windows->MainForm;
    form.show();
    TRUParameters& p = *windows->RUParameters;
    p.edWidth->setText(QString::number(width));
    p.edHeight->setText(QString::number(height));
    p.edIter->setText(QString::fromLatin1(iterations));
    p.ComboBox3->setEditText(QString::fromLatin1(priority));
    p.ComboBox2->setEditText(QString::fromLatin1(mode));
    form.AutoHide1->setChecked(false);
    double overhead = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        form.Start1Click();
        overhead += form.Drawing().LastOverheadSeconds();
        total += form.Drawing().LastDrawingSeconds();
    }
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
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Low_Normal_1000, "Low", "Normal", "1000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawingFromTheMainWindow, Background_Normal_1000, "Background", "Normal",
                  "1000")
    ->Unit(benchmark::kMillisecond);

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

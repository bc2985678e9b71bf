// Showing a large result: the result box taking a 100000-number list (from its set, as a run
// hands it over, and as text, as an edit starts), whole five-star runs (result: the full list)
// from the click on 组号 to the result on screen, in a fresh window and warm, and 导出 of that
// result to a file.

#include "conditions/condition_kinds.h"
#include "conditions/kind_codes.h"
#include "engine/number_list.h"
#include "ui/main/main_window.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/number_list_view.h"
#include "ui/widgets/result_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zorvane;
using namespace zorvane::ui;

// The compound row that keeps every five-star number.
static ConditionRecord everyFiveStarNumber() {
    const std::string all = "0123456789";
    return {"复式 " + all + "," + all + "," + all + "," + all + "," + all, kind::kPositionCompound,
            true};
}

// Each iteration clicks 组号 and waits until the full list is on screen.
static void runToScreen(benchmark::State& state, MainWindow& window) {
    auto* generate = window.findChild<QPushButton*>("按钮_算号");
    auto* count = window.findChild<QLabel*>("标签_注数");
    QCoreApplication::processEvents();
    for (auto _ : state) {
        generate->click();
        while (window.generationRunning()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        window.repaint();
        if (count->text() != "100000注") {
            state.SkipWithError("the run did not give the full list");
            break;
        }
    }
}

// The first 组号 of a fresh window in a fresh process, with the product's own filters: one
// compound row whose result is all 100000 five-star numbers, from the click to the result on
// screen. Registered first and run once, so nothing (worker pool, fonts, layouts) is warm yet.
static void BM_FirstRunInFreshWindowToScreen(benchmark::State& state) {
    MainWindow window(QDir::tempPath());
    window.show();
    window.chooseStars(5);
    window.appendCondition(everyFiveStarNumber());
    runToScreen(state, window);
}
BENCHMARK(BM_FirstRunInFreshWindowToScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_ResultBoxShowsFiveStarSet(benchmark::State& state) {
    const StarSet all = StarSet::full(5);
    ResultBox box;
    box.resize(588, 100);
    box.show();
    for (auto _ : state) {
        box.setNumbers(all);
        box.numberView()->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ResultBoxShowsFiveStarSet)->Unit(benchmark::kMillisecond);

// The text form: what an edit of a shown result starts with.
static void BM_ResultBoxShowsFiveStarFullList(benchmark::State& state) {
    const QString list = QString::fromStdString(fullList(5));
    ResultBox box;
    box.resize(588, 100);
    box.show();
    for (auto _ : state) {
        box.setText(list);
        box.repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(box.blockCount());
    }
}
BENCHMARK(BM_ResultBoxShowsFiveStarFullList)->Unit(benchmark::kMillisecond);

// The same one-row run again and again in one window: the warm click-to-screen time.
static void BM_RunToScreenWarm(benchmark::State& state) {
    MainWindow window(QDir::tempPath());
    window.show();
    window.chooseStars(5);
    window.appendCondition(everyFiveStarNumber());
    runToScreen(state, window);
}
BENCHMARK(BM_RunToScreenWarm)->Unit(benchmark::kMillisecond);

static void BM_TenRowFiveStarRunToScreen(benchmark::State& state) {
    // Ten real rows through the product's kinds, each keeping every number.
    MainWindow window(QDir::tempPath(), false, conditionKinds());
    window.show();
    window.chooseStars(5);
    for (int i = 0; i < 10; ++i) {
        window.appendCondition(everyFiveStarNumber());
    }
    runToScreen(state, window);
}
BENCHMARK(BM_TenRowFiveStarRunToScreen)->Unit(benchmark::kMillisecond);

// A save dialog that always answers with the same file.
class FixedFileDialog : public ExportDialog {
public:
    explicit FixedFileDialog(QString fileName)
        : ExportDialog(QString()), fileName_(std::move(fileName)) {}

protected:
    QString chooseFile(QWidget*, const QString&) override { return fileName_; }

private:
    QString fileName_;
};

// 导出 of the full five-star result, from the click to the file written (replacing the one the
// previous iteration wrote), with the save dialog answering at once.
static void BM_ExportFiveStarResultWarm(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString file = dir.filePath("result.txt");
    MainWindow window(dir.path(), false, conditionKinds(), std::make_unique<FixedFileDialog>(file));
    window.show();
    window.chooseStars(5);
    window.appendCondition(everyFiveStarNumber());
    window.findChild<QPushButton*>("按钮_算号")->click();
    while (window.generationRunning()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    auto* exportButton = window.findChild<QPushButton*>("按钮_出图");
    for (auto _ : state) {
        exportButton->click();
    }
    if (QFileInfo(file).size() != 600000) {
        state.SkipWithError("the export did not write the full list");
    }
}
BENCHMARK(BM_ExportFiveStarResultWarm)->Unit(benchmark::kMillisecond);

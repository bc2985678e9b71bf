// The merge window: two typed lists of 100000 five-star numbers, from the click on an operation
// to the result and its count on show.

#include "ui/merge/merge_window.h"
#include "ui/widgets/export_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

using zorvane::ui::ExportDialog;
using zorvane::ui::MergeWindow;

QString fiveStarList(int step) {
    QString text;
    for (int i = 0; i < 100000; ++i) {
        text += QString("%1 ").arg((i * step + 13) % 100000, 5, 10, QChar('0'));
    }
    return text;
}

void BM_MergeWindowClickToResult(benchmark::State& state) {
    ExportDialog exporter{QString()};
    MergeWindow window(nullptr, exporter);
    window.show();
    window.findChild<QPlainTextEdit*>("编辑框_A")->setPlainText(fiveStarList(1));
    window.findChild<QPlainTextEdit*>("编辑框_B")->setPlainText(fiveStarList(7919));
    // Let the boxes finish their reading, as they have by the time the user clicks.
    auto* countB = window.findChild<QLabel*>("标签7");
    while (countB->text() != "100000注") {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const char* button = state.range(0) == 0 ? "按钮_交集" : "按钮_并集";
    auto* operation = window.findChild<QAbstractButton*>(button);
    for (auto _ : state) {
        operation->click();
        QCoreApplication::processEvents(); // paint the result
    }
    if (window.findChild<QLabel*>("标签8")->text() != "100000注") {
        state.SkipWithError("unexpected result count");
    }
}
BENCHMARK(BM_MergeWindowClickToResult)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

// The 走势 window over a book of 10,000 draws: from its making to its first paint, the figures,
// the 走势图 and the tables on show, at the window of all draws. Target: at most 200 ms.

#include "draws/draw_book.h"
#include "ui/stats/trend_window.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using zorvane::ui::TrendWindow;

// A book file of `draws` random five-digit draws.
QString bookOf(const QTemporaryDir& folder, int draws) {
    zorvane::draws::Book book;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> number(0, 99999);
    for (int i = 0; i < draws; ++i) {
        char digits[6];
        std::snprintf(digits, sizeof digits, "%05d", number(random));
        book.entries.push_back(
            {std::to_string(2000001 + i), digits, {}, zorvane::draws::Source::Imported});
    }
    const QString path = folder.filePath("draws.txt");
    zorvane::draws::BookFile(path.toStdString()).update([&](zorvane::draws::Book& held) {
        held = book;
        return zorvane::files::Result<void>();
    });
    return path;
}

void BM_TrendWindowOpens(benchmark::State& state) {
    QTemporaryDir folder;
    const QString book = bookOf(folder, 10000);
    for (auto _ : state) {
        TrendWindow window(nullptr, book, 5);
        window.findChild<QComboBox*>("组合框_走势期数")->setCurrentIndex(3); // 全部
        window.show();
        QCoreApplication::processEvents(); // the first paint
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_TrendWindowOpens)->Unit(benchmark::kMillisecond);

} // namespace

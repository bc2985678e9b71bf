// The 开奖数据 window, its import preview, the 走势 window and the book's use by 开奖核对 and
// 历史回测, driven by objectName as a user would.

#include "draws/draw_book.h"
#include "ui/backtest/backtest_window.h"
#include "ui/backtest/draw_check_bar.h"
#include "ui/draws/draw_book_window.h"
#include "ui/draws/draw_import_dialog.h"
#include "ui/main/main_window.h"
#include "ui/message_box.h"
#include "ui/stats/trend_window.h"

#include "gui_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <iconv.h>

using namespace zorvane;
using namespace zorvane::ui;
using test::child;
using test::click;

namespace {

// `utf8` in GB18030, made here rather than kept as a binary file.
QByteArray inGb18030(const QByteArray& utf8) {
    iconv_t convert = iconv_open("GB18030", "UTF-8");
    QByteArray out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char* to = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    iconv(convert, &in, &inLeft, &to, &outLeft);
    iconv_close(convert);
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

draws::DrawEntry entry(std::string issue, std::string number, draws::Source source) {
    return {std::move(issue), std::move(number), {}, source};
}

void putAll(const QString& book, const std::vector<draws::DrawEntry>& entries) {
    const auto written = draws::BookFile(book.toStdString()).update([&](draws::Book& held) {
        for (const auto& each : entries) {
            if (auto put = draws::putEntry(held, each); !put) {
                return put;
            }
        }
        return files::Result<void>();
    });
    QVERIFY2(written.ok(), written.reason().c_str());
}

QString tableCell(QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

// Answers the next modal entry dialog with these texts, then 确定.
void answerEntryDialog(QString issue, QString number, QString date = {}) {
    QTimer::singleShot(0, [issue, number, date] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr && dialog->objectName() == "开奖录入对话框");
        auto* issueEdit = child<QLineEdit>(*dialog, "编辑框_期号");
        if (!issueEdit->isReadOnly()) {
            issueEdit->setText(issue);
        }
        child<QLineEdit>(*dialog, "编辑框_号码")->setText(number);
        child<QLineEdit>(*dialog, "编辑框_日期")->setText(date);
        click(child<QPushButton>(*dialog, "按钮_确定录入"));
    });
}

// Waits for the import dialog's reading of its file, which runs off the GUI thread, to end.
bool settled(const DrawImportDialog* dialog) {
    return dialog != nullptr && QTest::qWaitFor([dialog] { return !dialog->examining(); }, 20000);
}

} // namespace

class DrawsWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString book() const { return folder_.filePath("draws.txt"); }

private slots:
    void init() { QFile::remove(book()); }

    // A GBK file whose two five-digit columns could each be the draw: the import asks, the
    // picker settles it, the trailing column is left alone, and nothing is written until 导入.
    void importAsksWhenTheDrawColumnIsUncertainAndThePickerSettlesIt() {
        const QString file = folder_.filePath("history.csv");
        write(file,
              inGb18030(
                  "期号,甲,乙\n2026001,12345,54321\n2026002,00789,98700\n2026003,11111,22222\n"));
        DrawBookWindow window(nullptr, book(), folder_.path());
        DrawImportDialog* dialog = window.importFile(file);
        QVERIFY(settled(dialog));
        auto* importButton = child<QPushButton>(*dialog, "按钮_确认导入");
        QVERIFY(!importButton->isEnabled());
        QVERIFY(child<QLabel>(*dialog, "标签_导入猜测")->text().contains("都可能是号码"));
        QVERIFY(child<QLabel>(*dialog, "标签_导入猜测")->text().contains("GB18030"));
        QVERIFY(!QFile::exists(book()));

        QComboBox* third = dialog->columnPicker(2);
        QVERIFY(third != nullptr && third->objectName() == "组合框_列3");
        third->setCurrentIndex(third->findText("号码"));
        emit third->activated(third->currentIndex());
        QVERIFY(settled(dialog));
        QCOMPARE(child<QPlainTextEdit>(*dialog, "编辑框_拒绝行")->toPlainText(), "");
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "新增 3，未变 0，冲突 0，拒绝 0");
        QCOMPARE(dialog->columnPicker(1)->currentText(), "忽略");
        QVERIFY(importButton->isEnabled());
        click(importButton);

        auto* table = child<QTableView>(window, "表格_开奖数据");
        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(tableCell(table, 0, 0), "2026003"); // newest first
        QCOMPARE(tableCell(table, 1, 1), "98700");
        QVERIFY(child<QLabel>(window, "标签_开奖数据状态")->text().contains("共 3 期"));
        QVERIFY(child<QLabel>(window, "标签_开奖数据提示")->text().contains("新增 3"));

        auto* undo = child<QPushButton>(window, "按钮_撤销开奖");
        QCOMPARE(undo->text(), "撤销导入");
        click(undo);
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(draws::BookFile(book().toStdString()).read()->entries.empty());
    }

    // A count column before the digits and no header: the reader asks, no column is marked
    // 号码, the dialog says so; once the five digit columns are picked, 导入 is enabled at once
    // and the draws are exact. A second import of the same file would change nothing.
    void importOfSixDigitColumnsAsksAndThePickedColumnsReadExactly() {
        const QString file = folder_.filePath("count.txt");
        write(file, "2025194 2 7 0 3 7 1\n2025195 0 0 1 2 3 4\n");
        DrawBookWindow window(nullptr, book(), folder_.path());
        DrawImportDialog* dialog = window.importFile(file);
        QVERIFY(settled(dialog));
        auto* importButton = child<QPushButton>(*dialog, "按钮_确认导入");
        QVERIFY(!importButton->isEnabled());
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "请为号码选列");
        QVERIFY(!child<QLabel>(*dialog, "标签_导入猜测")->text().contains("--"));
        for (int column = 0; column < 7; ++column) {
            QVERIFY(dialog->columnPicker(column)->currentText() != "号码");
        }
        QCOMPARE(dialog->columnPicker(0)->currentText(), "期号");
        for (int column = 2; column < 7; ++column) {
            QComboBox* picker = dialog->columnPicker(column);
            picker->setCurrentIndex(picker->findText("号码"));
            emit picker->activated(picker->currentIndex());
            QVERIFY(settled(dialog));
        }
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "新增 2，未变 0，冲突 0，拒绝 0");
        QVERIFY(importButton->isEnabled());
        click(importButton);
        QCOMPARE(window.book().find("2025194")->number, "70371");
        QCOMPARE(window.book().find("2025195")->number, "01234");

        // The same file again, one draw now in conflict: listed, and 导入 stays off when
        // nothing would change.
        putAll(book(), {entry("2025195", "99999", draws::Source::Typed)});
        DrawBookWindow again(nullptr, book(), folder_.path());
        dialog = again.importFile(file);
        QVERIFY(settled(dialog));
        for (int column = 2; column < 7; ++column) {
            QComboBox* picker = dialog->columnPicker(column);
            picker->setCurrentIndex(picker->findText("号码"));
            emit picker->activated(picker->currentIndex());
            QVERIFY(settled(dialog));
        }
        QVERIFY(child<QLabel>(*dialog, "标签_导入摘要")->text().contains("导入不会改变开奖数据"));
        QVERIFY(child<QPlainTextEdit>(*dialog, "编辑框_拒绝行")
                    ->toPlainText()
                    .contains(
                        "冲突 第2行 期号 2025195：保留开奖数据中的 99999（手工），文件中为 01234"));
        QVERIFY(!child<QPushButton>(*dialog, "按钮_确认导入")->isEnabled());
    }

    // A draw the player typed is kept over the file's unless they ask and confirm; the summary
    // counts the conflict either way.
    void typedDrawsWinUnlessReplacedAndConfirmed() {
        putAll(book(), {entry("2026001", "12345", draws::Source::Typed),
                        entry("2026002", "22222", draws::Source::Imported)});
        const QString file = folder_.filePath("file.txt");
        write(file, "2026001 99999\n2026002 22222\n2026003 33333\n");
        DrawBookWindow window(nullptr, book(), folder_.path());

        DrawImportDialog* dialog = window.importFile(file);
        QVERIFY(settled(dialog));
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "新增 1，未变 1，冲突 1，拒绝 0");
        QVERIFY(!child<QLabel>(*dialog, "标签_导入猜测")->text().contains("重复"));
        click(child<QPushButton>(*dialog, "按钮_确认导入"));
        QCOMPARE(window.book().find("2026001")->number, "12345");

        dialog = window.importFile(file);
        child<QCheckBox>(*dialog, "复选框_采用文件号码")->setChecked(true);
        child<QCheckBox>(*dialog, "复选框_替换手工")->setChecked(true);
        QVERIFY(settled(dialog));
        {
            ScriptedMessages messages;
            messages.answers = {1}; // 取消
            click(child<QPushButton>(*dialog, "按钮_确认导入"));
            QCOMPARE(window.book().find("2026001")->number, "12345");
            messages.answers = {0}; // 替换
            click(child<QPushButton>(*dialog, "按钮_确认导入"));
        }
        QCOMPARE(window.book().find("2026001")->number, "99999");
    }

    // The file's own duplicates and backward steps are named in the preview, nothing invented.
    void theFilesOwnDuplicatesAreNamed() {
        const QString file = folder_.filePath("twice.txt");
        write(file, "2026001 12345\n2026002 22222\n2026002 22222\n2026003 33333\n");
        DrawBookWindow window(nullptr, book(), folder_.path());
        DrawImportDialog* dialog = window.importFile(file);
        QVERIFY(settled(dialog));
        QVERIFY2(child<QLabel>(*dialog, "标签_导入猜测")->text().contains("期号重复 1 处：2026002"),
                 qPrintable(child<QLabel>(*dialog, "标签_导入猜测")->text()));
    }

    // A long history is read off the GUI thread: the dialog is up and says so while it reads,
    // a changed option starts the reading again, and closing the dialog mid-reading is safe.
    void aLongHistoryIsReadWithoutHoldingTheWindow() {
        const QString file = folder_.filePath("long.txt");
        QByteArray lines;
        for (int i = 0; i < 100000; ++i) {
            lines += QByteArray::number(20000000 + i) + " " +
                     QByteArray::number(10000 + i % 90000) + "\n";
        }
        write(file, lines);
        DrawBookWindow window(nullptr, book(), folder_.path());
        DrawImportDialog* dialog = window.importFile(file);
        QVERIFY(dialog != nullptr && dialog->examining());
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "正在读取…");
        QVERIFY(!child<QPushButton>(*dialog, "按钮_确认导入")->isEnabled());
        child<QCheckBox>(*dialog, "复选框_补零")->setChecked(true);
        QVERIFY(settled(dialog));
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(),
                 "新增 100000，未变 0，冲突 0，拒绝 0");

        dialog = window.importFile(file);
        QVERIFY(dialog->examining());
        delete dialog;
        QVERIFY(!QFile::exists(book()));
    }

    // Add, edit and delete, each undone in turn; a bad number is refused by name and nothing
    // is written.
    void addEditDeleteAndUndo() {
        DrawBookWindow window(nullptr, book(), folder_.path());
        auto* table = child<QTableView>(window, "表格_开奖数据");
        answerEntryDialog("26001", "01234", "2026-01-01");
        click(child<QPushButton>(window, "按钮_添加开奖"));
        QCOMPARE(tableCell(table, 0, 0), "2026001"); // five digits widen to 20YYNNN
        QCOMPARE(tableCell(table, 0, 3), "手工");

        table->selectRow(0);
        answerEntryDialog({}, "55555", "2026-01-01");
        click(child<QPushButton>(window, "按钮_修改开奖"));
        QCOMPARE(tableCell(table, 0, 1), "55555");
        QCOMPARE(tableCell(table, 0, 2), "2026-01-01");

        {
            ScriptedMessages messages;
            answerEntryDialog("2026002", "1234");
            click(child<QPushButton>(window, "按钮_添加开奖"));
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(messages.shown.front().contains("1234"));
        }
        QCOMPARE(table->model()->rowCount(), 1);

        table->selectRow(0);
        click(child<QPushButton>(window, "按钮_删除开奖"));
        QCOMPARE(table->model()->rowCount(), 0);
        auto* undo = child<QPushButton>(window, "按钮_撤销开奖");
        click(undo);
        QCOMPARE(tableCell(table, 0, 1), "55555");
        click(undo);
        QCOMPARE(tableCell(table, 0, 1), "01234");
        click(undo);
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(!undo->isEnabled());
        QVERIFY(draws::BookFile(book().toStdString()).read()->entries.empty());
    }

    // A change made by another program is shown, and a change made here starts from it.
    void aChangeMadeElsewhereIsShownAndKept() {
        DrawBookWindow window(nullptr, book(), folder_.path());
        putAll(book(), {entry("2026005", "55555", draws::Source::Imported)});
        QTRY_COMPARE_WITH_TIMEOUT(window.book().entries.size(), std::size_t{1}, 5000);
        QVERIFY(child<QLabel>(window, "标签_开奖数据提示")->text().contains("别处"));
        answerEntryDialog("2026006", "66666");
        click(child<QPushButton>(window, "按钮_添加开奖"));
        QCOMPARE(draws::BookFile(book().toStdString()).read()->entries.size(), std::size_t{2});
    }

    // A draw changed since it was added, by an import or by another program, is not undone
    // away: 撤销 says so in the note and the book keeps the other draw.
    void undoingADrawChangedSinceChangesNothingAndSaysSo() {
        struct Case {
            const char* now; // as the note names the draw kept
            const char* kept;
            void (*elsewhere)(const QString& book);
        };
        const Case cases[] = {
            {"现为 54321 导入", "54321",
             [](const QString& book) {
                 draws::ImportReading file;
                 file.draws.push_back({1, entry("2025195", "54321", draws::Source::Imported), {}});
                 QVERIFY(draws::BookFile(book.toStdString()).update([&](draws::Book& held) {
                     draws::mergeReading(held, file, {true, true});
                     return files::Result<void>();
                 }));
             }},
            {"现为 99999 手工", "99999",
             [](const QString& book) {
                 QVERIFY(draws::BookFile(book.toStdString()).update([](draws::Book& held) {
                     return draws::removeEntry(held, "2025195");
                 }));
                 putAll(book, {entry("2025195", "99999", draws::Source::Typed)});
             }},
        };
        for (const auto& [now, keptNumber, elsewhere] : cases) {
            QFile::remove(book());
            DrawBookWindow window(nullptr, book(), folder_.path());
            answerEntryDialog("2025195", "12345");
            click(child<QPushButton>(window, "按钮_添加开奖"));
            elsewhere(book());
            window.reloadIfChanged();
            auto* undo = child<QPushButton>(window, "按钮_撤销开奖");
            QCOMPARE(undo->text(), "撤销添加");
            click(undo);

            const QString note = child<QLabel>(window, "标签_开奖数据提示")->text();
            QVERIFY2(note.startsWith("未撤销添加：第 2025195 期此后已改动") && note.contains(now),
                     qPrintable(note));
            const draws::Book kept = *draws::BookFile(book().toStdString()).read();
            QCOMPARE(kept.entries.size(), std::size_t{1});
            QCOMPARE(kept.entries.front().number, std::string(keptNumber));
            QCOMPARE(window.book(), kept);
            QVERIFY(!undo->isEnabled());
        }
    }

    // The 走势 window counts the book's draws by hand-checked figures, and the grid exports.
    void trendFiguresBecomeARowAndExport() {
        std::vector<draws::DrawEntry> entries;
        const char* const numbers[] = {"12345", "67890", "11111", "24680", "13579", "00000"};
        for (int i = 0; i < 6; ++i) {
            entries.push_back(
                entry("202600" + std::to_string(i + 1), numbers[i], draws::Source::Imported));
        }
        putAll(book(), entries);
        TrendWindow window(nullptr, book(), 3);
        QVERIFY(child<QLabel>(window, "标签_走势状态")->text().contains("共 6 期"));
        auto* digits = child<QTableWidget>(window, "表格_定位统计");
        // 后三 of the six draws: the first position (hundreds) saw 3, 8, 1, 6, 5, 0.
        QCOMPARE(digits->rowCount(), 30);
        QCOMPARE(digits->item(3, 2)->text(), "1"); // digit 3 at the first position, once
        QCOMPARE(digits->item(3, 3)->text(), "5"); // and not in the five draws since
        QVERIFY(child<QLabel>(window, "标签_走势说明")->text().contains("卡方"));

        const QString csv = folder_.filePath("trend.csv");
        QVERIFY(window.exportCsv(csv));
        QFile read(csv);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QVERIFY(read.readLine().startsWith("期号,号码,"));
        QVERIFY(window.exportPng(folder_.filePath("trend.png")));
        QVERIFY(QFile(folder_.filePath("trend.png")).size() > 1000);
    }

    // Through the main window: 开奖数据 → 走势…, a category's values chosen and kept.
    void chosenValuesJoinTheMainList() {
        putAll(book(), {entry("2026001", "12345", draws::Source::Imported),
                        entry("2026002", "67890", draws::Source::Imported)});
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(QFileInfo(MainWindow::stateFileLocation()).absolutePath());
        const QString windowBook =
            QFileInfo(MainWindow::stateFileLocation()).absolutePath() + "/draws.txt";
        QFile::remove(windowBook);
        QVERIFY(QFile::copy(book(), windowBook));
        MainWindow main(folder_.path());
        main.chooseStars(3);
        TrendWindow* trends = main.openTrends();
        auto* tabs = child<QTabWidget>(*trends, "标签页_走势");
        tabs->setCurrentIndex(2);
        auto* category = child<QComboBox>(*trends, "组合框_统计分类");
        category->setCurrentIndex(category->findText("跨度"));
        auto* values = child<QTableWidget>(*trends, "表格_分类统计");
        values->selectRow(2);
        values->selectionModel()->select(values->model()->index(3, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auto* list = child<QTreeWidget>(main, "条件列表");
        const int before = list->topLevelItemCount();
        click(child<QPushButton>(*trends, "按钮_走势保留"));
        QCOMPARE(list->topLevelItemCount(), before + 1);
        main.undo();
        QCOMPARE(list->topLevelItemCount(), before);
        QFile::remove(windowBook);
        QStandardPaths::setTestModeEnabled(false);
    }

    // 开奖核对 fills in the book's latest draw; 历史回测 reads the book.
    void checkAndBacktestTakeTheBook() {
        putAll(book(), {entry("2026001", "12345", draws::Source::Imported),
                        entry("2026002", "67890", draws::Source::Imported)});
        MainWindow main(folder_.path());
        auto* bar = child<DrawCheckBar>(main, "开奖核对栏");
        bar->setBook(book());
        QVERIFY(bar->fillLatestDraw());
        QCOMPARE(child<QLineEdit>(main, "编辑框_开奖号码")->text(), "67890");
        QCOMPARE(child<QLabel>(main, "标签_核对结果")->text(), "第 2026002 期");

        main.appendCondition({"复式 0123456789,0123456789", 201, true});
        click(child<QPushButton>(main, "按钮_历史回测"));
        BacktestWindow* backtest = main.backtestWindow();
        QSignalSpy read(backtest, &BacktestWindow::historyRead);
        backtest->setBook(book());
        backtest->readBook();
        QVERIFY(read.wait(10000));
        QVERIFY(child<QLabel>(*backtest, "标签_读入结果")->text().contains("2"));

        // A file goes through the import's preview: it asks, the picked columns and 补零 are
        // what the history is read with.
        const QString file = folder_.filePath("count.txt");
        write(file, "2025194 2 7 0 3 7 1\n2025195 0 0 1 2 3 4\n2025196 1 9 8 7 6 5\n");
        DrawImportDialog* dialog = backtest->previewFile(file);
        QVERIFY(settled(dialog));
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "请为号码选列");
        QVERIFY(child<QCheckBox>(*dialog, "复选框_补零")->isVisible() || !dialog->isVisible());
        for (int column = 2; column < 7; ++column) {
            QComboBox* picker = dialog->columnPicker(column);
            picker->setCurrentIndex(picker->findText("号码"));
            emit picker->activated(picker->currentIndex());
            QVERIFY(settled(dialog));
        }
        QCOMPARE(child<QLabel>(*dialog, "标签_导入摘要")->text(), "读入 3 期，拒绝 0 行");
        auto* readButton = child<QPushButton>(*dialog, "按钮_确认导入");
        QCOMPARE(readButton->text(), "读入");
        click(readButton);
        QVERIFY(read.wait(10000));
        QVERIFY2(child<QLabel>(*backtest, "标签_读入结果")->text().startsWith("读入 3 期"),
                 qPrintable(child<QLabel>(*backtest, "标签_读入结果")->text()));
    }
};

QTEST_MAIN(DrawsWindowsTest)
#include "draws_windows_test.moc"

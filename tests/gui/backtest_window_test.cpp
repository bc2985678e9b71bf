// 开奖核对 marks in the main window and the 历史回测 window, driven like a user would.

#include "conditions/condition_kinds.h"
#include "ui/backtest/backtest_window.h"
#include "ui/main/main_window.h"
#include "ui/message_box.h"

#include "gui_test_support.h"

#include <QAbstractAxis>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace zorvane;
using namespace zorvane::ui;
using test::child;
using test::click;

namespace {

// Reads the mark stored under kDrawMarkRole in column 0 of each top-level row. An empty string
// means the row carries no mark.
QStringList marksOf(QTreeWidget* list) {
    QStringList marks;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        marks << list->topLevelItem(r)->data(0, kDrawMarkRole).toString();
    }
    return marks;
}

// Three stars, the rows 复式 (last digit 3, 4 or 5) kept and 大=2 excluded: 200 numbers.
void addRows(MainWindow& window) {
    window.chooseStars(3);
    window.appendCondition({"复式 0123456789,0123456789,345", 201, true});
    window.appendCondition({"大=2", 501, false});
}

void checkDraw(MainWindow& window, const QString& draw) {
    auto* bar = child<DrawCheckBar>(window, "开奖核对栏");
    // The spy is made before the click so a quick checkFinished is not missed.
    QSignalSpy done(bar, &DrawCheckBar::checkFinished);
    QLineEdit* edit = child<QLineEdit>(window, "编辑框_开奖号码");
    // Cleared first so keyClicks replaces the earlier draw instead of appending to it.
    edit->clear();
    QTest::keyClicks(edit, draw);
    click(child<QPushButton>(window, "按钮_开奖核对"));
    QVERIFY(done.wait(10000));
}

// A history file in `dir` holding `text`; its path.
QString writeHistory(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("history.txt");
    QFile file(path);
    // A short write counts as failure, and qFatal stops the run before later steps read a wrong
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

} // namespace

class BacktestWindowTest : public QObject {
    Q_OBJECT
private slots:
    void enteringADrawMarksEachRowUntilTheListChanges();
    void marksStayUntilTheSchemeChanges();
    void positionsFollowTheStarCount();
    void backtestOfASmallHistoryShowsTheSummaryAndTable();
    void badLinesAreListedAndStopTheBacktest();
    void aHistoryRefusedWholeSaysWhyAndKeepsTheLastOne();
    void aLargeHistoryIsReadOffTheGuiThread();
    void aHistoryOver50MbIsRefusedUnread();
    void aFifoADeviceOrAFolderIsRefusedAtOnce();
    void closingTheWindowsDuringALoadEndsIt();
    void chartsSaveAsPng();
    void switchingDrawPositionsWithdrawsTheMarks();
    void theWindowKeepsItsHistoryAndMarksAnOldBacktest();
    void theVerdictPanelShowsTheFiguresAndKeepsThePriceAndPrize();
};

void BacktestWindowTest::enteringADrawMarksEachRowUntilTheListChanges() {
    MainWindow window(QDir::tempPath());
    window.show();
    addRows(window);
    auto* list = child<QTreeWidget>(window, "条件列表");
    auto* caption = child<QLabel>(window, "标签_核对结果");

    // Three stars read the last three digits, 395. It ends in 5, so the kept row passes, but its
    // two big digits fall under the excluded 大=2 row, so the draw misses.
    checkDraw(window, "12395"); // 395: two big digits
    QCOMPARE(marksOf(list), (QStringList{"✓", "✗"}));
    QCOMPARE(caption->text(), QString("未中"));

    checkDraw(window, "12345");
    QCOMPARE(marksOf(list), (QStringList{"✓", "✓"}));
    QCOMPARE(caption->text(), QString("命中"));

    // An unreadable draw clears every mark, and the caption repeats what was typed.
    checkDraw(window, "12x45");
    QCOMPARE(marksOf(list), (QStringList{"", ""}));
    QVERIFY(caption->text().contains("12x45"));

    checkDraw(window, "12345");
    // A new row withdraws all marks and the caption, since they were for the old list.
    window.appendCondition({"小=3", 501, false});
    QCOMPARE(marksOf(list), (QStringList{"", "", ""}));
    QVERIFY(caption->text().isEmpty());
}

void BacktestWindowTest::marksStayUntilTheSchemeChanges() {
    MainWindow window(QDir::tempPath());
    window.show();
    addRows(window);
    auto* list = child<QTreeWidget>(window, "条件列表");
    checkDraw(window, "12345");
    const QStringList marked{"✓", "✓"};

    // 组号 runs the same scheme: the marks still hold.
    QSignalSpy finished(&window, &MainWindow::generationFinished);
    click(child<QPushButton>(window, "按钮_算号"));
    QVERIFY(finished.wait(10000));
    QCOMPARE(marksOf(list), marked);

    // A row the builder refuses adds nothing.
    {
        ScriptedMessages messages;
        // Kind 5 with no option chosen makes the builder refuse. ScriptedMessages records the one
        // message box shown, so the test does not block on it.
        window.chooseKind(5); // 大 小, no option chosen yet
        click(child<QPushButton>(window, "按钮_添加排除条件"));
        QCOMPARE(messages.shown.size(), 1);
    }
    QCOMPARE(marksOf(list), marked);

    // Turning a kept row into an excluded one changes what the marks said.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QCOMPARE(marksOf(list), (QStringList{"", ""}));

    checkDraw(window, "12345");
    // Toggling the complement also withdraws the marks.
    child<QCheckBox>(window, "选择框_反集")->click();
    QCOMPARE(marksOf(list), (QStringList{"", ""}));
}

void BacktestWindowTest::positionsFollowTheStarCount() {
    MainWindow window(QDir::tempPath());
    // Three stars offer three positions starting at 后, four stars offer two, and at five stars
    // there is nothing to choose, so the box is disabled.
    auto* positions = child<QComboBox>(window, "组合框_开奖位置");
    window.chooseStars(3);
    QCOMPARE(positions->count(), 3);
    QCOMPARE(positions->currentText(), QString("后"));
    window.chooseStars(4);
    QCOMPARE(positions->count(), 2);
    window.chooseStars(5);
    QVERIFY(!positions->isEnabled());
}

void BacktestWindowTest::backtestOfASmallHistoryShowsTheSummaryAndTable() {
    MainWindow window(QDir::tempPath());
    window.show();
    addRows(window);
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    QVERIFY(backtest != nullptr);
    QVERIFY(backtest->isVisible());

    QSignalSpy read(backtest, &BacktestWindow::historyRead);
    // Four draws are read: the spaced line, the comma line, the tab line with a date before the
    // period, and 12346 without a period. The header and the # line are the two skipped.
    child<QPlainTextEdit>(*backtest, "编辑框_历史")
        ->setPlainText("期号,开奖号码\n2026001 12345\n2026002,1,2,3,9,5\n"
                       "2026-12-01\t2026003\t1 2 3 4 4\n# 注释\n12346\n");
    click(child<QPushButton>(*backtest, "按钮_读入历史"));
    QVERIFY(read.wait(10000));
    QCOMPARE(child<QLabel>(*backtest, "标签_读入结果")->text(), QString("读入 4 期，跳过 2 行"));

    QSignalSpy finished(backtest, &BacktestWindow::backtestFinished);
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(10000));
    // Back positions read 345, 395, 344 and 346. 345 and 344 end in 3 to 5 with under two big
    // digits, so they hit. 395 has two big digits and 346 ends in 6, so they miss: 2 of 4.
    QCOMPARE(child<QLabel>(*backtest, "标签_回测摘要")->text(),
             QString("命中 2/4 期（50.00%），覆盖率 200/1000（20.00%）"));
    const QAbstractItemModel* table = child<QTableView>(*backtest, "表格_开奖")->model();
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->index(1, 3).data().toString(), QString("395"));
    QCOMPARE(table->index(1, 4).data().toString(), QString("✗ 未中"));
    // The date and period of the tab line are joined into one cell.
    QCOMPARE(table->index(2, 1).data().toString(), QString("2026-12-01 2026003"));
    QCOMPARE(table->index(2, 4).data().toString(), QString("✓ 命中"));

    // 前 reads 123, 123, 123, 123: all hit.
    child<QComboBox>(*backtest, "组合框_回测位置")->setCurrentText("前");
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(10000));
    QVERIFY(child<QLabel>(*backtest, "标签_回测摘要")->text().startsWith("命中 4/4 期（100.00%）"));
}

void BacktestWindowTest::badLinesAreListedAndStopTheBacktest() {
    MainWindow window(QDir::tempPath());
    addRows(window);
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    QTemporaryDir dir;
    const QString path =
        writeHistory(dir, "2026001 12345\r\n2026999 12x45\r\n2026998 1 2 3 4 5 6\r\n");

    QSignalSpy read(backtest, &BacktestWindow::historyRead);
    backtest->loadFile(path);
    QVERIFY(read.wait(10000));
    const QString bad = child<QPlainTextEdit>(*backtest, "编辑框_错误行")->toPlainText();
    QVERIFY(bad.contains("第2行") && bad.contains("第3行"));
    QVERIFY(child<QLabel>(*backtest, "标签_读入结果")->text().contains("2 行无法读入"));

    QSignalSpy finished(backtest, &BacktestWindow::backtestFinished);
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(10000));
    QVERIFY(child<QLabel>(*backtest, "标签_回测摘要")->text().contains("2 行无法读入"));
    QCOMPARE(child<QTableView>(*backtest, "表格_开奖")->model()->rowCount(), 0);
}

void BacktestWindowTest::aHistoryRefusedWholeSaysWhyAndKeepsTheLastOne() {
    MainWindow window(QDir::tempPath());
    addRows(window);
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    QSignalSpy read(backtest, &BacktestWindow::historyRead);
    child<QPlainTextEdit>(*backtest, "编辑框_历史")->setPlainText("2026001 12345\n");
    click(child<QPushButton>(*backtest, "按钮_读入历史"));
    QVERIFY(read.wait(10000));

    // The second line's label is GBK ("第二期") after a UTF-8 one.
    const struct {
        QByteArray text;
        QString says;
    } cases[] = {
        {QByteArray("2026001 12345\n\0\0\0", 17), "history.txt 是二进制数据"},
        {"2026001 12345 第一期\n2026002 12345 \xb5\xda\xb6\xfe\xc6\xda\n",
         "history.txt 混用了多种编码"},
        {"2026001,12345,67890\n2026002,54321,09876\n",
         "history.txt：第2列和第3列都可能是号码。请为号码选列（用 载入文件… 打开它的预览）"},
    };
    QTemporaryDir dir;
    // The first case is 17 bytes: 14 of text followed by three NULs.
    for (const auto& c : cases) {
        QSignalSpy ended(backtest, &BacktestWindow::readingEnded);
        backtest->loadFile(writeHistory(dir, c.text));
        QVERIFY(ended.wait(10000));
        const QString caption = child<QLabel>(*backtest, "标签_读入结果")->text();
        QVERIFY2(caption.contains(c.says), qPrintable(caption));
        // Refusals in the window never name the command-line option.
        QVERIFY2(!caption.contains("--draw-fields"), qPrintable(caption));
        QVERIFY(!backtest->busy());
    }
    // Only the first paste was read; each refused file left that history in place.
    QCOMPARE(read.count(), 1);

    QSignalSpy finished(backtest, &BacktestWindow::backtestFinished);
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(10000));
    // The backtest still runs over the one draw read from the paste, 2026001 12345.
    QVERIFY(child<QLabel>(*backtest, "标签_回测摘要")->text().startsWith("命中 1/1 期"));
}

void BacktestWindowTest::aLargeHistoryIsReadOffTheGuiThread() {
    MainWindow window(QDir::tempPath());
    addRows(window);
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    QByteArray text;
    for (int i = 0; i < 100000; ++i) {
        // 12345 stands for 345, a hit; 12395 for 395, a miss.
        text += QByteArray::number(2026000 + i) + (i % 2 == 0 ? " 12345\n" : " 12395\n");
    }
    QTemporaryDir dir;
    const QString path = writeHistory(dir, text);

    QSignalSpy read(backtest, &BacktestWindow::historyRead);
    backtest->loadFile(path);
    // loadFile returns at once; the file is read while the event loop runs.
    QCOMPARE(read.count(), 0);
    QCOMPARE(child<QLabel>(*backtest, "标签_读入结果")->text(), QString("读入中…"));
    // The backtest button stays disabled until reading ends.
    QVERIFY(!child<QPushButton>(*backtest, "按钮_回测")->isEnabled());
    QVERIFY(read.wait(20000));
    QCOMPARE(child<QProgressBar>(*backtest, "进度条_读入")->value(), 100);
    QCOMPARE(child<QLabel>(*backtest, "标签_读入结果")->text(),
             QString("读入 100000 期，跳过 0 行"));

    QSignalSpy finished(backtest, &BacktestWindow::backtestFinished);
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(20000));
    QCOMPARE(child<QLabel>(*backtest, "标签_回测摘要")->text(),
             QString("命中 50000/100000 期（50.00%），覆盖率 200/1000（20.00%）"));
    QCOMPARE(child<QTableView>(*backtest, "表格_开奖")->model()->rowCount(), 100000);
}

void BacktestWindowTest::aHistoryOver50MbIsRefusedUnread() {
    MainWindow window(QDir::tempPath());
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    QTemporaryDir dir;
    QFile file(dir.filePath("big.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The expected caption puts the limit at 52428800 bytes. The file is one byte over but holds
    // no data, so only its size can trigger the refusal.
    QVERIFY(file.resize(kMaxHistoryBytes + 1)); // sparse: nothing is written
    file.close();
    QSignalSpy ended(backtest, &BacktestWindow::readingEnded);
    backtest->loadFile(file.fileName());
    QVERIFY(ended.wait(10000));
    QCOMPARE(child<QLabel>(*backtest, "标签_读入结果")->text(),
             QString("文件 big.txt 超过50MB（52428801字节），未载入"));
    // After a refusal the read button is enabled again.
    QVERIFY(child<QPushButton>(*backtest, "按钮_读入历史")->isEnabled());
}

void BacktestWindowTest::aFifoADeviceOrAFolderIsRefusedAtOnce() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("history.fifo");
    // Opening a FIFO for reading waits for a writer, so this case only ends if the load refuses it
    // without waiting.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0); // no writer ever comes
    const QString zeros = dir.filePath("zeros.txt");
    // A .txt name linked to /dev/zero must be refused as a device despite its name.
    QVERIFY(QFile::link("/dev/zero", zeros));
    const struct {
        QString path;
        QString says;
    } cases[] = {{fifo, "管道"}, {zeros, "设备"}, {dir.path(), "文件夹"}};

    MainWindow window(QDir::tempPath());
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    for (const auto& c : cases) {
        QSignalSpy ended(backtest, &BacktestWindow::readingEnded);
        backtest->loadFile(c.path);
        QVERIFY(ended.wait(10000));
        const QString caption = child<QLabel>(*backtest, "标签_读入结果")->text();
        QVERIFY2(caption.contains(c.says), qPrintable(caption));
        QVERIFY(!backtest->busy());
        // After each refusal, loading is possible again and cancelling is not.
        QVERIFY(child<QPushButton>(*backtest, "按钮_载入历史")->isEnabled());
        QVERIFY(!child<QPushButton>(*backtest, "按钮_取消读入")->isEnabled());
    }
}

void BacktestWindowTest::closingTheWindowsDuringALoadEndsIt() {
    QTemporaryDir dir;
    QFile file(dir.filePath("long.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray line = "2026001 12345\n";
    // 2000000 lines of 14 bytes is 28000000 bytes: under the limit, yet long enough that the load
    // is still running when the windows close.
    for (int i = 0; i < 2000000; ++i) { // about 28 MB
        file.write(line);
    }
    file.close();

    // Heap-allocated so it can be closed first and deleted afterwards. The QPointer notices when
    // the 历史回测 window is destroyed.
    auto* window = new MainWindow(QDir::tempPath());
    window->show();
    click(child<QPushButton>(*window, "按钮_历史回测"));
    QPointer<BacktestWindow> backtest = window->backtestWindow();
    backtest->loadFile(file.fileName());
    QVERIFY(backtest->busy());
    QVERIFY(child<QPushButton>(*backtest, "按钮_取消读入")->isEnabled());
    // Closing the main window closes the 历史回测 window, which stops its load; both go.
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(backtest.isNull(), 10000);
    delete window;
}

void BacktestWindowTest::chartsSaveAsPng() {
    MainWindow window(QDir::tempPath());
    addRows(window);
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    QSignalSpy read(backtest, &BacktestWindow::historyRead);
    QString history;
    for (int i = 0; i < 300; ++i) {
        // 300 draws of (i × 7919) mod 100000, zero-padded to five digits, so the numbers spread
        // over the range and every chart has data.
        history += QString("%1 %2\n").arg(2026000 + i).arg((i * 7919) % 100000, 5, 10, QChar('0'));
    }
    child<QPlainTextEdit>(*backtest, "编辑框_历史")->setPlainText(history);
    click(child<QPushButton>(*backtest, "按钮_读入历史"));
    QVERIFY(read.wait(10000));
    QSignalSpy finished(backtest, &BacktestWindow::backtestFinished);
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(10000));
    QVERIFY(child<QLabel>(*backtest, "标签_回测摘要")->text().startsWith("命中 "));

    QTest::qWait(100); // let the charts lay out their new axes, as they would before a user saves
    QTemporaryDir dir;
    // ZORVANE_CHART_DIR lets the images be kept outside the temporary directory.
    const QString out = qEnvironmentVariable("ZORVANE_CHART_DIR", dir.path());
    for (int c = 0; c < 4; ++c) {
        const QString path = QString("%1/chart%2.png").arg(out).arg(c);
        QVERIFY(backtest->saveChart(c, path));
        QImage image(path);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 200);
    }
    // Every statistic draws its own chart; the window itself is kept too, for
    // scripts/screenshot.sh.
    auto* statistics = child<QComboBox>(*backtest, "组合框_统计");
    for (int s = 0; s < statistics->count(); ++s) {
        statistics->setCurrentIndex(s);
        QTest::qWait(50);
        const QString path = QString("%1/statistic%2.png").arg(out).arg(s);
        // Chart 2 is the one redrawn for each statistic. The axes of all four charts must show no
        // truncated labels after each switch.
        QVERIFY(backtest->saveChart(2, path));
        QVERIFY(!QImage(path).isNull());
        for (const char* name : {"图表_命中", "图表_通过率", "图表_统计分布", "图表_滚动命中率"}) {
            for (const QAbstractAxis* axis : child<QChartView>(*backtest, name)->chart()->axes()) {
                QVERIFY2(!axis->labelsTruncated(), name);
            }
        }
    }
    QVERIFY(backtest->grab().save(QString("%1/window.png").arg(out), "PNG"));
    // Only indexes 0 to 3 name a chart; 4 is refused.
    QVERIFY(!backtest->saveChart(4, dir.filePath("none.png")));
    // A name without an extension gets ".png".
    QVERIFY(backtest->saveChart(1, dir.filePath("chart-pass")));
    QVERIFY(!QImage(dir.filePath("chart-pass.png")).isNull());
}

void BacktestWindowTest::switchingDrawPositionsWithdrawsTheMarks() {
    MainWindow window(QDir::tempPath());
    window.show();
    addRows(window);
    auto* list = child<QTreeWidget>(window, "条件列表");
    auto* caption = child<QLabel>(window, "标签_核对结果");
    checkDraw(window, "12345");
    QCOMPARE(marksOf(list), (QStringList{"✓", "✓"}));
    child<QComboBox>(window, "组合框_开奖位置")->setCurrentText("前");
    QCOMPARE(marksOf(list), (QStringList{"", ""}));
    QVERIFY(caption->text().isEmpty());

    checkDraw(window, "12345");
    QTest::keyClick(child<QLineEdit>(window, "编辑框_开奖号码"), Qt::Key_Backspace);
    QCOMPARE(marksOf(list), (QStringList{"", ""})); // the marks were for another draw
}

void BacktestWindowTest::theWindowKeepsItsHistoryAndMarksAnOldBacktest() {
    MainWindow window(QDir::tempPath());
    window.show();
    addRows(window);
    click(child<QPushButton>(window, "按钮_历史回测"));
    QPointer<BacktestWindow> backtest = window.backtestWindow();
    QSignalSpy read(backtest.data(), &BacktestWindow::historyRead);
    QSignalSpy finished(backtest.data(), &BacktestWindow::backtestFinished);
    auto* paste = child<QPlainTextEdit>(*backtest, "编辑框_历史");
    auto* note = child<QLabel>(*backtest, "标签_回测过时");
    auto* summary = child<QLabel>(*backtest, "标签_回测摘要");
    // Reads the paste, runs the backtest, and expects the stale note hidden after a fresh run.
    auto readAndRun = [&](const QString& history) {
        paste->setPlainText(history);
        click(child<QPushButton>(*backtest, "按钮_读入历史"));
        QVERIFY(read.wait(10000));
        click(child<QPushButton>(*backtest, "按钮_回测"));
        QVERIFY(finished.wait(10000));
        QVERIFY(!note->isVisible());
    };
    readAndRun("2026001 12345\n2026002 12395\n");
    const QString said = summary->text();

    // A new paste read in: the old summary stays, marked.
    paste->setPlainText("2026003 11111\n");
    click(child<QPushButton>(*backtest, "按钮_读入历史"));
    QVERIFY(read.wait(10000));
    QVERIFY(note->isVisible());
    // The earlier summary stays as it was, and only the note marks it old.
    QCOMPARE(summary->text(), said);

    // A change of the scheme marks it too.
    readAndRun("2026001 12345\n2026002 12395\n");
    window.appendCondition({"小=3", 501, false});
    QVERIFY(note->isVisible());

    // Closed and opened again: the same window, its history and backtest still there.
    const QString readCaption = child<QLabel>(*backtest, "标签_读入结果")->text();
    // Closing only hides this window: the QPointer stays set, and reopening returns the same
    // object with its history.
    backtest->close();
    QTest::qWait(50);
    QVERIFY(!backtest.isNull());
    click(child<QPushButton>(window, "按钮_历史回测"));
    QCOMPARE(window.backtestWindow(), backtest.data());
    QVERIFY(backtest->isVisible());
    QCOMPARE(child<QLabel>(*backtest, "标签_读入结果")->text(), readCaption);
    QCOMPARE(paste->toPlainText(), QString("2026001 12345\n2026002 12395\n"));
}

// The command line's fixture (tests/cli/data/history_verdict.txt): 40 draws, 26 of them ending in
// 3, 4 or 5, 19 of the latest 30. The figures below are the ones zorvane-cli prints for it.
void BacktestWindowTest::theVerdictPanelShowsTheFiguresAndKeepsThePriceAndPrize() {
    // The fixture is found relative to the directory of ZORVANE_EDIT_SCRIPTS.
    const QString history =
        QFileInfo(ZORVANE_EDIT_SCRIPTS).absolutePath() + "/../cli/data/history_verdict.txt";
    QVERIFY(QFileInfo::exists(history));
    QTemporaryDir dir;
    const QString kept = dir.filePath("money.txt");
    MainWindow window(QDir::tempPath());
    window.show();
    window.chooseStars(3);
    window.appendCondition({"复式 0123456789,0123456789,345", 201, true});
    click(child<QPushButton>(window, "按钮_历史回测"));
    BacktestWindow* backtest = window.backtestWindow();
    backtest->keepMoneyIn(kept); // not the player's own settings
    QSignalSpy read(backtest, &BacktestWindow::historyRead);
    QSignalSpy finished(backtest, &BacktestWindow::backtestFinished);
    backtest->loadFile(history);
    QVERIFY(read.wait(10000));
    click(child<QPushButton>(*backtest, "按钮_回测"));
    QVERIFY(finished.wait(10000));

    QVERIFY(child<QWidget>(*backtest, "分组_检验")->isVisible());
    // 300 of 1000 numbers give 30%, so 40 × 0.3 = 12 hits are expected, and 30 × 0.3 = 9 for the
    // latest 30 draws.
    QCOMPARE(child<QLabel>(*backtest, "标签_检验结论")->text(),
             QString("40 期命中 26 次，随机预计 12.0 次；高出的机会 p=5.1e-06：高于随机"));
    QCOMPARE(
        child<QLabel>(*backtest, "标签_检验数字")->text(),
        QString("随机命中率 30%（300/1000 个号码算命中）\nP(命中≥26)=5.1e-06，P(命中≤26)=1.00\n"
                "最近 30 期命中 19 次，随机预计 9.0 次；高出的机会 p=0.0002：高于随机"));
    auto* money = child<QLabel>(*backtest, "标签_检验金额");
    // 300 bets × 2元 = 600元 per draw, or 24000元 over 40 draws. 26 hits × 1000元 = 26000元, a net of
    // +2000元. The expected net per draw is 0.3 × 1000 − 600 = −300元.
    QCOMPARE(money->text(), QString("每期 300注 × 2元 = 600元，40 期共 24000元\n"
                                    "每注奖金 1000元，命中 26 次共得 26000元，净 +2000元\n"
                                    "随机预计每期净 -300元"));
    QCOMPARE(child<QLabel>(*backtest, "标签_每期成本")->text(), QString("300注 × 2元 = 600元/期"));
    QVERIFY(child<QLabel>(*backtest, "标签_检验提醒")->text().contains("试 20 个"));
    auto* rolling = child<QChartView>(*backtest, "图表_滚动命中率");
    QCOMPARE(rolling->chart()->series().size(), 2);

    // A price that is not a number is refused by name and kept nowhere.
    auto* price = child<QLineEdit>(*backtest, "编辑框_每注价格");
    auto* prize = child<QLineEdit>(*backtest, "编辑框_每注奖金");
    price->setText("abc");
    // setText does not emit editingFinished, so it is emitted by hand. The bad price is reported,
    // and no settings file is written.
    emit price->editingFinished();
    QVERIFY(money->text().startsWith("每注价格须为正数"));
    QVERIFY(!QFileInfo::exists(kept));

    QSignalSpy changed(backtest, &BacktestWindow::moneyChanged);
    price->setText("0.5");
    prize->setText("900");
    // Only the prize's editingFinished is emitted, yet both fields are read and moneyChanged fires
    // once.
    emit prize->editingFinished();
    QCOMPARE(changed.count(), 1);
    // 300 × 0.5元 = 150元 per draw, or 6000元 over 40 draws. 26 × 900元 = 23400元, a net of +17400元.
    // The expected net per draw is 0.3 × 900 − 150 = +120元.
    QCOMPARE(money->text(), QString("每期 300注 × 0.5元 = 150元，40 期共 6000元\n"
                                    "每注奖金 900元，命中 26 次共得 23400元，净 +17400元\n"
                                    "随机预计每期净 +120元"));
    QCOMPARE(child<QLabel>(*backtest, "标签_每期成本")->text(),
             QString("300注 × 0.5元 = 150元/期"));

    // Kept for the next window.
    BacktestWindow again(
        nullptr, [] { return Scheme{}; }, conditionKinds());
    // A fresh window with an empty scheme reads the kept file through keepMoneyIn: a price of 50
    // cents and a prize of 90000 cents, shown as 900.
    again.keepMoneyIn(kept);
    QCOMPARE(again.money().price, Cents{50});
    QCOMPARE(again.money().prize, std::optional<Cents>(90000));
    QCOMPARE(child<QLineEdit>(again, "编辑框_每注奖金")->text(), QString("900"));
}

QTEST_MAIN(BacktestWindowTest)
#include "backtest_window_test.moc"

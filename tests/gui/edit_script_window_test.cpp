// The edit scripts replayed through the window's own controls, found by their object names, and
// read back from what the controls show.

#include "draws/draw_book.h"
#include "edit_scripts/edit_script.h"
#include "gui_test_support.h"
#include "ui/main/condition_list_view.h"
#include "ui/main/main_window.h"
#include "ui/message_box.h"
#include "ui/stats/trend_window.h"
#include "ui/widgets/result_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace zorvane;
using namespace zorvane::ui;
using zorvane::test::child;
using zorvane::test::click;

// Qt Test runs initTestCase once before the test function; dir_ and files_ live for the whole run,
// so every load step in every script writes a new file into the same temporary folder.
class EditScriptWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Replays every script in a fresh window and gathers all mismatches before failing, so one run
    // reports every wrong step of every script rather than only the first.
    void everyScriptShowsTheExpectedScreenAfterEachStep();

private:
    // Dispatches one action by its first word to the control a user would touch, found by object
    // name; a verb with no branch fails the test through QFAIL.
    void play(MainWindow& window, const std::string& action);
    // Reads the screen back as name-to-text pairs, the form edit_scripts::mismatches compares with
    // each step's expectations.
    std::map<std::string, std::string> seen(MainWindow& window);
    // QTemporaryDir deletes its folder with the test object, so the scheme files that load steps
    // write never outlive the run.
    QTemporaryDir dir_;
    // Numbered names keep loads apart: the first load writes scheme1.txt, the second scheme2.txt.
    int files_ = 0;
};

namespace {

// "toggle" asks for the opposite of the current state, "on" for checked, and any other word, such
// as "off", for unchecked; wanted("toggle", true) is false.
bool wanted(const std::string& word, bool now) {
    return word == "toggle" ? !now : word == "on";
}

// Clicks only when the state must change, so "on" on a checked box does nothing, and a change goes
// through a real click rather than setChecked, as a user's would.
void setCheck(QCheckBox* box, const std::string& word) {
    if (wanted(word, box->isChecked()) != box->isChecked()) {
        click(box);
    }
}

// Script rows count from 1, so row 1 is topLevelItem(0); a missing row ends the whole process
// through qFatal instead of failing one step.
QTreeWidgetItem* rowItem(MainWindow& window, int row) {
    QTreeWidgetItem* item = child<QTreeWidget>(window, "条件列表")->topLevelItem(row - 1);
    if (item == nullptr) {
        qFatal("no row %d", row);
    }
    return item;
}

// Selects the figure's cells in 走势 (its 定位 or 分类 table) and adds them as a row.
void chooseFigure(MainWindow& window, const editing::AddFigureRow& row) {
    TrendWindow* trends = window.openTrends();
    QTableWidget* table = nullptr;
    std::vector<int> rows;
    // A category figure is chosen from tab 2 after selecting the category by its name, and each
    // value must be found in column 0; a digit figure uses tab 1, whose rows follow from the
    // digits alone.
    if (row.category) {
        child<QTabWidget>(*trends, "标签页_走势")->setCurrentIndex(2);
        auto* box = child<QComboBox>(*trends, "组合框_统计分类");
        box->setCurrentIndex(box->findText(QString::fromUtf8(stats::categoryName(*row.category))));
        table = child<QTableWidget>(*trends, "表格_分类统计");
        for (const std::string& value : row.values) {
            const auto found = table->findItems(QString::fromStdString(value), Qt::MatchExactly);
            // QVERIFY2 returns from chooseFigure only, naming the missing value; play's caller
            // then sees the failed test and stops.
            QVERIFY2(!found.isEmpty() && found.front()->column() == 0, value.c_str());
            rows.push_back(found.front()->row());
        }
    } else {
        child<QTabWidget>(*trends, "标签页_走势")->setCurrentIndex(1);
        table = child<QTableWidget>(*trends, "表格_定位统计");
        for (const editing::FigureDigit& cell : row.digits) {
            // The position table has ten rows per position, digits 0 to 9 in order: position 1
            // digit 0 is row 0, and position 3 digit 4 is (3 − 1) × 10 + 4 = 24.
            rows.push_back((cell.position - 1) * 10 + cell.digit);
        }
    }
    // Clearing first leaves exactly this figure's rows selected; the Rows flag selects each whole
    // row from its column-0 index.
    table->clearSelection();
    for (const int at : rows) {
        table->selectionModel()->select(table->model()->index(at, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The row's retain flag picks the keep button or the exclude button of the trend window.
    click(child<QPushButton>(*trends, row.retain ? "按钮_走势保留" : "按钮_走势排除"));
    window.activateWindow(); // the shortcuts of the steps to come are the main window's
    // The wait fails the step if the main window never becomes active, since a keyboard step sent
    // to an inactive window would not reach its shortcuts.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

void EditScriptWindowTest::initTestCase() {
    // 走势 counts the window's book: one draw is enough for every figure to be chosen.
    QStandardPaths::setTestModeEnabled(true);
    // Test mode points standard paths at test locations, so draws.txt lands beside the test's
    // state file and not the user's.
    const QString folder = QFileInfo(MainWindow::stateFileLocation()).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    // Removing the file first keeps anything left by an earlier run out of the book, so it holds
    // only the single draw written below.
    QFile::remove(folder + "/draws.txt");
    const auto written =
        draws::BookFile((folder + "/draws.txt").toStdString()).update([](draws::Book& book) {
            draws::DrawEntry entry;
            entry.issue = "2026001";
            entry.number = "12345";
            return draws::putEntry(book, entry);
        });
    // reason() is read only when the write failed; a good write passes an empty message.
    QVERIFY2(written.ok(), written.ok() ? "" : written.reason().c_str());
}

void EditScriptWindowTest::play(MainWindow& window, const std::string& action) {
    const std::vector<std::string> w = edit_scripts::actionWords(action);
    const std::string& verb = w.at(0);
    // Converts word i with std::stoi; a missing word throws from at(), and a non-number throws
    // from stoi.
    auto number = [&](std::size_t i) { return std::stoi(w.at(i)); };
    // Builds an object name from the group and the first number: label("kindLabel") on "kind 5"
    // clicks kindLabel5.
    auto label = [&](const char* group) {
        click(child<QWidget>(window, QString("%1%2").arg(group).arg(number(1))));
    };
    if (verb == "repeat") {
        // The rest starts at the third word, searched for only after the count: for "repeat 3
        // keep", "3" is at 7, the search starts at 8, finds "keep" at 9, and "keep" is played
        // three times, nested words and spacing intact.
        const std::string rest = action.substr(action.find(w[2], action.find(w[1]) + 1));
        for (int i = 0; i < number(1); ++i) {
            play(window, rest);
        }
    } else if (verb == "load") {
        const QString path = dir_.filePath(QString("scheme%1.txt").arg(++files_));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // substr(5) drops "load " and keeps the scheme text, whose escaped line breaks are turned
        // back into real ones before writing.
        file.write(QByteArray::fromStdString(edit_scripts::unescapeLineBreaks(action.substr(5))));
        file.close();
        QVERIFY(window.loadSchemeFile(path));
    } else if (verb == "stars") {
        auto* box = child<QComboBox>(window, "组合框_星");
        // The star count is matched against item data, not the index: "stars 3" picks the item
        // whose data is 3.
        box->setCurrentIndex(box->findData(number(1)));
    } else if (verb == "kind") {
        label("kindLabel");
    } else if (verb == "option") {
        label("optionLabel");
    } else if (verb == "value") {
        label("valueLabel");
    } else if (verb == "position") {
        label("positionLabel");
    } else if (verb == "figure") {
        chooseFigure(window, edit_scripts::figureRow(w));
    } else if (verb == "keep") {
        click(child<QPushButton>(window, "按钮_添加保留条件"));
    } else if (verb == "drop") {
        click(child<QPushButton>(window, "按钮_添加排除条件"));
    } else if (verb == "delete") {
        // rowItem is called only for its check, so a missing row stops before the click;
        // doubleClickRow takes the 0-based row.
        rowItem(window, number(1));
        zorvane::test::doubleClickRow(child<QTreeWidget>(window, "条件列表"), number(1) - 1);
    } else if (verb == "move") {
        auto* list = child<QTreeWidget>(window, "条件列表");
        list->setCurrentItem(rowItem(window, number(1)));
        // One Alt+arrow press per place: "move 2 5" sends Down three times, "move 4 1" sends Up
        // three times, and "move 3 3" sends nothing.
        const int steps = number(2) - number(1);
        for (int i = 0; i < std::abs(steps); ++i) {
            QTest::keyClick(list, steps < 0 ? Qt::Key_Up : Qt::Key_Down, Qt::AltModifier);
        }
    } else if (verb == "retain") {
        // Any word other than "on" unchecks the row.
        rowItem(window, number(1))->setCheckState(0, w.at(2) == "on" ? Qt::Checked : Qt::Unchecked);
    } else if (verb == "clear") {
        click(child<QPushButton>(window, "按钮_清空条件表"));
    } else if (verb == "union") {
        setCheck(child<QCheckBox>(window, "选择框_并集算号"), w.at(1));
    } else if (verb == "complement") {
        setCheck(child<QCheckBox>(window, "选择框_反集"), w.at(1));
    } else if (verb == "group") {
        setCheck(child<QCheckBox>(window, "选择框_组选"), w.at(1));
    } else if (verb == "tolerance-low") {
        // setValue on a QSpinBox clamps to its range and emits the value change as an edit would.
        child<QSpinBox>(window, "数字框_容错下限")->setValue(number(1));
    } else if (verb == "tolerance-high") {
        child<QSpinBox>(window, "数字框_容错上限")->setValue(number(1));
    } else if (verb == "undo") {
        // Shortcuts go to the window itself, which is why chooseFigure makes it active again after
        // the trend window.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    } else if (verb == "redo") {
        QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    } else if (verb == "run") {
        click(child<QPushButton>(window, "按钮_算号"));
        // Waits up to 20 seconds for the run to end; a timeout fails the step.
        QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 20000));
    } else if (verb == "check") {
        auto* draw = child<QLineEdit>(window, "编辑框_开奖号码");
        draw->clear();
        // The draw is cleared and then typed key by key; an optional third word picks the draw
        // position by its text.
        QTest::keyClicks(draw, QString::fromStdString(w.at(1)));
        if (w.size() > 2) {
            child<QComboBox>(window, "组合框_开奖位置")
                ->setCurrentText(QString::fromStdString(w[2]));
        }
        click(child<QPushButton>(window, "按钮_开奖核对"));
        // Checking is done when the editor snapshot's drawChecking flag drops, within 20 seconds.
        QVERIFY(QTest::qWaitFor([&] { return !window.editor().snapshot().drawChecking; }, 20000));
    } else {
        // QFAIL returns from play only; the caller's currentTestFailed check ends the replay.
        QFAIL(qPrintable(QString::fromStdString("no such action: " + action)));
    }
}

std::map<std::string, std::string> EditScriptWindowTest::seen(MainWindow& window) {
    std::map<std::string, std::string> d;
    auto text = [](const QString& s) { return s.toStdString(); };
    // Stars are recorded as the item's data, the same value the "stars" action selects by.
    d["stars"] = std::to_string(child<QComboBox>(window, "组合框_星")->currentData().toInt());
    auto* list = child<QTreeWidget>(window, "条件列表");
    std::string rows;
    std::string marks;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        // Each row is rebuilt from its text, its kind code in UserRole and its check state as
        // retain, then printed with rowForm and joined with " | ", so rows read in the scripts'
        // own form.
        const ConditionRecord row{text(item->text(0)), item->data(0, Qt::UserRole).toInt(),
                                  item->checkState(0) == Qt::Checked};
        rows += (rows.empty() ? "" : " | ") + rowForm(row);
        // Marks are concatenated without separators, one piece per row in list order.
        marks += text(item->data(0, kDrawMarkRole).toString());
    }
    d["rows"] = rows;
    d["marks"] = marks;
    d["verdict"] = text(child<QLabel>(window, "标签_核对结果")->text());
    auto* unionBox = child<QCheckBox>(window, "选择框_并集算号");
    // Both the checked state and the enabled state are recorded, as in "off disabled".
    d["union"] = std::string(unionBox->isChecked() ? "on" : "off") + " " +
                 (unionBox->isEnabled() ? "enabled" : "disabled");
    d["complement"] = child<QCheckBox>(window, "选择框_反集")->isChecked() ? "on" : "off";
    d["group"] = child<QCheckBox>(window, "选择框_组选")->isChecked() ? "on" : "off";
    auto* low = child<QSpinBox>(window, "数字框_容错下限");
    auto* high = child<QSpinBox>(window, "数字框_容错上限");
    // Low, high, the upper box's maximum and a shared enabled state: low 1 and high 3 with maximum
    // 5 read "1-3/5 enabled"; if either box is disabled, both read as disabled.
    d["tolerance"] = std::to_string(low->value()) + "-" + std::to_string(high->value()) + "/" +
                     std::to_string(high->maximum()) + " " +
                     (low->isEnabled() && high->isEnabled() ? "enabled" : "disabled");
    const QString count = child<QLabel>(window, "标签_注数")->text();
    const bool stale = child<QLabel>(window, "标签_结果过时")->isVisible();
    const bool empty = child<ResultBox>(window, "超级编辑框1")->isEmpty();
    // Stale wins over everything; "none" needs both an empty box and a count of "0注"; every other
    // case, even an empty box with another count, reads "current".
    d["result"] = stale ? "stale" : empty && count == "0注" ? "none" : "current";
    d["count"] = text(count);
    d["undo"] = window.findChild<QAction*>("菜单项_撤销")->isEnabled() ? "yes" : "no";
    d["redo"] = window.findChild<QAction*>("菜单项_重做")->isEnabled() ? "yes" : "no";
    auto* notice = child<QLabel>(window, "标签_编辑提示");
    // A hidden notice reads as empty, so leftover text in a hidden label never counts.
    d["notice"] = notice->isVisible() ? text(notice->text()) : std::string();
    return d;
}

void EditScriptWindowTest::everyScriptShowsTheExpectedScreenAfterEachStep() {
    const auto scripts = edit_scripts::readEditScripts(ZORVANE_EDIT_SCRIPTS);
    QVERIFY(!scripts.empty());
    ScriptedMessages messages; // a box would stop the replay; none is expected
    QStringList wrong;
    for (const edit_scripts::EditScript& script : scripts) {
        // A new window for each script keeps rows, stars and undo history from carrying over
        // between scripts.
        MainWindow window(QDir::tempPath());
        window.show();
        // Clicks and key presses need a shown, exposed window to land on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const edit_scripts::EditStep& step : script.steps) {
            play(window, step.action);
            // A failure inside play returns only from play, so the test stops here rather than
            // comparing a half-played step.
            if (QTest::currentTestFailed()) {
                return;
            }
            // The screen is read after every step, and each mismatch is labelled with script, line
            // and action.
            for (const std::string& mismatch : edit_scripts::mismatches(step, seen(window))) {
                wrong << QString::fromStdString(script.name + ", line " +
                                                std::to_string(step.line) + " (" + step.action +
                                                "): " + mismatch);
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    // ScriptedMessages records every message shown during the replay; any entry fails the test.
    QCOMPARE(messages.shown, QStringList());
}

// QTEST_MAIN builds the application and runs every private slot in turn.
QTEST_MAIN(EditScriptWindowTest)
#include "edit_script_window_test.moc"

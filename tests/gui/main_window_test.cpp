// The main window as the user meets it: start-up state, condition editing, generating, and the
// window's part in result output. The click rules themselves are proven on the panel model.

#include "conditions/kind_codes.h"
#include "engine/number_list.h"
#include "gui_test_support.h"
#include "ui/main/main_window.h"
#include "ui/main/selector_label_view.h"
#include "ui/message_box.h"
#include "ui/widgets/result_box.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <functional>
#include <thread>

using namespace zorvane;
using namespace zorvane::ui;

namespace {

using test::child;
using test::click;
using test::doubleClickRow;
using test::FixedListKinds;

// Waits up to 10 seconds; on timeout QVERIFY fails the test and returns from this helper only, and
// the caller goes on to compare against whatever is shown.
void waitForRun(MainWindow& window) {
    QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 10000));
}

} // namespace

// Each private slot is a separate test function, and each builds its own MainWindow, so no state
// passes between them.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithTwoStarsAndTheBankerKind();
    void kindAndValueClicksRedrawFromTheModel();
    void bigSmallFlowFromLabelsToResult();
    void missingSelectionShowsTheBuildersWarning();
    void listSizeRuleFollowsTheRows();
    void starChangeClearsListAndResult();
    void runKeepsTheWindowResponsiveAndLocksItsInputs();
    void emptyListEmptiesResultAndCountsZero();
    void keepAndExcludeRowsDifferWhenSelected();
    void copyTakesTheExactText();
    void mergeToolOpensOnce();
    void resultBoxKeepsExactTextOfLongLists();
    void everyChangeMarksTheResultOutOfDate();
    void aChangeDuringARunMarksItsResult();
    void rowTooltipsNameTheKindAndTheWholeRow();
    void drawPositionsAtFiveStarsSayWhyThereIsNoChoice();
    void figureValuesShowTheirShareAtDoubleWidth();
    void aLargerWindowGivesTheRoomToTheListAndTheResult();
    void theStarBoxTakesTheMouseAtEverySize();
};

void MainWindowTest::startsWithTwoStarsAndTheBankerKind() {
    MainWindow window(QDir::tempPath());
    window.show();
    QVERIFY(window.windowTitle().startsWith("Qelvor系列-Zorvane"));
    auto* stars = child<QComboBox>(window, "组合框_星");
    // Four star choices, with the starting one carrying data 2.
    QCOMPARE(stars->count(), 4);
    QCOMPARE(stars->currentData().toInt(), 2);

    auto* banker = child<SelectorLabelView>(window, "kindLabel1");
    QCOMPARE(banker->caption(), QString("胆 码"));
    QVERIFY(banker->isSelected());
    // The selected kind and the unselected ones are told apart by background colour, checked
    // exactly for all ten.
    QCOMPARE(banker->background(), QColor(253, 132, 243));
    for (int i = 2; i <= 10; ++i) {
        auto* other = child<SelectorLabelView>(window, QString("kindLabel%1").arg(i));
        QVERIFY(!other->isSelected());
        QCOMPARE(other->background(), QColor(164, 218, 221));
    }

    // Exact pixel layout for the starting kind: the option box spans top 180 to top + height 279,
    // box 5 collapses to height 1 and box 6 is 150 high.
    const QRect options = child<QWidget>(window, "高级选择夹7")->geometry();
    QCOMPARE(options.top(), 180);
    QCOMPARE(options.top() + options.height(), 279);
    QCOMPARE(child<QWidget>(window, "高级选择夹5")->height(), 1);
    QCOMPARE(child<QWidget>(window, "高级选择夹6")->height(), 150);
    // The list stays hidden while it has no rows, and union is disabled until there are two.
    QVERIFY(!child<QTreeWidget>(window, "条件列表")->isVisible());
    QVERIFY(!child<QCheckBox>(window, "选择框_并集算号")->isEnabled());
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));
    QCOMPARE(child<QWidget>(window, "按钮_算号")->geometry(), QRect(591, 315, 66, 35));
    QCOMPARE(child<QWidget>(window, "clearButton1")->toolTip(), QString("清除"));
    QCOMPARE(child<QWidget>(window, "invertButton1")->toolTip(), QString("反选"));
}

void MainWindowTest::kindAndValueClicksRedrawFromTheModel() {
    MainWindow window(QDir::tempPath());
    window.show();
    window.chooseStars(4);
    click(child<QWidget>(window, "kindLabel5")); // "大 小"
    QVERIFY(child<SelectorLabelView>(window, "kindLabel5")->isSelected());
    QVERIFY(!child<SelectorLabelView>(window, "kindLabel1")->isSelected());
    // The big/small kind at four stars restacks boxes 5, 6 and 7 at x 301, at y 31, 67 and 103.
    QCOMPARE(child<QWidget>(window, "高级选择夹5")->geometry(), QRect(301, 31, 359, 37));
    QCOMPARE(child<QWidget>(window, "高级选择夹6")->geometry(), QRect(301, 67, 359, 37));
    QCOMPARE(child<QWidget>(window, "高级选择夹7")->geometry(), QRect(301, 103, 359, 176));

    auto* value = child<SelectorLabelView>(window, "valueLabel3");
    click(value);
    QVERIFY(value->isSelected());
    QCOMPARE(value->background(), QColor(255, 200, 150));
    // Inverting flips every value: value 3 goes off and value 1 comes on; clearing then deselects
    // them all.
    click(child<QWidget>(window, "invertButton1"));
    QVERIFY(!value->isSelected());
    QVERIFY(child<SelectorLabelView>(window, "valueLabel1")->isSelected());
    click(child<QWidget>(window, "clearButton1"));
    QVERIFY(!child<SelectorLabelView>(window, "valueLabel1")->isSelected());
}

void MainWindowTest::bigSmallFlowFromLabelsToResult() {
    MainWindow window(QDir::tempPath());
    window.show();
    window.chooseStars(3);
    click(child<QWidget>(window, "kindLabel5")); // "大 小"
    auto* option = child<SelectorLabelView>(window, "optionLabel3");
    QCOMPARE(option->caption(), QString("大 = 2"));
    click(option);
    click(child<QWidget>(window, "按钮_添加保留条件"));
    auto* list = child<QTreeWidget>(window, "条件列表");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("大=2"));
    // The row keeps its kind code in UserRole and its text as the visible name.
    QCOMPARE(list->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 501);
    // A row added with the keep button starts checked; the checkbox is its retain flag.
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);

    click(child<QWidget>(window, "按钮_算号"));
    waitForRun(window);
    // Three digits, exactly two of them 5 ... 9: 3 × 5 × 5 × 5 numbers.
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("375注"));
    const QString result = child<ResultBox>(window, "超级编辑框1")->text();
    // Each number is three digits plus a space, so 375 numbers take 375 × 4 = 1500 characters,
    // smallest first.
    QCOMPARE(result.size(), 375 * 4);
    QVERIFY(result.startsWith("055 056 "));

    // The same condition excluded instead: every other three-digit number.
    click(child<QWidget>(window, "按钮_添加排除条件"));
    // The exclude button adds an unchecked row; unchecking row 0 turns it into an exclusion too,
    // so both rows exclude the 375 and 1000 − 375 = 625 remain.
    QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    click(child<QWidget>(window, "按钮_算号"));
    waitForRun(window);
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("625注"));
}

void MainWindowTest::missingSelectionShowsTheBuildersWarning() {
    MainWindow window(QDir::tempPath());
    window.show();
    click(child<QWidget>(window, "kindLabel5"));
    QString icon;
    QString text;
    // The zero-time timer fires inside the modal box's own event loop, so it finds the warning as
    // the active modal widget and closes it; without it the click would block.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        text = box->text();
        icon = box->icon() == QMessageBox::Warning ? "warning" : "other";
        box->done(QMessageBox::Ok);
    });
    click(child<QWidget>(window, "按钮_添加保留条件"));
    QCOMPARE(text, QString("请选择组号条件！"));
    QCOMPARE(icon, QString("warning"));
    // The failed add leaves no row, so the list stays hidden.
    QCOMPARE(window.rowCount(), 0);
    QVERIFY(!child<QTreeWidget>(window, "条件列表")->isVisible());
}

void MainWindowTest::listSizeRuleFollowsTheRows() {
    MainWindow window(QDir::tempPath());
    window.show();
    auto* list = child<QTreeWidget>(window, "条件列表");
    auto* unionBox = child<QCheckBox>(window, "选择框_并集算号");
    const ConditionRecord row{"大数", kind::kBigSmall, true};

    window.appendCondition(row);
    // List height checked at one row, 19, at two, 38, and at fourteen, 263.
    QCOMPARE(list->height(), 19);
    QVERIFY(!unionBox->isEnabled());
    // Union's text colour in its style sheet follows whether it is enabled.
    QCOMPARE(unionBox->styleSheet().contains("#808080"), true);
    window.appendCondition(row);
    QCOMPARE(list->height(), 38);
    QVERIFY(unionBox->isEnabled());
    QVERIFY(!unionBox->isChecked());
    QCOMPARE(unionBox->styleSheet().contains("#000000"), true);
    click(unionBox);
    // A click on the enabled box reaches the editor's snapshot.
    QVERIFY(window.editor().snapshot().unionOfRetained.checked);

    // Twelve more rows, for fourteen in all.
    for (int i = 2; i < 14; ++i) {
        window.appendCondition(row);
    }
    QCOMPARE(list->height(), 263);

    // Double-clicks delete rows down to one: the union box is unchecked and disabled again.
    while (list->topLevelItemCount() > 1) {
        const int before = list->topLevelItemCount();
        doubleClickRow(list, 0);
        // Each double-click deletes exactly one row.
        QCOMPARE(list->topLevelItemCount(), before - 1);
    }
    QCOMPARE(window.rowCount(), 1);
    QCOMPARE(list->height(), 19);
    QVERIFY(!unionBox->isEnabled());
    QVERIFY(!unionBox->isChecked());
}

void MainWindowTest::starChangeClearsListAndResult() {
    // Every row reads as "01 23 ", two numbers, so a run gives 2注.
    const FixedListKinds kinds("01 23 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    click(child<QWidget>(window, "按钮_算号"));
    waitForRun(window);
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("2注"));

    // Index 2 of the star box is four stars; changing it empties the list, result and count and
    // reselects kind 1.
    child<QComboBox>(window, "组合框_星")->setCurrentIndex(2);
    QCOMPARE(window.panel().stars, 4);
    QCOMPARE(window.rowCount(), 0);
    QVERIFY(child<ResultBox>(window, "超级编辑框1")->text().isEmpty());
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));
    QVERIFY(child<SelectorLabelView>(window, "kindLabel1")->isSelected());
}

void MainWindowTest::runKeepsTheWindowResponsiveAndLocksItsInputs() {
    // A 300 ms pause in each read keeps the run alive long enough to look at the window during it.
    const FixedListKinds kinds("01 23 ", std::chrono::milliseconds(300));
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    window.appendCondition({"小数", kind::kBigSmall, false});
    auto* generate = child<QPushButton>(window, "按钮_算号");
    QSignalSpy finished(&window, &MainWindow::generationFinished);
    click(generate);
    // The run is still going right after the click, so the click returns before the run ends.
    QVERIFY(window.generationRunning());
    // 组号 becomes 取消 and the count says the run is under way.
    QCOMPARE(generate->text(), QString("取消"));
    QVERIFY(generate->isEnabled());
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("组号中…"));
    // Everything that would change the rows or the stars is disabled while the run lasts.
    for (const char* name :
         {"组合框_星", "条件列表", "按钮_清空条件表", "按钮_添加保留条件", "按钮_添加排除条件"}) {
        QVERIFY2(!child<QWidget>(window, name)->isEnabled(), name);
    }
    // Events keep flowing during the run: a kind click is handled at once.
    click(child<QWidget>(window, "kindLabel6"));
    QVERIFY(child<SelectorLabelView>(window, "kindLabel6")->isSelected());
    QVERIFY(window.generationRunning());

    // Waits for generationFinished through the spy, up to 10 seconds.
    QVERIFY(finished.wait(10000));
    QCOMPARE(generate->text(), QString("组号"));
    QVERIFY(child<QWidget>(window, "组合框_星")->isEnabled());
    // Rows retained "01 23 " minus excluded "01 23 ": nothing.
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));

    // 取消 gives a run up at once: the inputs unlock and what was on show stays.
    window.appendCondition({"大数", kind::kBigSmall, true});
    click(generate);
    QVERIFY(window.generationRunning());
    // A second click on 取消 ends the run at once: inputs unlock and the earlier 0注 stays.
    click(generate);
    QVERIFY(!window.generationRunning());
    QCOMPARE(generate->text(), QString("组号"));
    QVERIFY(child<QWidget>(window, "组合框_星")->isEnabled());
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));
    // The row added before this run changed the list since the last finished run, so the stale
    // label shows.
    QVERIFY(child<QLabel>(window, "标签_结果过时")->isVisible()); // the list has changed since
}

void MainWindowTest::emptyListEmptiesResultAndCountsZero() {
    const FixedListKinds kinds("01 23 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    click(child<QWidget>(window, "按钮_算号"));
    waitForRun(window);
    auto* list = child<QTreeWidget>(window, "条件列表");
    doubleClickRow(list, 0);
    QCOMPARE(window.rowCount(), 0);
    // Deleting the last row leaves the previous result on show.
    QCOMPARE(child<ResultBox>(window, "超级编辑框1")->text(), QString("01 23 "));

    // With no rows, a click does not start a run; it empties the box and the count reads 0注.
    click(child<QWidget>(window, "按钮_算号"));
    QVERIFY(!window.generationRunning());
    QVERIFY(child<ResultBox>(window, "超级编辑框1")->text().isEmpty());
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注")); // matches the box

    // Clearing an already empty list keeps the count at 0注.
    click(child<QWidget>(window, "按钮_清空条件表"));
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));
}

void MainWindowTest::keepAndExcludeRowsDifferWhenSelected() {
    MainWindow window(QDir::tempPath());
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    window.appendCondition({"大数", kind::kBigSmall, false});
    auto* list = child<QTreeWidget>(window, "条件列表");
    // Selecting all rows makes the Selected icon mode the one that matters.
    list->selectAll();
    const auto mark = [&](int row, QIcon::Mode mode) {
        // Renders each row's icon at 14×14 in the given mode, to compare images.
        return list->topLevelItem(row)->icon(0).pixmap(QSize(14, 14), mode).toImage();
    };
    QVERIFY(!mark(0, QIcon::Normal).isNull());
    // Keep and exclude marks differ even when selected.
    QVERIFY(mark(0, QIcon::Selected) != mark(1, QIcon::Selected));
    for (int row : {0, 1}) {
        QCOMPARE(mark(row, QIcon::Selected), mark(row, QIcon::Normal)); // not washed out
    }
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked); // the check box stays the control

    // Unchecking the kept row makes it an excluded one, mark included.
    const QImage excluded = mark(1, QIcon::Normal);
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Unchecking sets retain to false in the window's rows.
    QVERIFY(!window.rows()[0].retain);
    QCOMPARE(mark(0, QIcon::Normal), excluded);
}

void MainWindowTest::copyTakesTheExactText() {
    const FixedListKinds kinds("01 23 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    // Seeds the clipboard so a failed copy can be seen to leave it untouched.
    QGuiApplication::clipboard()->setText("old");
    {
        // Scoped to this block: it records the one message the empty-box copy shows.
        ScriptedMessages messages;
        click(child<QWidget>(window, "按钮_复制"));
        QCOMPARE(messages.shown, QStringList{"结果框是空的，没有可复制的号码。"});
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("old")); // nothing taken, nothing lost

    window.appendCondition({"大数", kind::kBigSmall, true});
    click(child<QWidget>(window, "按钮_算号"));
    waitForRun(window);
    click(child<QWidget>(window, "按钮_复制"));
    // The copy is the exact text, trailing space included.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("01 23 "));
}

void MainWindowTest::mergeToolOpensOnce() {
    MainWindow window(QDir::tempPath());
    window.show();
    auto* open = child<QWidget>(window, "按钮1");
    click(open);
    // QPointer turns null when the tool is deleted, which the wait below uses to see closing
    // destroy it.
    QPointer<MergeWindow> first = window.mergeWindow();
    QVERIFY(first != nullptr);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(first->windowTitle(), QString("号码合并工具"));
    click(open);
    // A second click returns the same tool instead of opening another.
    QCOMPARE(window.mergeWindow(), first.data());
    QCOMPARE(window.findChildren<MergeWindow*>().size(), 1);

    first->close();
    // The tool is gone only after events run, hence the wait.
    QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }));
    // After closing, the button opens a new tool, again the only one.
    click(open);
    QVERIFY(window.mergeWindow() != nullptr);
    QCOMPARE(window.findChildren<MergeWindow*>().size(), 1);
}

void MainWindowTest::resultBoxKeepsExactTextOfLongLists() {
    ResultBox box;
    box.resize(588, 100);
    box.show();
    const QString list = QString::fromStdString(fullList(4));
    box.setText(list);
    // Shown as many blocks, yet text() returns the list unchanged.
    QVERIFY(box.blockCount() > 100); // shown as many short lines
    QCOMPARE(box.text(), list);

    // A line break the user types is kept; the shown ones are not.
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(3);
    box.setTextCursor(cursor);
    // Return at position 3 adds one '\n' there in text(); Backspace removes it and gives the
    // original back.
    QTest::keyClick(&box, Qt::Key_Return);
    QString expected = list;
    expected.insert(3, QChar('\n'));
    QCOMPARE(box.text(), expected);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), list);
}

void MainWindowTest::everyChangeMarksTheResultOutOfDate() {
    const FixedListKinds kinds("01 23 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    auto* note = child<QLabel>(window, "标签_结果过时");
    auto* count = child<QLabel>(window, "标签_注数");
    auto* box = child<ResultBox>(window, "超级编辑框1");
    auto* list = child<QTreeWidget>(window, "条件列表");
    // Each change in this table is tested in turn, starting from a fresh run.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"row added",
         [&] {
             window.appendCondition({"小数", kind::kBigSmall, true});
         }},
        {"row deleted", [&] { doubleClickRow(list, list->topLevelItemCount() - 1); }},
        {"undone", [&] { window.undo(); }},
        {"反集", [&] { click(child<QCheckBox>(window, "选择框_反集")); }},
        {"组选", [&] { click(child<QCheckBox>(window, "选择框_组选")); }},
        {"row toggled", [&] { list->topLevelItem(0)->setCheckState(0, Qt::Unchecked); }},
    };
    ScriptedMessages messages; // none expected; a box would only stop the test
    for (const auto& c : changes) {
        // A run before each change makes the stale note start hidden.
        click(child<QWidget>(window, "按钮_算号"));
        waitForRun(window);
        QVERIFY2(!note->isVisible(), c.change);
        const QString shown = box->text();
        const QString counted = count->text();
        c.make();
        QVERIFY2(note->isVisible(), c.change);
        QCOMPARE(note->text(), QString("条件已改变，请重新组号"));
        // The count's tooltip carries the same note.
        QCOMPARE(count->toolTip(), note->text());
        // The old list stays, greyed; 复制 asks first, and takes it only when told to.
        QCOMPARE(box->text(), shown);
        QCOMPARE(count->text(), counted);
        QVERIFY(box->greyed());
        QGuiApplication::clipboard()->setText("before");
        messages.shown.clear();
        click(child<QWidget>(window, "按钮_复制")); // 取消
        // The first copy shows one message and leaves the clipboard alone.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        messages.answers << 0; // 复制旧结果
        click(child<QWidget>(window, "按钮_复制"));
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    }
    // 先组号: the run comes first, then its numbers are copied.
    messages.answers << 1;
    // Answer 1 runs first and then copies the new numbers.
    click(child<QWidget>(window, "按钮_复制"));
    waitForRun(window);
    QVERIFY(!note->isVisible());
    QVERIFY(!box->greyed());
    QVERIFY(count->toolTip().isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), box->text());
    // The new run's text differs from the clipboard's placeholder.
    QVERIFY(QGuiApplication::clipboard()->text() != QString("before"));
}

void MainWindowTest::aChangeDuringARunMarksItsResult() {
    const FixedListKinds kinds("01 23 ", std::chrono::milliseconds(300));
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    click(child<QWidget>(window, "按钮_算号"));
    QVERIFY(window.generationRunning());
    // The conditions the run reads cannot change under it.
    QVERIFY(!child<QCheckBox>(window, "选择框_反集")->isEnabled());
    // The click on the disabled box changes nothing, and undo during the run leaves the one row in
    // place.
    click(child<QCheckBox>(window, "选择框_反集"));
    window.undo();
    QCOMPARE(window.rowCount(), 1);
    waitForRun(window);
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("2注"));
    // The result of that run is current, not stale.
    QVERIFY(!child<QLabel>(window, "标签_结果过时")->isVisible());

    // Undoing a star change after a run leaves nothing of that run on show.
    window.chooseStars(3);
    window.appendCondition({"大数", kind::kBigSmall, true});
    ScriptedMessages messages; // whatever the run makes of three stars
    click(child<QWidget>(window, "按钮_算号"));
    waitForRun(window);
    window.undo(); // the row
    window.undo(); // the star change
    // Undoing both changes restores two stars and empties the result, with no stale note.
    QCOMPARE(window.panel().stars, 2);
    QVERIFY(child<ResultBox>(window, "超级编辑框1")->text().isEmpty());
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));
    QVERIFY(!child<QLabel>(window, "标签_结果过时")->isVisible());
}

void MainWindowTest::rowTooltipsNameTheKindAndTheWholeRow() {
    MainWindow window(QDir::tempPath());
    window.show();
    // A long sum row, whose tooltip must carry the kind name and the whole text.
    const std::string longRow = "三码和 值 =10;11;12;13;14;15;16;17;18;19;20";
    window.appendCondition({longRow, kind::kSum, true});
    auto* list = child<QTreeWidget>(window, "条件列表");
    const QString tip = list->topLevelItem(0)->toolTip(0);
    QVERIFY2(tip.startsWith("和值"), qPrintable(tip));
    QVERIFY2(tip.contains(QString::fromStdString(longRow)), qPrintable(tip));
}

void MainWindowTest::drawPositionsAtFiveStarsSayWhyThereIsNoChoice() {
    MainWindow window(QDir::tempPath());
    auto* positions = child<QComboBox>(window, "组合框_开奖位置");
    QVERIFY(positions->isEnabled());
    window.chooseStars(5);
    // Five stars disable the draw position box but leave a text in it and a tooltip naming 五位.
    QVERIFY(!positions->isEnabled());
    QVERIFY(!positions->currentText().isEmpty());
    QVERIFY(positions->toolTip().contains("五位"));
    window.chooseStars(3);
    QVERIFY(positions->isEnabled());
    // Three stars bring back a choice of three positions.
    QCOMPARE(positions->count(), 3);
}

// 形态 values are two slots wide and show their share; the next kind's are one slot wide again.
// 质合 says which digits are 质. The row built runs like the command line's.
void MainWindowTest::figureValuesShowTheirShareAtDoubleWidth() {
    MainWindow window(QDir::tempPath());
    window.show();
    window.chooseStars(5);
    click(child<QWidget>(window, "kindLabel11"));
    QCOMPARE(child<SelectorLabelView>(window, "kindLabel11")->caption(), QString("形 态"));
    auto* sixty = child<SelectorLabelView>(window, "valueLabel2");
    QCOMPARE(sixty->caption(), QString("组60"));
    // 形态 values show their share.
    QCOMPARE(sixty->share(), QString("50.4%"));
    // Two slots wide, 50 pixels, against 25 for one-slot values.
    QCOMPARE(sixty->geometry(), QRect(101, 5, 50, 25));
    // With fewer values, valueLabel6 is hidden.
    QVERIFY(!child<QWidget>(window, "valueLabel6")->isVisible());
    click(sixty);
    click(child<QWidget>(window, "按钮_添加保留条件"));
    auto* list = child<QTreeWidget>(window, "条件列表");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QString("形态 值 =组60"));

    // kindLabel13 shows the note listing the digits counted as 质, under its option row at top 33.
    click(child<QWidget>(window, "kindLabel13"));
    auto* note = child<QLabel>(window, "标签_选项说明");
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains("1 2 3 5 7"));
    QCOMPARE(note->geometry().top(), 33); // under the row of its option
    // kindLabel9 hides the note and puts the value labels back at one slot, x 76 and width 25,
    // with no share.
    click(child<QWidget>(window, "kindLabel9"));
    QVERIFY(!note->isVisible());
    QCOMPARE(child<QWidget>(window, "valueLabel2")->geometry(), QRect(76, 5, 25, 25));
    QVERIFY(child<SelectorLabelView>(window, "valueLabel2")->share().isEmpty());
}

void MainWindowTest::aLargerWindowGivesTheRoomToTheListAndTheResult() {
    MainWindow window(QDir::tempPath());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.appendCondition({"大数", kind::kBigSmall, true});
    const QSize smallest = window.size();
    // The starting size is also the minimum.
    QCOMPARE(window.minimumSize(), smallest);

    // How each part follows 200 more pixels of width and 150 of height, in window coordinates.
    struct Follows {
        const char* name;
        QMargins grows; // left, top, right, bottom edges move by these
    };
    // The list widens only; the result box widens and grows taller; the right-hand column shifts
    // right by 200; the bottom strip moves down 150 and widens; 历史回测 moves both ways.
    const QList<Follows> parts = {
        {"条件列表", {0, 0, 200, 0}},
        {"超级编辑框1", {0, 0, 200, 150}},
        {"类型列", {200, 0, 200, 0}},
        {"组合框_星", {200, 0, 200, 0}},
        {"高级选择夹7", {200, 0, 200, 0}},
        {"顶部设置", {200, 0, 200, 0}},
        {"高级选择夹8", {200, 0, 200, 0}},
        {"按钮_算号", {200, 0, 200, 0}},
        {"按钮_出图", {200, 0, 200, 0}},
        {"开奖核对栏", {0, 150, 200, 150}},
        {"按钮_历史回测", {200, 150, 200, 150}},
    };
    // Maps each part into window coordinates so nested widgets compare in one frame.
    const auto place = [&](const char* name) {
        QWidget* part = child<QWidget>(window, name);
        return QRect(part->mapTo(&window, QPoint(0, 0)), part->size());
    };
    QList<QRect> before;
    for (const Follows& part : parts) {
        before << place(part.name);
    }
    window.resize(smallest + QSize(200, 150));
    // Resizing takes effect through events, so the compare retries until the size arrives.
    QTRY_COMPARE(window.size(), smallest + QSize(200, 150));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QMargins& by = parts[i].grows;
        // adjusted moves each edge by the margins: {200, 0, 200, 0} shifts a rect right by 200 at
        // the same size, and {0, 0, 200, 150} grows it by 200 × 150.
        QCOMPARE(place(parts[i].name),
                 before[i].adjusted(by.left(), by.top(), by.right(), by.bottom()));
    }
    // The strip ends at the window's bottom edge, and the list still stops at the kind column.
    QCOMPARE(place("开奖核对栏").bottom(), window.height() - 1);
    QVERIFY(place("条件列表").right() < place("类型列").left());

    // Back to the default size, every part is where it was; smaller is refused.
    window.resize(smallest);
    QTRY_COMPARE(window.size(), smallest);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QCOMPARE(place(parts[i].name), before[i]);
    }
    // Below the minimum, resize clamps to it, so the size stays the smallest one.
    window.resize(500, 300);
    QCOMPARE(window.size(), smallest);
}

// Nothing lies over the star box, and it lies inside the window: the mouse opens it, at the
// first size and at a larger one.
void MainWindowTest::theStarBoxTakesTheMouseAtEverySize() {
    MainWindow window(QDir::tempPath());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* stars = child<QComboBox>(window, "组合框_星");
    // The first pass is at the shown size, the second 300 pixels wider.
    for (const int wider : {0, 300}) {
        window.resize(window.width() + wider, window.height());
        // Processing events lets the layout settle before geometry is read.
        QCoreApplication::processEvents();
        const QPoint centre = stars->mapTo(&window, stars->rect().center());
        // childAt gives the topmost child at the box's centre, which must be the box or one of its
        // children.
        QWidget* under = window.childAt(centre);
        QVERIFY2(under == stars || stars->isAncestorOf(under),
                 qPrintable(under != nullptr ? under->objectName() : QString("nothing")));
        // The box's top-right corner must lie inside the window.
        QVERIFY(window.rect().contains(stars->mapTo(&window, stars->rect().topRight())));

        // The click lands on that topmost widget at the same point, in its own coordinates.
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, centre));
        QTRY_VERIFY(stars->view()->isVisible());
        // The popup is closed before the next size is tried.
        stars->hidePopup();
    }
}

// QTEST_MAIN builds the application and runs each private slot in turn.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

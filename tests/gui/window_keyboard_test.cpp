// The main window by keyboard alone: Tab through every control in reading order and out of the
// result box, Return on a focused button, Delete and Space in the condition list, and a name for
// every control that a screen reader can say.

#include "conditions/kind_codes.h"
#include "gui_test_support.h"
#include "ui/main/main_window.h"
#include "ui/widgets/result_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace zorvane;
using namespace zorvane::ui;

namespace {

using test::child;
using test::FixedListKinds;

QWidget* focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    return focused() != nullptr ? focused()->objectName() : QString();
}

void tab() {
    QTest::keyClick(focused(), Qt::Key_Tab);
}

// Clicks 按钮_算号 and waits up to ten seconds for generationRunning to turn false, so the result box
// holds the run's output when the caller looks.
void runTo(MainWindow& window) {
    QTest::mouseClick(child<QWidget>(window, "按钮_算号"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 10000));
}

} // namespace

// Each slot builds its own MainWindow over the temporary folder, so no state carries from one test
// to the next.
class WindowKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tabVisitsEveryControlInReadingOrder();
    void tabLeavesTheResultBoxAndReturnPressesButtons();
    void returnRunsFromAnywhereItHasNoOtherUse();
    void deleteAndSpaceEditTheListUndoably();
    void everyControlHasAName();
};

void WindowKeyboardTest::tabVisitsEveryControlInReadingOrder() {
    MainWindow window(QDir::tempPath());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.appendCondition({"大数", kind::kBigSmall, true});
    window.appendCondition({"小数", kind::kBigSmall, false}); // 并集出号 takes part from two rows
    // The walk starts at 按钮1, and the loop stops when Tab brings the focus back to it after one
    // round. The cap of 300 presses ends the loop if the chain never returns there.
    child<QWidget>(window, "按钮1")->setFocus(Qt::TabFocusReason);
    QStringList visited{focusedName()};
    for (int i = 0; i < 300; ++i) {
        tab();
        if (focusedName() == "按钮1") {
            break; // round once
        }
        visited << focusedName();
    }
    // These names need only appear in this order among the visited ones; other controls may sit
    // between them.
    const QStringList inOrder = {"按钮1",
                                 "数字框_容错下限",
                                 "数字框_容错上限",
                                 "选择框_并集算号",
                                 "组合框_星",
                                 "条件列表",
                                 "kindLabel1",
                                 "kindLabel10",
                                 "valueLabel1",
                                 "invertButton1",
                                 "clearButton1",
                                 "按钮_清空条件表",
                                 "按钮_添加保留条件",
                                 "按钮_添加排除条件",
                                 "选择框_组选",
                                 "选择框_反集",
                                 "超级编辑框1",
                                 "按钮_算号",
                                 "按钮_复制",
                                 "按钮_出图",
                                 "编辑框_开奖号码",
                                 "按钮_历史回测"};
    // Each name is searched for from the index of the name before it, so a name found earlier than
    // its predecessor fails. With visited 按钮1, X, 数字框_容错下限, the second name is found at 2, and the
    // third is looked for from 2 on.
    qsizetype at = 0;
    for (const QString& name : inOrder) {
        const qsizetype found = visited.indexOf(name, at);
        QVERIFY2(found >= 0,
                 qPrintable(name + " missing or out of order in: " + visited.join(' ')));
        at = found;
    }
    // Tab reaches a selector label, and Space clicks it as the mouse does.
    child<QWidget>(window, "kindLabel5")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(window.panel().chosenKind, std::string("大 小"));
}

void WindowKeyboardTest::tabLeavesTheResultBoxAndReturnPressesButtons() {
    // The window gets this condition reader, so every run here is expected to leave "01 23 " in
    // the result box.
    const FixedListKinds kinds("01 23 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.appendCondition({"大数", kind::kBigSmall, true});
    runTo(window);
    auto* box = child<ResultBox>(window, "超级编辑框1");
    box->setFocus(Qt::TabFocusReason);
    // With the cursor at the start, a Tab typed into the box would show in its text, which the
    // next compare rules out.
    box->moveCursor(QTextCursor::Start);
    tab();
    QCOMPARE(box->text(), QString("01 23 ")); // no tab character typed
    QCOMPARE(focusedName(), QString("按钮_算号"));
    tab();
    QCOMPARE(focusedName(), QString("按钮_复制"));
    // The clipboard is cleared before each key, so the compare proves this key did the copying.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("01 23 "));
    QGuiApplication::clipboard()->clear();
    // Keypad Enter, which carries KeypadModifier, must act as Return does.
    QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("01 23 "));
    // Shift+Tab goes back into the box, which stays editable.
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The numbers' view inside the box takes the focus while it shows a run's result.
    QVERIFY(focused() == box || box->isAncestorOf(focused()));
    // Typing a digit shows the box still accepts edits after a run.
    QTest::keyClicks(focused(), "4");
    QVERIFY(box->text().contains('4'));
}

void WindowKeyboardTest::returnRunsFromAnywhereItHasNoOtherUse() {
    const FixedListKinds kinds("01 23 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.appendCondition({"大数", kind::kBigSmall, true});
    window.appendCondition({"小数", kind::kBigSmall, true}); // the 容错 boxes take the focus
    auto* box = child<ResultBox>(window, "超级编辑框1");
    auto* draw = child<QLineEdit>(window, "编辑框_开奖号码");
    draw->setText("01");
    struct Case {
        const char* control;
        bool runs;
    };
    // For each control, the box is emptied, the control takes the focus and Return is pressed. The
    // running state must then match runs. The loop waits for any run to end, and a run must leave
    // the reader's list in the box.
    for (const Case c :
         {Case{"条件列表", true}, Case{"选择框_反集", true}, Case{"数字框_容错上限", true},
          Case{"组合框_星", true}, Case{"透明标签3", true}, Case{"kindLabel5", false},
          Case{"编辑框_开奖号码", false}, Case{"超级编辑框1", false}}) {
        const QString name = c.control;
        box->setText(QString());
        auto* control = child<QWidget>(window, name);
        control->setFocus(Qt::TabFocusReason);
        QVERIFY2(control->hasFocus(), qPrintable(name));
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY2(window.generationRunning() == c.runs, qPrintable(name));
        QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 10000));
        if (c.runs) {
            QCOMPARE(box->text(), QString("01 23 "));
        }
    }
    // Where Return has a use of its own, it had that: a kind chosen, the draw checked and a line
    // break typed.
    QCOMPARE(window.panel().chosenKind, std::string("大 小"));
    auto* verdict = child<QLabel>(window, "标签_核对结果");
    // QTRY_VERIFY polls until the draw check's verdict is neither empty nor 核对中…. The box then
    // holds only a line break because it was emptied just before Return was pressed in it, the
    // last case.
    QTRY_VERIFY(!verdict->text().isEmpty() && verdict->text() != "核对中…");
    QCOMPARE(box->text(), QString("\n"));
    // Return in 条件列表 must not have added or removed a row.
    QCOMPARE(window.rowCount(), 2);
}

void WindowKeyboardTest::deleteAndSpaceEditTheListUndoably() {
    MainWindow window(QDir::tempPath());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.appendCondition({"大数", kind::kBigSmall, true});
    window.appendCondition({"小数", kind::kBigSmall, true});
    auto* list = child<QTreeWidget>(window, "条件列表");
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentItem(list->topLevelItem(1));

    // Space toggles retain on row 1, the current row: it starts true, then goes false, true and
    // false again over the three presses. Delete then removes the row and leaves only 大数.
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!window.rows()[1].retain);
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(window.rows()[1].retain);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(window.rowCount(), 1);
    QCOMPARE(window.rows()[0].text, std::string("大数"));

    // Each undo reverses one step, newest first. The first brings back the deleted row with the
    // false retain it had; the second reverses the third Space and sets it true.
    window.undo();
    QCOMPARE(window.rowCount(), 2);
    QVERIFY(!window.rows()[1].retain);
    window.undo();
    QVERIFY(window.rows()[1].retain);
}

void WindowKeyboardTest::everyControlHasAName() {
    MainWindow window(QDir::tempPath());
    window.show();
    window.appendCondition({"大数", kind::kBigSmall, true});
    window.chooseKind(2); // 定位胆: value rows, their buttons and the hit counts in view
    QStringList nameless;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Only shown controls that Tab can reach are checked.
        if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        // For a Qt inner part named qt_…, its parent is checked, and the parent's name is the one
        // listed.
        if (control->objectName().startsWith("qt_")) {
            control = control->parentWidget(); // a part of a Qt control, as a spin box's text
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        // A control with no accessible interface, or with a name that is only whitespace, counts
        // as nameless.
        if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty()) {
            nameless << control->objectName();
        }
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(' ')));
    // Beyond having some name, kindLabel1 must be named 胆码.
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(window, "kindLabel1"))
                 ->text(QAccessible::Name),
             QString("胆码"));
}

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"

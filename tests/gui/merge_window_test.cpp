// What only the merge window shows: its page switch, merges and conversions through clicks, the
// warning on mismatched lists, and the reading of a large paste.

#include "ui/merge/merge_window.h"
#include "ui/message_box.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/result_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

using zorvane::ui::ExportDialog;
using zorvane::ui::MergeWindow;
using zorvane::ui::ResultBox;
using zorvane::ui::ScriptedMessages;

namespace {

// Records the file requests instead of opening a dialog.
class RecordingExport : public ExportDialog {
public:
    // The base gets an empty string. The requests counter starts at zero and counts each time an
    // export reaches the file-choosing step.
    RecordingExport() : ExportDialog(QString()) {}
    int requests = 0;

protected:
    // Each call only raises requests and returns an empty name instead of asking the user, so the
    // tests count export attempts rather than checking files.
    QString chooseFile(QWidget*, const QString&) override {
        ++requests;
        return QString();
    }
};

} // namespace

class MergeWindowTest : public QObject {
    Q_OBJECT

private:
    // Looks a control up by object name among all of the window's descendants. A missing name
    // stops the whole run through qFatal instead of failing one case, so a renamed control is
    // reported at once.
    template <class T> T* child(MergeWindow& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }
    QString text(MergeWindow& w, const char* label) { return child<QLabel>(w, label)->text(); }
    // Goes through QAbstractButton, so the same helper clicks push buttons and check boxes alike.
    void click(MergeWindow& w, const char* button) { child<QAbstractButton>(w, button)->click(); }
    // setPlainText replaces the whole text in one step, as a paste would.
    void type(MergeWindow& w, const char* box, const QString& t) {
        child<QPlainTextEdit>(w, box)->setPlainText(t);
    }

private slots:
    // The window must start on 页_合并 with 按钮_转换 disabled. Ticking 选择框_号码转换 flips both, and a second
    // click must restore the starting state.
    void pageFollowsTheSwitch() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        auto* pages = child<QStackedWidget>(w, "高级选择夹1");
        auto* convert = child<QPushButton>(w, "按钮_转换");
        QCOMPARE(pages->currentWidget()->objectName(), QString("页_合并"));
        QVERIFY(!convert->isEnabled());
        click(w, "选择框_号码转换");
        QCOMPARE(pages->currentWidget()->objectName(), QString("页_转换"));
        QVERIFY(convert->isEnabled());
        QVERIFY(child<QComboBox>(w, "组合框1")->currentText() == "三星转五星");
        click(w, "选择框_号码转换");
        QCOMPARE(pages->currentWidget()->objectName(), QString("页_合并"));
        QVERIFY(!convert->isEnabled());
    }

    void mergeThroughClicks() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        {
            // Scoped so this ScriptedMessages only covers the first export. The test expects its
            // shown list to collect the message text, where a dialog would otherwise block.
            ScriptedMessages messages;
            click(w, "按钮_导出"); // empty result box: nothing to export, and the user is told
            QCOMPARE(messages.shown, QStringList{"结果框中没有可导出的号码。"});
            QCOMPARE(exporter.requests, 0);
        }

        // A uses a comma and B uses newlines with a trailing one. Both must count as 2 items, so
        // commas, newlines and a trailing separator all have to be accepted.
        type(w, "编辑框_A", "12,34");
        type(w, "编辑框_B", "34\n56\n");
        QCOMPARE(text(w, "标签6"), QString("2注"));
        QCOMPARE(text(w, "标签7"), QString("2注"));
        // The spy counts resultShown emissions; one union click must emit exactly once.
        QSignalSpy shown(&w, &MergeWindow::resultShown);
        click(w, "按钮_并集");
        QCOMPARE(shown.count(), 1);
        // The union of {12,34} and {34,56} keeps 34 once, giving three items in order, each
        // followed by a space.
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("12 34 56 "));
        QCOMPARE(text(w, "标签8"), QString("3注"));
        // B minus A: 34 is also in A, so only 56 is left, which is 1 item.
        click(w, "按钮_B排除A");
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("56 "));
        QCOMPARE(text(w, "标签8"), QString("1注"));

        // With a non-empty result, the export must reach chooseFile exactly once.
        click(w, "按钮_导出");
        QCOMPARE(exporter.requests, 1);
        click(w, "按钮_清空");
        QVERIFY(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText().isEmpty());
        // QTRY_COMPARE polls, so the count may follow the emptied box a little later rather than
        // within the same call.
        QTRY_COMPARE(text(w, "标签8"), QString("0注")); // the count is always the box's

        click(w, "按钮_A清空");
        QCOMPARE(text(w, "标签6"), QString("0注"));
    }

    void mismatchWarnsAndChangesNothing() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        // A holds a two-digit number and B a three-digit one, which is the mismatch that must be
        // refused.
        type(w, "编辑框_A", "12");
        type(w, "编辑框_B", "123");
        QString message;
        // The modal box would block click(). A zero-delay timer fires inside the box's event loop,
        // reads its text and closes it, so click returns. If no modal box appears, message stays
        // empty and the compare fails.
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->close();
            }
        });
        click(w, "按钮_交集");
        QCOMPARE(message, QString("两组号码星数不一致，不能进行合并操作！"));
        // After the warning, both the result box and its count must be untouched.
        QVERIFY(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText().isEmpty());
        QCOMPARE(text(w, "标签8"), QString("0注"));
    }

    void largePasteIsCountedAndMerged() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        QString list;
        // Builds 100000 items from 00000 to 99999, zero-padded to five digits, each ending in
        // CRLF: 700000 characters in all.
        for (int i = 0; i < 100000; ++i) {
            list += QString("%1\r\n").arg(i, 5, 10, QChar('0'));
        }
        type(w, "编辑框_A", list);
        // 00007 and 99999 are in A, but 123456 has six digits, so the intersection is just those
        // two.
        type(w, "编辑框_B", "00007 99999 123456");
        // The click comes right after the paste, so the merge must not wait for 标签6, whose count
        // the QTRY_COMPARE below waits for.
        click(w, "按钮_交集"); // before the pasted list has been counted
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("00007 99999 "));
        QTRY_COMPARE(text(w, "标签6"), QString("100000注"));

        // The long result is shown in lines, yet copied exactly as the list it is.
        click(w, "按钮_并集");
        // 123456 adds no item, so the union stays at A's 100000.
        QCOMPARE(text(w, "标签8"), QString("100000注"));
        click(w, "按钮_复制");
        const QString copied = QGuiApplication::clipboard()->text();
        // 100000 items of five digits plus a space come to 100000 × 6 = 600000 characters. The
        // lines the box is shown in must not add newlines.
        QCOMPARE(copied.size(), 600000);
        QVERIFY(!copied.contains('\n'));
        QVERIFY(copied.startsWith("00000 00001 ") && copied.endsWith("99999 "));

        // Once edited by the user, the box's own text is what is copied.
        auto* result = child<QPlainTextEdit>(w, "编辑框_结果");
        // Text set directly in the box takes the place of the merged list when copying.
        result->setPlainText("12 34 ");
        click(w, "按钮_复制");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("12 34 "));
        result->setPlainText("123456 ");
        // The clipboard is cleared first, so an empty text after the click proves nothing was
        // copied.
        QGuiApplication::clipboard()->clear();
        ScriptedMessages messages;
        // The item "123456" has six characters, and the copy must refuse it with the expected
        // message.
        click(w, "按钮_复制"); // a first item of six characters: nothing is copied
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(messages.shown, QStringList{"结果框中没有可复制的号码。"});
    }

    void editedLongResultCopiesWithoutDisplayBreaks() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        QString list;
        // Builds 1000 four-digit items, 0000 to 0999, each followed by a space. B's 0000 is
        // already in A, so the union equals list.
        for (int i = 0; i < 1000; ++i) {
            list += QString("%1 ").arg(i, 4, 10, QChar('0'));
        }
        type(w, "编辑框_A", list);
        type(w, "编辑框_B", "0000");
        click(w, "按钮_并集");
        auto* result = child<ResultBox>(w, "编辑框_结果");
        // More than one block means the display broke the single list into lines.
        QVERIFY(result->blockCount() > 1); // shown in lines

        // The user types a number at the start and deletes the last one's space: the edits
        // are kept, the shown line breaks are not.
        result->moveCursor(QTextCursor::Start);
        // Typing at the start and one backspace at the end gives "9999 " followed by list without
        // its final space.
        QTest::keyClicks(result, "9999 ");
        result->moveCursor(QTextCursor::End);
        QTest::keyClick(result, Qt::Key_Backspace);
        click(w, "按钮_复制");
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(!copied.contains('\n'));
        // chopped(1) drops list's trailing space to match the backspace.
        QCOMPARE(copied, "9999 " + list.chopped(1));

        // Nor does a selection the user copies out of the box.
        QGuiApplication::clipboard()->clear();
        result->selectAll();
        // The keyboard copy goes through the widget's own copy path. It must give the same text as
        // the copy button.
        QTest::keySequence(result, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QTextCursor part = result->textCursor();
        // Position 5 is just past the typed "9999 ", so the selection runs from the first original
        // item to the end, matching copied.mid(5).
        part.setPosition(5);
        part.movePosition(QTextCursor::End, QTextCursor::KeepAnchor); // across every shown break
        result->setTextCursor(part);
        QTest::keySequence(result, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied.mid(5));
    }

    void invalidPiecesAreShownInTheCaption() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        type(w, "编辑框_A",
             "\xEF\xBB\xBF"
             "12 345 6 ３４");
        // A holds four pieces; 345 and 6 are invalid and are named in the tooltip. The union below
        // shows that the full-width ３４ is read as 34 and merged with B's 34.
        QCOMPARE(text(w, "标签6"), QString("2注（另有2个无效）"));
        QVERIFY2(child<QLabel>(w, "标签6")->toolTip().contains("345 6"),
                 qPrintable(child<QLabel>(w, "标签6")->toolTip()));
        type(w, "编辑框_B", "34 56");
        QCOMPARE(text(w, "标签7"), QString("2注"));
        QVERIFY(child<QLabel>(w, "标签7")->toolTip().isEmpty());
        click(w, "按钮_并集");
        QCOMPARE(child<ResultBox>(w, "编辑框_结果")->text(), QString("12 34 56 "));
        // A clean list must drop both the invalid count and the tooltip.
        type(w, "编辑框_A", "12");
        QCOMPARE(text(w, "标签6"), QString("1注"));
        QVERIFY(child<QLabel>(w, "标签6")->toolTip().isEmpty());
    }

    void resultCountFollowsTheBoxAndAChangeOfAOrBIsMarked() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        type(w, "编辑框_A", "12 34 56");
        type(w, "编辑框_B", "34");
        // A minus B: {12,34,56} minus {34} leaves 12 and 56, which is 2 items.
        click(w, "按钮_A排除B");
        QCOMPARE(text(w, "标签8"), QString("2注"));
        auto* note = child<QLabel>(w, "标签_结果过时");
        QVERIFY(!note->isVisible());

        // The user adds a number to the result: the count follows (valid numbers only).
        auto* result = child<ResultBox>(w, "编辑框_结果");
        result->moveCursor(QTextCursor::End);
        // 78 is valid and 9x is not, so the count goes from 2 to 3.
        QTest::keyClicks(result, "78 9x ");
        QTRY_COMPARE(text(w, "标签8"), QString("3注"));

        // A or B changed: the result stays, marked, until the next merge.
        type(w, "编辑框_B", "34 56");
        // Changing B after a merge shows 标签_结果过时, whose text also becomes 标签8's tooltip, while the
        // edited result stays.
        QVERIFY(note->isVisible());
        QCOMPARE(child<QLabel>(w, "标签8")->toolTip(), note->text());
        QVERIFY(result->text().startsWith("12 56 "));
        // A second run gives {12,34,56} minus {34,56} = 12. That replaces the typed 78 and hides
        // the note again.
        click(w, "按钮_A排除B");
        QVERIFY(!note->isVisible());
        QCOMPARE(text(w, "标签8"), QString("1注"));
    }

    void layoutFollowsTheWindowSize() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        auto* a = child<QPlainTextEdit>(w, "编辑框_A");
        auto* result = child<ResultBox>(w, "编辑框_结果");
        w.resize(1000, 700);
        // QTRY_VERIFY waits until the layout has processed the resize.
        QTRY_VERIFY(a->width() > 400 && a->height() > 200);
        QVERIFY(result->width() > 800 && result->height() > 200);
        // No empty space left below.
        QVERIFY(result->mapTo(&w, QPoint(0, result->height())).y() > 650);

        // At its smallest every control is whole and inside the window, on either page.
        w.resize(300, 200);
        // A resize below the minimum is clamped to minimumSize, which must be at least 450×300.
        QTRY_COMPARE(w.size(), w.minimumSize());
        QVERIFY(w.width() >= 450 && w.height() >= 300);
        for (bool conversion : {false, true}) {
            child<QCheckBox>(w, "选择框_号码转换")->setChecked(conversion);
            // Lets the page switch and relayout run before anything is measured.
            QTest::qWait(20);
            for (QWidget* control : w.findChildren<QWidget*>()) {
                // Skips hidden and unnamed widgets and Qt's own qt_-prefixed internals.
                if (!control->isVisible() || control->objectName().isEmpty() ||
                    control->objectName().startsWith("qt_")) {
                    continue;
                }
                const QRect place(control->mapTo(&w, QPoint(0, 0)), control->size());
                QVERIFY2(w.rect().contains(place), qPrintable(control->objectName()));
                // Captions whole: a label as wide as its text, a button's text inside it.
                if (qobject_cast<QLabel*>(control) != nullptr) {
                    QVERIFY2(control->width() >= control->minimumSizeHint().width(),
                             qPrintable(control->objectName()));
                } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                    // The 4 extra pixels require a little room beyond the text's advance width.
                    QVERIFY2(button->width() >=
                                 button->fontMetrics().horizontalAdvance(button->text()) + 4,
                             qPrintable(control->objectName()));
                }
            }
        }
    }

    void tabLeavesTheListBoxes() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        // Focus checks need an active window; the test fails if none arrives.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        for (const char* name : {"编辑框_A", "编辑框_B", "编辑框_结果"}) {
            auto* box = child<QPlainTextEdit>(w, name);
            box->setFocus(Qt::TabFocusReason);
            // Tab must move focus out rather than insert a tab character, in the result box as
            // well.
            QTest::keyClick(box, Qt::Key_Tab);
            QVERIFY2(!box->hasFocus(), name);
            QVERIFY2(!box->toPlainText().contains('\t'), name);
        }
    }

    void conversionThroughClicks() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        type(w, "编辑框_A", "12");
        click(w, "选择框_号码转换");
        auto* items = child<QComboBox>(w, "组合框1");
        items->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the test emits it to run the handler a
        // user's choice would trigger.
        emit items->activated(0); // 二星转三星
        QCOMPARE(child<QCheckBox>(w, "选择框_位置1")->text(), QString("百十"));
        QVERIFY(child<QCheckBox>(w, "选择框_位置3")->isVisibleTo(&w));
        QVERIFY(!child<QCheckBox>(w, "选择框_位置4")->isVisibleTo(&w));
        // Ticking every position must show 中出3 already checked and keep 中出4 hidden for this item.
        click(w, "按钮_位置全选");
        QVERIFY(child<QCheckBox>(w, "选择框_中出3")->isVisibleTo(&w));
        QVERIFY(child<QCheckBox>(w, "选择框_中出3")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "选择框_中出4")->isVisibleTo(&w));
        // Both clicks toggle; with these settings A's "12" must convert to 112 and 122.
        click(w, "选择框_中出1");
        click(w, "选择框_中出3");

        QSignalSpy shown(&w, &MergeWindow::resultShown);
        click(w, "按钮_转换");
        // The conversion may finish later, so the test waits up to five seconds for resultShown.
        QVERIFY(shown.wait(5000));
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("112 122 "));
        QCOMPARE(text(w, "标签8"), QString("2注"));
        QVERIFY(child<QPushButton>(w, "按钮_转换")->isEnabled());

        // A changed setting marks the result as a change of A does; set back, it is current.
        auto* note = child<QLabel>(w, "标签_结果过时");
        QVERIFY(!note->isVisible());
        // Toggling 中出3 marks the result; toggling it back clears the mark. So the mark compares
        // settings with those of the last conversion, not merely with whether anything changed.
        click(w, "选择框_中出3");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QString("A组或转换设置已改变，请重新转换"));
        QCOMPARE(child<QLabel>(w, "标签8")->toolTip(), note->text());
        click(w, "选择框_中出3");
        QVERIFY(!note->isVisible());
        click(w, "选择框_位置2");
        QVERIFY(note->isVisible());
        click(w, "按钮_转换"); // a new conversion is current
        QVERIFY(shown.wait(5000));
        QVERIFY(!note->isVisible());

        // Choosing index 3 is itself a setting change, and its item does not accept A's two-digit
        // number.
        items->setCurrentIndex(3);
        emit items->activated(3); // 三星转四星 does not take two-star numbers
        QVERIFY(note->isVisible());
        QString message;
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->close();
            }
        });
        click(w, "按钮_转换");
        QCOMPARE(message, QString("待转换号码和转换选项不符，请检查！"));

        // No position ticked: said, and the result stays as it was.
        items->setCurrentIndex(0);
        // Back at index 0, 按钮_位置全清 leaves no position ticked.
        emit items->activated(0);
        click(w, "按钮_位置全清");
        // Kept so the refused conversion can be shown to leave the result unchanged.
        const QString before = child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText();
        message.clear();
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->close();
            }
        });
        click(w, "按钮_转换");
        QCOMPARE(message, QString("没有勾选出现的位置，转换不出号码：请至少勾选一个位置"));
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), before);
    }
};

// QTEST_MAIN builds a main with an application object that runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MergeWindowTest)
#include "merge_window_test.moc"

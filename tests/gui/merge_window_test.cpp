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
    RecordingExport() : ExportDialog(QString()) {}
    int requests = 0;

protected:
    QString chooseFile(QWidget*, const QString&) override {
        ++requests;
        return QString();
    }
};

} // namespace

class MergeWindowTest : public QObject {
    Q_OBJECT

private:
    template <class T> T* child(MergeWindow& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }
    QString text(MergeWindow& w, const char* label) { return child<QLabel>(w, label)->text(); }
    void click(MergeWindow& w, const char* button) { child<QAbstractButton>(w, button)->click(); }
    void type(MergeWindow& w, const char* box, const QString& t) {
        child<QPlainTextEdit>(w, box)->setPlainText(t);
    }

private slots:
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
            ScriptedMessages messages;
            click(w, "按钮_导出"); // empty result box: nothing to export, and the user is told
            QCOMPARE(messages.shown, QStringList{"结果框中没有可导出的号码。"});
            QCOMPARE(exporter.requests, 0);
        }

        type(w, "编辑框_A", "12,34");
        type(w, "编辑框_B", "34\n56\n");
        QCOMPARE(text(w, "标签6"), QString("2注"));
        QCOMPARE(text(w, "标签7"), QString("2注"));
        QSignalSpy shown(&w, &MergeWindow::resultShown);
        click(w, "按钮_并集");
        QCOMPARE(shown.count(), 1);
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("12 34 56 "));
        QCOMPARE(text(w, "标签8"), QString("3注"));
        click(w, "按钮_B排除A");
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("56 "));
        QCOMPARE(text(w, "标签8"), QString("1注"));

        click(w, "按钮_导出");
        QCOMPARE(exporter.requests, 1);
        click(w, "按钮_清空");
        QVERIFY(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText().isEmpty());
        QCOMPARE(text(w, "标签8"), QString("1注"));

        click(w, "按钮_A清空");
        QCOMPARE(text(w, "标签6"), QString("0注"));
    }

    void mismatchWarnsAndChangesNothing() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        type(w, "编辑框_A", "12");
        type(w, "编辑框_B", "123");
        QString message;
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->close();
            }
        });
        click(w, "按钮_交集");
        QCOMPARE(message, QString("两组号码星数不一致，不能进行合并操作！"));
        QVERIFY(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText().isEmpty());
        QCOMPARE(text(w, "标签8"), QString("0注"));
    }

    void largePasteIsCountedAndMerged() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        QString list;
        for (int i = 0; i < 100000; ++i) {
            list += QString("%1\r\n").arg(i, 5, 10, QChar('0'));
        }
        type(w, "编辑框_A", list);
        type(w, "编辑框_B", "00007 99999 123456");
        click(w, "按钮_交集"); // before the pasted list has been counted
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("00007 99999 "));
        QTRY_COMPARE(text(w, "标签6"), QString("100000注"));

        // The long result is shown in lines, yet copied exactly as the list it is.
        click(w, "按钮_并集");
        QCOMPARE(text(w, "标签8"), QString("100000注"));
        click(w, "按钮_复制");
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.size(), 600000);
        QVERIFY(!copied.contains('\n'));
        QVERIFY(copied.startsWith("00000 00001 ") && copied.endsWith("99999 "));

        // Once edited by the user, the box's own text is what is copied.
        auto* result = child<QPlainTextEdit>(w, "编辑框_结果");
        result->setPlainText("12 34 ");
        click(w, "按钮_复制");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("12 34 "));
        result->setPlainText("123456 ");
        QGuiApplication::clipboard()->clear();
        ScriptedMessages messages;
        click(w, "按钮_复制"); // a first item of six characters: nothing is copied
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(messages.shown, QStringList{"结果框中没有可复制的号码。"});
    }

    void editedLongResultCopiesWithoutDisplayBreaks() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        QString list;
        for (int i = 0; i < 1000; ++i) {
            list += QString("%1 ").arg(i, 4, 10, QChar('0'));
        }
        type(w, "编辑框_A", list);
        type(w, "编辑框_B", "0000");
        click(w, "按钮_并集");
        auto* result = child<ResultBox>(w, "编辑框_结果");
        QVERIFY(result->blockCount() > 1); // shown in lines

        // The user types a number at the start and deletes the last one's space: the edits
        // are kept, the shown line breaks are not.
        result->moveCursor(QTextCursor::Start);
        QTest::keyClicks(result, "9999 ");
        result->moveCursor(QTextCursor::End);
        QTest::keyClick(result, Qt::Key_Backspace);
        click(w, "按钮_复制");
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(!copied.contains('\n'));
        QCOMPARE(copied, "9999 " + list.chopped(1));

        // Nor does a selection the user copies out of the box.
        QGuiApplication::clipboard()->clear();
        result->selectAll();
        QTest::keySequence(result, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QTextCursor part = result->textCursor();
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
        QCOMPARE(text(w, "标签6"), QString("4注（2个无效）"));
        QVERIFY2(child<QLabel>(w, "标签6")->toolTip().contains("345 6"),
                 qPrintable(child<QLabel>(w, "标签6")->toolTip()));
        type(w, "编辑框_B", "34 56");
        QCOMPARE(text(w, "标签7"), QString("2注"));
        QVERIFY(child<QLabel>(w, "标签7")->toolTip().isEmpty());
        click(w, "按钮_并集");
        QCOMPARE(child<ResultBox>(w, "编辑框_结果")->text(), QString("12 34 56 "));
        type(w, "编辑框_A", "12");
        QCOMPARE(text(w, "标签6"), QString("1注"));
        QVERIFY(child<QLabel>(w, "标签6")->toolTip().isEmpty());
    }

    void conversionThroughClicks() {
        RecordingExport exporter;
        MergeWindow w(nullptr, exporter);
        w.show();
        type(w, "编辑框_A", "12");
        click(w, "选择框_号码转换");
        auto* items = child<QComboBox>(w, "组合框1");
        items->setCurrentIndex(0);
        emit items->activated(0); // 二星转三星
        QCOMPARE(child<QCheckBox>(w, "选择框_位置1")->text(), QString("百十"));
        QVERIFY(child<QCheckBox>(w, "选择框_位置3")->isVisibleTo(&w));
        QVERIFY(!child<QCheckBox>(w, "选择框_位置4")->isVisibleTo(&w));
        click(w, "按钮_位置全选");
        QVERIFY(child<QCheckBox>(w, "选择框_中出3")->isVisibleTo(&w));
        QVERIFY(child<QCheckBox>(w, "选择框_中出3")->isChecked());
        QVERIFY(!child<QCheckBox>(w, "选择框_中出4")->isVisibleTo(&w));
        click(w, "选择框_中出1");
        click(w, "选择框_中出3");

        QSignalSpy shown(&w, &MergeWindow::resultShown);
        click(w, "按钮_转换");
        QVERIFY(shown.wait(5000));
        QCOMPARE(child<QPlainTextEdit>(w, "编辑框_结果")->toPlainText(), QString("112 122 "));
        QCOMPARE(text(w, "标签8"), QString("2注"));
        QVERIFY(child<QPushButton>(w, "按钮_转换")->isEnabled());

        items->setCurrentIndex(3);
        emit items->activated(3); // 三星转四星 does not take two-star numbers
        QString message;
        QTimer::singleShot(0, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->close();
            }
        });
        click(w, "按钮_转换");
        QCOMPARE(message, QString("待转换号码和转换选项不符，请检查！"));
    }
};

QTEST_MAIN(MergeWindowTest)
#include "merge_window_test.moc"

// The merge tool's 计数 window: opened from the merge window with its lists, counting through
// clicks to the command line's bytes, the result checked and played as a list of its own,
// refusals named, and boxes added and removed.

#include "ui/merge/count_window.h"
#include "ui/merge/merge_window.h"
#include "ui/message_box.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/result_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTest>

using zorvane::ui::CountWindow;
using zorvane::ui::ExportDialog;
using zorvane::ui::MergeWindow;
using zorvane::ui::ResultBox;
using zorvane::ui::ScriptedMessages;

namespace {

class NoExport : public ExportDialog {
public:
    NoExport() : ExportDialog(QString()) {}

protected:
    QString chooseFile(QWidget*, const QString&) override { return QString(); }
};

// Joins the build-defined ZORVANE_CLI_DATA folder and the name with a slash, e.g. "count_a.txt"
// becomes "<data folder>/count_a.txt".
QString dataFile(const char* name) {
    return QString(ZORVANE_CLI_DATA) + "/" + name;
}

// Reads the whole data file as UTF-8; a file that cannot be opened ends the run through qFatal
// rather than yielding empty text.
QString textOf(const char* name) {
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", name);
    }
    return QString::fromUtf8(file.readAll());
}

// What `zorvane-cli merge --op count ARGS… FILES…` prints.
QByteArray commandLine(QStringList args, std::initializer_list<const char*> files) {
    // Each prepend puts its word at the front, so the three run in reverse to give "merge --op
    // count", then the caller's ARGS, then the file paths; {"--min","1"} with one file becomes
    // merge --op count --min 1 <data>/count_a.txt.
    QProcess cli;
    args.prepend("count");
    args.prepend("--op");
    args.prepend("merge");
    for (const char* f : files) {
        args << dataFile(f);
    }
    cli.start(ZORVANE_CLI_PROGRAM, args);
    // A run that outlasts 20 seconds or exits non-zero is fatal, so the GUI result is never
    // compared with partial output.
    if (!cli.waitForFinished(20000) || cli.exitCode() != 0) {
        qFatal("zorvane-cli failed");
    }
    return cli.readAllStandardOutput();
}

} // namespace

class CountWindowTest : public QObject {
    Q_OBJECT

private:
    // Searches all descendants by objectName; a missing control stops the run with its name
    // instead of handing back a null pointer.
    template <class T> T* child(QWidget& w, const QString& name) {
        T* found = w.findChild<T*>(name);
        if (found == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    // Looks the button up as QAbstractButton, so any button kind can be clicked by name.
    void click(QWidget& w, const QString& button) { child<QAbstractButton>(w, button)->click(); }
    QString result(CountWindow& c) { return child<ResultBox>(c, "编辑框_计数结果")->text(); }

private slots:
    void countsAsTheCommandLineDoes() {
        NoExport exporter;
        MergeWindow merge(nullptr, exporter);
        merge.show();
        child<QPlainTextEdit>(merge, "编辑框_A")->setPlainText(textOf("count_a.txt"));
        click(merge, "按钮_计数");
        // The count window is fetched only after the merge window's 计数 button is clicked, and its
        // existence is checked before use.
        CountWindow* count = merge.countWindow();
        QVERIFY(count != nullptr);
        CountWindow& c = *count;
        // A new count starts with lists A and B.
        QCOMPARE(child<QPlainTextEdit>(c, "编辑框_A组")->toPlainText(),
                 child<QPlainTextEdit>(merge, "编辑框_A")->toPlainText());
        child<QPlainTextEdit>(c, "编辑框_B组")->setPlainText(textOf("count_b.txt"));
        click(c, "按钮_添加列表");
        child<QPlainTextEdit>(c, "编辑框_C组")->setPlainText(textOf("count_c.txt"));
        QCOMPARE(child<QLabel>(c, "标签_A组注数")->text(), QString("4注"));

        click(c, "按钮_计数");
        // The expected result is the command line's stdout over the same three files with default
        // bounds, compared byte for byte through toUtf8.
        const QByteArray everyList = commandLine({}, {"count_a.txt", "count_b.txt", "count_c.txt"});
        QCOMPARE(result(c).toUtf8(), everyList);
        QCOMPARE(child<QLabel>(c, "标签_计数注数")->text(), QString("2注"));
        QCOMPARE(child<QPlainTextEdit>(c, "编辑框_出现次数")->toPlainText(),
                 QString("34\t3\n56\t3\n12\t1\n78\t1\n90\t1\n"));
        QCOMPARE(child<QPlainTextEdit>(c, "编辑框_次数分布")->toPlainText(),
                 QString("1 个列表：3 个号码\n2 个列表：0 个号码\n3 个列表：2 个号码"));

        // A bound changed: the result greys until the next count.
        child<QSpinBox>(c, "数字框_最少")->setValue(1);
        // Changing a bound greys the result box, and only the following 计数 click clears it, as the
        // next two checks show.
        child<QSpinBox>(c, "数字框_最多")->setValue(1);
        QVERIFY(child<ResultBox>(c, "编辑框_计数结果")->greyed());
        click(c, "按钮_计数");
        QVERIFY(!child<ResultBox>(c, "编辑框_计数结果")->greyed());
        QCOMPARE(result(c).toUtf8(), commandLine({"--min", "1", "--max", "1"},
                                                 {"count_a.txt", "count_b.txt", "count_c.txt"}));
        click(c, "按钮_结果复制");
        QCOMPARE(QGuiApplication::clipboard()->text(), result(c));

        // The result (12 78 90) as a bet of its own: a draw checked, a history played.
        child<QLineEdit>(c, "输入框_计数开奖号")->setText("99912");
        click(c, "按钮_计数核对");
        QCOMPARE(child<QLabel>(c, "标签_计数核对")->text(), QString("命中"));
        // The history is written and closed before playHistory opens it by file name; QTRY_COMPARE
        // then polls because the label may be filled after playHistory returns.
        QTemporaryFile history;
        QVERIFY(history.open());
        history.write("2026001 12345\n2026002 00078\n");
        history.close();
        c.playHistory(history.fileName());
        QTRY_COMPARE(child<QLabel>(c, "标签_计数回测")->text(),
                     QString("读入 2 期，跳过 0 行；命中 1/2 期（50.00%），覆盖率 3/100（3.00%）"));
    }

    void refusalsNameWhatIsWrong() {
        NoExport exporter;
        // The window is built directly here, with no merge window behind it, and its lists are
        // filled through setListText.
        CountWindow c(nullptr, exporter);
        c.show();
        c.setListText(0, "12 34");
        c.setListText(1, "34");
        // With two lists, a minimum of 3 makes the problem label name the refusal before any
        // click.
        child<QSpinBox>(c, "数字框_最少")->setValue(3);
        QCOMPARE(child<QLabel>(c, "标签_计数问题")->text(),
                 QString("最少出现次数 3 大于列表数 2，不能计数！"));
        {
            // Each ScriptedMessages is scoped to one click, so shown holds only that click's
            // messages.
            ScriptedMessages messages;
            click(c, "按钮_计数");
            QCOMPARE(messages.shown, QStringList{"最少出现次数 3 大于列表数 2，不能计数！"});
        }
        click(c, "按钮_添加列表"); // three lists: MIN 3 fits
        c.setListText(2, "345");
        {
            ScriptedMessages messages;
            click(c, "按钮_计数");
            QCOMPARE(messages.shown,
                     QStringList{"C组 是 3 星号码，与 A组 的 2 星不一致，不能计数！"});
        }
        // Neither refused count leaves anything in the result box.
        QVERIFY(result(c).isEmpty());

        // Removing B renames C, whose text goes with it; two lists cannot lose another.
        auto* boxA = child<QWidget>(c, "列表_A组");
        child<QPlainTextEdit>(c, "编辑框_C组")->setPlainText("34");
        // The last push button inside B's box is taken as B's remove button.
        auto* removeB = child<QWidget>(c, "列表_B组")->findChildren<QPushButton*>().last();
        removeB->click();
        QCOMPARE(child<QPlainTextEdit>(c, "编辑框_B组")->toPlainText(), QString("34"));
        // A minimum of 0 lets the two remaining lists be counted without a bound refusal, giving
        // "34 ".
        child<QSpinBox>(c, "数字框_最少")->setValue(0);
        click(c, "按钮_计数");
        QCOMPARE(result(c), QString("34 "));
        // With only two lists left, A's remove button is disabled.
        QVERIFY(!boxA->findChildren<QPushButton*>().last()->isEnabled());
    }
};

QTEST_MAIN(CountWindowTest)
#include "count_window_test.moc"

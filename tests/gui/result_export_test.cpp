// 导出 from the main window: exact bytes (a run's numbers straight from their set, an edited box
// as it reads), the remembered name, and a failed write that is shown and leaves nothing behind.

#include "conditions/kind_codes.h"
#include "engine/star_set.h"
#include "gui_test_support.h"
#include "ui/main/main_window.h"
#include "ui/message_box.h"
#include "ui/user_files.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/file_folders.h"
#include "ui/widgets/number_list_view.h"
#include "ui/widgets/result_box.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zorvane;
using namespace zorvane::ui;

namespace {

// A save dialog that answers with a prepared name (empty: cancelled) and notes what it offered.
class ScriptedDialog : public ExportDialog {
public:
    using ExportDialog::ExportDialog;
    // The path chooseFile hands back as the user's choice. An empty string acts as a cancelled
    // dialog, so each test sets it before clicking the export button.
    QString answer;
    QStringList offered;

protected:
    // Shows nothing: it appends the suggested name to offered in call order and returns the
    // prepared answer. The first export of a window suggests an empty name, and later ones suggest
    // the last file written.
    QString chooseFile(QWidget*, const QString& suggested) override {
        offered << suggested;
        return answer;
    }
};

// The window's runs come from FixedListKinds, so a generation gives exactly the list passed in.
// kinds is declared before window, so it is built first and destroyed after the window.
struct Fixture {
    test::FixedListKinds kinds;
    ScriptedDialog* dialog = nullptr;
    std::unique_ptr<MainWindow> window;

    // A window whose runs give `list` of `stars` digits.
    explicit Fixture(const QString& directory, std::string list = "01 23 ", int stars = 2)
        : kinds(std::move(list)) {
        // The raw pointer is taken before ownership moves into the window, so the test can keep
        // scripting the dialog the window now owns.
        auto scripted = std::make_unique<ScriptedDialog>(directory);
        dialog = scripted.get();
        window = std::make_unique<MainWindow>(directory, false, kinds, std::move(scripted));
        // The star count must match the digit count of the list, for example 2 for the default "01
        // 23 ".
        window->chooseStars(stars);
        window->show();
    }
    void generate() {
        // A single retained condition is enough for a run. The wait gives the background
        // generation up to 10 seconds before the result is read.
        window->appendCondition({"大数", kind::kBigSmall, true});
        QTest::mouseClick(window->findChild<QWidget*>("按钮_算号"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !window->generationRunning(); }, 10000));
    }
    void clickExport() {
        QTest::mouseClick(window->findChild<QWidget*>("按钮_出图"), Qt::LeftButton);
    }
};

// An unreadable file yields the text "<missing>" rather than an empty array, so a failed
// comparison shows why.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class ResultExportTest : public QObject {
    Q_OBJECT
private slots:
    void emptyResultOpensNoDialog();
    void writesExactlyTheResultsBytes();
    void writesALargeResultFromItsNumbersAndAnEditedOneAsItReads();
    void secondExportOffersTheLastNameAndCancelWritesNothing();
    void failedWriteIsShownAndLeavesNoFile();
    void failedReplaceKeepsTheOldFile();
    void failureReasonsAreChinese_data();
    void failureReasonsAreChinese();
    void failedNameIsNotOfferedAgain();
    void dialogsOpenInOneFolderPerKind();
};

// No generation has run, so the result box is empty. The click must show only the one message and
// never ask the dialog for a name.
void ResultExportTest::emptyResultOpensNoDialog() {
    QTemporaryDir dir;
    Fixture f(dir.path());
    ScriptedMessages messages;
    f.clickExport();
    QVERIFY(f.dialog->offered.isEmpty());
    QCOMPARE(messages.shown, QStringList{"结果框是空的，没有可导出的号码。"});
}

void ResultExportTest::writesExactlyTheResultsBytes() {
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.generate();
    // A name with no extension is written with ".txt" added, and that full name is what
    // lastFileName remembers.
    f.dialog->answer = dir.filePath("result"); // no extension typed
    f.clickExport();
    QCOMPARE(contents(dir.filePath("result.txt")), QByteArray("01 23 "));
    QCOMPARE(f.dialog->lastFileName(), dir.filePath("result.txt"));
}

void ResultExportTest::writesALargeResultFromItsNumbersAndAnEditedOneAsItReads() {
    // Five-star numbers, unevenly spread, many buffers' worth of text.
    StarSet numbers(5);
    // The test keeps every third number plus every n ending in 999 modulo 1000, which leaves
    // uneven runs. For example, 1998 and 1999 are both kept but 2000 is not.
    for (int n = 0; n < numbers.universe(); ++n) {
        if (n % 3 == 0 || n % 1000 == 999) {
            numbers.insert(n);
        }
    }
    // The expected bytes are numberList of the same set the fixture's run produces, so the file
    // must match it byte for byte.
    const QByteArray list = QByteArray::fromStdString(numberList(numbers));
    QTemporaryDir dir;
    Fixture f(dir.path(), numberList(numbers), 5);
    f.generate();
    auto* box = test::child<ResultBox>(*f.window, "超级编辑框1");
    QVERIFY(box->showsNumbers());
    f.dialog->answer = dir.filePath("five.txt");
    f.clickExport();
    QCOMPARE(contents(dir.filePath("five.txt")), list);
    QVERIFY(box->showsNumbers()); // exported without turning the view into text

    // The user types at the very end: the box's text is what goes out now.
    QTest::keyClick(box->numberView(), Qt::Key_End, Qt::ControlModifier);
    // The first typed key turns the view into the editor. Later keys go to the box itself, so the
    // next export writes the edited text list + "12345" over the same file.
    QTest::keyClicks(box->numberView(), "1");
    QVERIFY(!box->showsNumbers());
    QTest::keyClicks(box, "2345");
    f.clickExport();
    QCOMPARE(contents(dir.filePath("five.txt")), list + "12345");
}

// The first export suggests nothing and writes first.txt. The second, with the box changed to "99
// ", suggests first.txt and is cancelled, so the file keeps "01 23 ".
void ResultExportTest::secondExportOffersTheLastNameAndCancelWritesNothing() {
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.generate();
    f.dialog->answer = dir.filePath("first.txt");
    f.clickExport();
    f.window->findChild<ResultBox*>("超级编辑框1")->setText("99 ");
    f.dialog->answer.clear();
    f.clickExport();
    QCOMPARE(f.dialog->offered, QStringList({QString(), dir.filePath("first.txt")}));
    QCOMPARE(contents(dir.filePath("first.txt")), QByteArray("01 23 "));
}

void ResultExportTest::failedWriteIsShownAndLeavesNoFile() {
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.generate();
    const QString target = dir.filePath("missing/out.txt");
    f.dialog->answer = target;
    QString shown;
    // The zero-delay timer runs once the modal warning's event loop is spinning. It records the
    // text and closes the box, and without it clickExport would wait for a user.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QCOMPARE(box->icon(), QMessageBox::Warning);
            shown = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    f.clickExport();
    QVERIFY2(shown.contains(QDir::toNativeSeparators(target)), qPrintable(shown));
    QVERIFY(!QFile::exists(target));
    // The data folder must be left empty, with neither the target nor any partial or temporary
    // file from the attempt.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void ResultExportTest::failedReplaceKeepsTheOldFile() {
    // Writing over a directory fails: nothing of the attempt is left beside it.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("taken.txt"));
    QString reason;
    // The write fails because a directory already holds the name. The reason is filled in, and the
    // directory stays the folder's only entry.
    QVERIFY(!writeUserFile(dir.filePath("taken.txt"), "01 23 ", reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"taken.txt"}));
}

void ResultExportTest::failureReasonsAreChinese_data() {
    // QDir::filePath returns an absolute target such as /dev/full unchanged, so only the relative
    // rows land in the fresh folder. The 300-character name is too long for a single file name.
    QTest::addColumn<QString>("target"); // relative to a fresh folder, or absolute
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << "missing/out.txt"
                                    << "文件夹不存在";
    QTest::newRow("disk full") << "/dev/full"
                               << "磁盘已满";
    QTest::newRow("name too long") << QString(300, 'n') + ".txt"
                                   << "文件名无效";
    QTest::newRow("a folder of that name") << "taken.txt"
                                           << "已有同名的文件夹";
}

void ResultExportTest::failureReasonsAreChinese() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The folder named taken.txt is created for every row but matters only to the last one.
    QVERIFY(QDir(dir.path()).mkdir("taken.txt"));
    QString got;
    QVERIFY(!writeUserFile(QDir(dir.path()).filePath(target), "01 23 ", got));
    QCOMPARE(got, reason);
}

void ResultExportTest::failedNameIsNotOfferedAgain() {
    QTemporaryDir dir;
    Fixture f(dir.path());
    f.generate();
    f.dialog->answer = dir.filePath("good.txt");
    f.clickExport();
    f.dialog->answer = dir.filePath("missing/bad.txt");
    {
        ScriptedMessages messages;
        f.clickExport();
        QCOMPARE(messages.shown,
                 QStringList{QString("无法写入文件 %1：文件夹不存在")
                                 .arg(QDir::toNativeSeparators(dir.filePath("missing/bad.txt")))});
    }
    f.dialog->answer.clear();
    f.clickExport();
    QCOMPARE(f.dialog->offered.last(), dir.filePath("good.txt"));
    QCOMPARE(f.dialog->lastFileName(), dir.filePath("good.txt"));
}

void ResultExportTest::dialogsOpenInOneFolderPerKind() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The scheme, chart and history kinds all start in the documents folder, or in the home folder
    // when there is none.
    if (!QFileInfo(documents).isDir()) {
        documents = QDir::homePath(); // no documents folder: home
    }
    for (FileKind kind : {FileKind::Scheme, FileKind::Chart, FileKind::History}) {
        QCOMPARE(folderFor(kind), documents);
    }
    // The program's own 导出 dialog starts in the export folder, which follows the last export.
    QTemporaryDir dir;
    // The fixture gets an empty directory, so the export dialog's start folder is checked against
    // folderFor(FileKind::Export) instead.
    Fixture f{QString()};
    f.generate();
    QCOMPARE(f.dialog->makeDialog(nullptr, QString())->directory().absolutePath(),
             QDir(folderFor(FileKind::Export)).absolutePath());
    f.dialog->answer = dir.filePath("result.txt");
    f.clickExport();
    // Writing into dir moves the export folder there, while the scheme kind stays on documents.
    QCOMPARE(folderFor(FileKind::Export), QDir(dir.path()).absolutePath());
    QCOMPARE(folderFor(FileKind::Scheme), documents); // each kind keeps its own
}

QTEST_MAIN(ResultExportTest)
#include "result_export_test.moc"

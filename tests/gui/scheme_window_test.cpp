// The window's work that outlives it: scheme files from the 方案 menu and by drop, undo and redo
// of list changes, the state kept between sessions, and 容错 with its per-row tooltips.

#include "gui_test_support.h"
#include "ui/main/main_window.h"
#include "ui/message_box.h"
#include "ui/widgets/result_box.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <functional>

#include <sys/stat.h>

using namespace zorvane;
using namespace zorvane::ui;

namespace {

// Answers the file dialogs with a set file and records the warnings instead of showing them.
class AnsweringDialog : public SchemeDialog {
public:
    // Sets the temporary folder as the start folder. nextFile answers both the save and the open
    // dialogs, so tests set it just before each menu action.
    AnsweringDialog() : SchemeDialog(QDir::tempPath()) {}
    QString nextFile;
    QStringList warnings;
    QString chooseFileToSave(QWidget*, const QString&) override { return nextFile; }
    QString chooseFileToOpen(QWidget*) override { return nextFile; }
    // Records the warning text instead of opening a modal box, so a test can count warnings and
    // search their wording.
    void warn(QWidget*, const QString&, const QString& text) override { warnings << text; }
};

// Looks a control up by object name and stops the whole run with qFatal when it is absent, so a
// renamed control fails loudly instead of dereferencing null.
template <class T> T* child(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control named %s", qPrintable(name));
    }
    return found;
}

// The window takes ownership of the dialog. The returned pointer is valid only while that window
// lives.
AnsweringDialog* answerDialogs(MainWindow& window) {
    auto dialog = std::make_unique<AnsweringDialog>();
    AnsweringDialog* raw = dialog.get();
    window.setSchemeDialog(std::move(dialog));
    return raw;
}

// Fires the named action directly, as a menu click would, without opening the menu.
void trigger(MainWindow& window, const QString& action) {
    auto* found = window.findChild<QAction*>(action);
    QVERIFY2(found != nullptr, qPrintable(action));
    found->trigger();
}

// Shared rows that tests append and then compare against window.rows() record by record.
const ConditionRecord kFirstIsOne{"复式 1,0123456789", 201, true};

// Writes `rows`, and no other, as the kept state, as a first window would.
void keepRowsAsState(const std::vector<ConditionRecord>& rows) {
    // The old state file is removed first, so only these rows end up in it. Each appendCondition
    // is saved as it happens, and the window is destroyed when the function returns.
    QFile::remove(MainWindow::stateFileLocation());
    MainWindow first(QDir::tempPath());
    first.setSchemeDialog(std::make_unique<AnsweringDialog>());
    first.keepStateIn(MainWindow::stateFileLocation());
    for (const ConditionRecord& row : rows) {
        first.appendCondition(row);
    }
}
const ConditionRecord kSecondIsOne{"复式 0123456789,1", 201, true};
const ConditionRecord kThreeStarSum{"三码和 值 =10;11", 701, false};

} // namespace

class SchemeWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so stateFileLocation and the data folder
    // never touch the user's real files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // Each test starts from an empty data folder.
        QDir(QFileInfo(MainWindow::stateFileLocation()).absolutePath()).removeRecursively();
    }

    void menuBarSitsAboveControlsThatKeepTheirPlaces();
    void saveClearLoadBringsBackTheListAndSettings();
    void aRefusedSchemeChangesNothing();
    void droppingASchemeLoadsIt();
    void clearThenCtrlZBringsTheListBack();
    void undoReachesFiftyStepsAndStarChanges();
    void closingAndRestartingRestoresTheList();
    void aDamagedStateFileGivesAnEmptyStartOnce();
    void aFifoOrDeviceInTheDataFolderDoesNotHoldTheStart();
    void aStateOverTheReadLimitIsRefusedAndTheLastOneKept();
    void everySaveFailureAfterASaveThatWorkedWarnsAgain();
    void aReadOnlyWindowShowsTheStateAndKeepsNothing();
    void closingWithUnkeptRowsAsksFirst();
    void aWindowWhoseStateIsSavedClosesWithoutAsking();
    void toleranceBoxesFollowTheListAndShowFailuresPerRow();
    void aLoadedSchemeNeverShowsTheOldResult();
    void undoOfALoadOrStarChangeRestoresEverySetting();
};

// The menu bar adds its height on top. Child geometry stays at the same coordinates, and mapping
// the button to the window shifts it down by exactly that height.
void SchemeWindowTest::menuBarSitsAboveControlsThatKeepTheirPlaces() {
    MainWindow window(QDir::tempPath());
    window.show();
    const int bar = window.menuBar()->height();
    QVERIFY(bar > 0);
    QCOMPARE(window.size(), QSize(660, 448 + bar)); // the draw-check strip ends at 448
    QCOMPARE(child<QWidget>(window, "按钮_算号")->geometry(), QRect(591, 315, 66, 35));
    QCOMPARE(child<QWidget>(window, "按钮_算号")->mapTo(&window, QPoint(0, 0)),
             QPoint(591, 315 + bar));
    QVERIFY(child<QWidget>(window, "按钮_算号")->isVisible());
    QVERIFY(child<QWidget>(window, "超级编辑框1")->isVisible());
}

void SchemeWindowTest::saveClearLoadBringsBackTheListAndSettings() {
    QTemporaryDir dir;
    MainWindow window(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(window);
    window.show();
    window.chooseStars(3);
    window.appendCondition({"复式 0123456789,01234,56789", 201, true});
    window.appendCondition(kThreeStarSum);
    QTest::mouseClick(child<QCheckBox>(window, "选择框_反集"), Qt::LeftButton);
    child<QSpinBox>(window, "数字框_容错上限")->setValue(1);
    // The scheme is captured after every setting is made, and the saved file and the later load
    // are both compared against it.
    const Scheme saved = window.currentScheme();
    QCOMPARE(saved.options.tolerance, (ToleranceRange{0, 1}));

    dialog->nextFile = dir.filePath("我的方案"); // a bare name gets .txt
    trigger(window, "菜单项_保存方案");
    QFile file(dir.filePath("我的方案.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved file must hold exactly the bytes writeScheme produces for the captured scheme.
    QCOMPARE(file.readAll().toStdString(), writeScheme(saved));

    // A run is made first so there is a result the load must later clear.
    QTest::mouseClick(child<QPushButton>(window, "按钮_算号"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 10000));
    const QString result = child<ResultBox>(window, "超级编辑框1")->text();
    QVERIFY(!result.isEmpty());
    window.chooseStars(2); // clears the list
    QTest::mouseClick(child<QCheckBox>(window, "选择框_反集"), Qt::LeftButton);
    // Rows, stars, the checkbox and the result box are all changed or emptied, so the load below
    // has every part to restore.
    QTest::mouseClick(child<QPushButton>(window, "按钮_清空条件表"), Qt::LeftButton);
    child<ResultBox>(window, "超级编辑框1")->setText("12 34 ");
    QCOMPARE(window.rowCount(), 0);

    dialog->nextFile = file.fileName();
    trigger(window, "菜单项_载入方案");
    QVERIFY2(dialog->warnings.isEmpty(), qPrintable(dialog->warnings.join('\n')));
    // The load restores the whole scheme, including stars, the checkbox, tolerance and both rows.
    // It also empties the result box.
    QVERIFY(window.currentScheme() == saved);
    QCOMPARE(child<QComboBox>(window, "组合框_星")->currentData().toInt(), 3);
    QVERIFY(child<QCheckBox>(window, "选择框_反集")->isChecked());
    QCOMPARE(child<QTreeWidget>(window, "条件列表")->topLevelItemCount(), 2);
    // A result never outlives the scheme it was made for.
    QVERIFY(child<ResultBox>(window, "超级编辑框1")->text().isEmpty());
    QCOMPARE(window.recentSchemes(), QStringList{file.fileName()});

    // The recent list opens the same file.
    window.appendCondition({"复式 1,2,3", 201, false});
    // The signal is emitted directly so the menu fills its recent entries without being opened.
    // The first entry is then triggered.
    window.findChild<QMenu*>("菜单_方案")->aboutToShow();
    trigger(window, "菜单项_最近方案1");
    QVERIFY(window.currentScheme() == saved);
}

void SchemeWindowTest::aRefusedSchemeChangesNothing() {
    QTemporaryDir dir;
    MainWindow window(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(window);
    window.appendCondition(kFirstIsOne);
    const Scheme before = window.currentScheme();

    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // Each case is refused for a different reason. The single warning must name it, for example
    // the line number for bad content or the 1 MB limit for the 2 MiB file.
    const struct {
        QString file;
        QString said;
    } cases[] = {
        {write("third.txt", "stars=5\n\nkeep:999:xyz\n"), "第3行"},
        {write("bytes.txt", QByteArray("stars=2\n\x01\xff\xfe garbage", 20)), "第2行"},
        {write("huge.txt", QByteArray(2 * 1024 * 1024, '#')), "1 MB"},
        {dir.path(), "文件夹"},
        {dir.filePath("missing.txt"), "文件不存在"},
    };
    for (const auto& c : cases) {
        dialog->warnings.clear();
        // Each refusal returns false, warns once and leaves the scheme as it was, with no recent
        // entry and no undo step.
        QVERIFY(!window.loadSchemeFile(c.file));
        QCOMPARE(dialog->warnings.size(), 1);
        QVERIFY2(dialog->warnings.first().contains(c.said), qPrintable(dialog->warnings.first()));
        QVERIFY(window.currentScheme() == before);
    }
    QVERIFY(window.recentSchemes().isEmpty());
    // The one row added is the only step: no refused file made one.
    QCOMPARE(window.editor().snapshot().undoText, std::string("添加条件"));
    window.undo();
    QVERIFY(!window.editor().snapshot().canUndo);
}

void SchemeWindowTest::droppingASchemeLoadsIt() {
    QTemporaryDir dir;
    QFile file(dir.filePath("dropped.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte-order mark and uses CRLF line ends. The drop must still
    // load it exactly as kFirstIsOne.
    file.write("\xEF\xBB\xBFstars=2\r\nkeep:201:复式 1,0123456789\r\n");
    file.close();
    MainWindow window(QDir::tempPath());
    answerDialogs(window);
    window.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file.fileName())});
    // The enter event must be accepted, as a real drag requires before any drop is delivered. The
    // drop then loads the file through the same path as the menu.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.rows(), std::vector<ConditionRecord>{kFirstIsOne});
}

void SchemeWindowTest::clearThenCtrlZBringsTheListBack() {
    MainWindow window(QDir::tempPath());
    window.show();
    // The window must be active for the Ctrl+Z and Ctrl+Y shortcuts sent to it to fire.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.appendCondition(kFirstIsOne);
    window.appendCondition(kSecondIsOne);
    auto* list = child<QTreeWidget>(window, "条件列表");
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked); // toggling a row is a step too
    QVERIFY(!window.rows()[1].retain);
    QTest::mouseClick(child<QPushButton>(window, "按钮_清空条件表"), Qt::LeftButton);
    QCOMPARE(window.rowCount(), 0);

    // The steps are add, add, uncheck and clear. The first Ctrl+Z undoes only the clear, so row 1
    // is still unchecked, and the second undoes the uncheck. Two redos replay both, leaving 0
    // rows.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.rowCount(), 2);
    QVERIFY(!window.rows()[1].retain);
    QCOMPARE(list->topLevelItemCount(), 2);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window.rows()[1].retain);
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window.rowCount(), 0);
}

void SchemeWindowTest::undoReachesFiftyStepsAndStarChanges() {
    MainWindow window(QDir::tempPath());
    // Sixty appends and one star change make 61 steps. The first undo restores 2 stars and 60
    // rows, and 55 more take off one row each, leaving 60 - 55 = 5.
    for (int i = 0; i < 60; ++i) {
        window.appendCondition({"复式 " + std::to_string(i % 10) + ",1", 201, true});
    }
    window.chooseStars(4); // clears the list
    QCOMPARE(window.rowCount(), 0);
    window.undo();
    QCOMPARE(window.panel().stars, 2);
    QCOMPARE(window.rowCount(), 60);
    for (int i = 0; i < 55; ++i) {
        window.undo();
    }
    QCOMPARE(window.rowCount(), 5);
    // Redo takes a step forward again.
    window.redo();
    QCOMPARE(window.rowCount(), 6);
}

void SchemeWindowTest::closingAndRestartingRestoresTheList() {
    const QString state = MainWindow::stateFileLocation();
    // Confirms test mode moved the state file away from the user's real data folder.
    QVERIFY(!state.startsWith(QDir::homePath() + "/.local/share/Zorvane"));
    Scheme kept;
    {
        MainWindow window(QDir::tempPath());
        answerDialogs(window);
        window.keepStateIn(state);
        window.chooseStars(3);
        window.appendCondition(kThreeStarSum);
        window.appendCondition({"复式 1,2,3", 201, true});
        QTest::mouseClick(child<QCheckBox>(window, "选择框_组选"), Qt::LeftButton);
        child<QSpinBox>(window, "数字框_容错上限")->setValue(2);
        child<QSpinBox>(window, "数字框_容错下限")->setValue(1);
        // The scheme is captured before close. The next window must rebuild it from the state file
        // alone, with no warning, and with an empty undo history because restoring is not a step.
        kept = window.currentScheme();
        window.close();
    }
    MainWindow again(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(again);
    again.keepStateIn(state);
    QVERIFY(dialog->warnings.isEmpty());
    QVERIFY(again.currentScheme() == kept);
    QCOMPARE(kept.options.tolerance, (ToleranceRange{1, 2}));
    QVERIFY(!again.editor().snapshot().canUndo);
}

void SchemeWindowTest::aDamagedStateFileGivesAnEmptyStartOnce() {
    const QString state = MainWindow::stateFileLocation();
    const QDir folder = QFileInfo(state).absoluteDir();
    QDir().mkpath(folder.path());
    // Two damaged starts in a row: each damaged file is kept, the second beside the first.
    const QByteArray damaged[] = {"stars=9\nkeep:201:\xff\xfe", "stars=7\n"};
    for (const QByteArray& text : damaged) {
        {
            QFile f(state);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        MainWindow window(QDir::tempPath());
        AnsweringDialog* dialog = answerDialogs(window);
        window.keepStateIn(state);
        QCOMPARE(window.rowCount(), 0);
        QCOMPARE(dialog->warnings.size(), 1);
        QVERIFY(dialog->warnings.first().contains(".bad"));
    }
    const QStringList copies =
        folder.entryList({"current-scheme.txt.*.bad"}, QDir::Files, QDir::Name);
    QCOMPARE(copies.size(), 2);
    QByteArrayList kept;
    for (const QString& copy : copies) {
        // Copy names carry an 8-digit and a 6-digit stamp, with an optional -N suffix that keeps
        // the second copy from overwriting the first when both get the same stamp.
        QVERIFY(QRegularExpression(R"(^current-scheme\.txt\.\d{8}-\d{6}(-\d+)?\.bad$)")
                    .match(copy)
                    .hasMatch());
        QFile f(folder.filePath(copy));
        QVERIFY(f.open(QIODevice::ReadOnly));
        kept << f.readAll();
    }
    QVERIFY(kept.contains(damaged[0]) && kept.contains(damaged[1]));
    // The damaged file no longer sits at the state path, so a third start loads without warning.
    MainWindow again(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(again);
    again.keepStateIn(state);
    QVERIFY(dialog->warnings.isEmpty());
}

void SchemeWindowTest::aFifoOrDeviceInTheDataFolderDoesNotHoldTheStart() {
    const QString state = MainWindow::stateFileLocation();
    const QDir folder = QFileInfo(state).absoluteDir();
    QDir().mkpath(folder.path());
    {
        MainWindow window(QDir::tempPath());
        answerDialogs(window);
        window.keepStateIn(state);
        window.appendCondition(kFirstIsOne);
    }
    // An interrupted save's leftovers go at the next start; a file of the user's stays.
    QFile(folder.filePath("current-scheme.txt.tmp.Ab3xYz")).open(QIODevice::WriteOnly);
    QFile(folder.filePath("current-scheme.txt.backup")).open(QIODevice::WriteOnly);
    const QString recent = folder.filePath("recent-schemes.txt");
    // A named pipe blocks a reader until a writer opens it, and a link to /dev/zero reads zeros
    // without end. Either kind of recent list must be skipped without a warning.
    const auto asFifo = [&] { return ::mkfifo(QFile::encodeName(recent).constData(), 0600) == 0; };
    const auto asZeros = [&] { return QFile::link("/dev/zero", recent); };
    // Each lambda has its own type, so both are wrapped in std::function to share one initializer
    // list.
    for (const std::function<bool()>& makeRecent :
         {std::function<bool()>(asFifo), std::function<bool()>(asZeros)}) {
        QFile::remove(recent);
        QVERIFY(makeRecent());
        MainWindow window(QDir::tempPath());
        AnsweringDialog* dialog = answerDialogs(window);
        window.keepStateIn(state); // returns: nothing waits for a writer or reads without end
        QVERIFY(dialog->warnings.isEmpty());
        QCOMPARE(window.rows(), std::vector<ConditionRecord>{kFirstIsOne});
        QVERIFY(window.recentSchemes().isEmpty());
    }
    QVERIFY(!QFile::exists(folder.filePath("current-scheme.txt.tmp.Ab3xYz")));
    QVERIFY(QFile::exists(folder.filePath("current-scheme.txt.backup")));
}

void SchemeWindowTest::aStateOverTheReadLimitIsRefusedAndTheLastOneKept() {
    const QString state = MainWindow::stateFileLocation();
    MainWindow window(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(window);
    window.show();
    window.keepStateIn(state);
    auto* note = child<QLabel>(window, "标签_状态提示");
    QVERIFY(!note->isVisible());
    // Two rows of 600 KB: the first is saved, the second would make a state too large to read.
    const ConditionRecord big{std::string(600 * 1024, '1'), 201, true};
    window.appendCondition(big);
    QFile file(state);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    // After the undo succeeds, the next oversized append warns again, so the warning count equals
    // the attempt number. The state file keeps the one-row version throughout.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        window.appendCondition(big);
        QCOMPARE(window.rowCount(), 2); // the list on screen stays
        QCOMPARE(dialog->warnings.size(), attempt);
        QVERIFY2(dialog->warnings.last().contains("1 MB"), qPrintable(dialog->warnings.last()));
        QVERIFY(note->isVisible() && note->text().contains("未保存"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        file.close();
        window.undo(); // back under the limit: saved, the note goes
        QVERIFY(!note->isVisible());
    }
}

void SchemeWindowTest::everySaveFailureAfterASaveThatWorkedWarnsAgain() {
    const QString state = MainWindow::stateFileLocation();
    const QString folder = QFileInfo(state).absolutePath();
    MainWindow window(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(window);
    window.show();
    window.keepStateIn(state);
    auto* note = child<QLabel>(window, "标签_状态提示");
    // A file where the data folder was makes every save fail, whoever runs the test.
    const auto breakFolder = [&] {
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        return blocker.open(QIODevice::WriteOnly);
    };
    // In each round, the first failing append warns and the second only keeps the note. Removing
    // the blocker file lets the undo save again, which re-arms the warning, so the count equals
    // the round number.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY(breakFolder());
        window.appendCondition(kFirstIsOne);
        window.appendCondition(kSecondIsOne); // still failing: told in the note, not again
        QCOMPARE(dialog->warnings.size(), round);
        QVERIFY(dialog->warnings.last().contains("没有保存"));
        QVERIFY(note->isVisible() && note->text().contains("未保存"));
        // Deletes the plain file standing in the folder's place, so the next save can recreate the
        // folder.
        QVERIFY(QFile::remove(folder));
        window.undo(); // the folder is back: saved
        QVERIFY(!note->isVisible());
        QVERIFY(QFile::exists(state));
    }
}

void SchemeWindowTest::aReadOnlyWindowShowsTheStateAndKeepsNothing() {
    const QString state = MainWindow::stateFileLocation();
    {
        MainWindow first(QDir::tempPath());
        answerDialogs(first);
        first.keepStateIn(state);
        first.appendCondition(kFirstIsOne);
    }
    QFile file(state);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    MainWindow second(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(second);
    second.show();
    // The second window opens the same state read-only. It shows the saved rows and a note that
    // nothing will be kept, and its own changes never reach the file.
    second.keepStateIn(state, StateAccess::ReadOnly);
    QCOMPARE(second.rows(), std::vector<ConditionRecord>{kFirstIsOne});
    auto* note = child<QLabel>(second, "标签_状态提示");
    QVERIFY(note->isVisible() && note->text().contains("不会保存"));
    // The note lies under the 开奖核对 strip, as wide as the window and tall enough for its
    // wrapped text, however wide the window grows.
    auto* strip = child<QWidget>(second, "开奖核对栏");
    // The resize is applied by the window system, so QTRY_COMPARE waits for it. The note must then
    // end at the window's bottom, span its width and start exactly at the strip's lower edge.
    for (int wider : {0, 400}) {
        second.resize(second.minimumWidth() + wider, second.height());
        QTRY_COMPARE(second.width(), second.minimumWidth() + wider);
        QCOMPARE(note->geometry().bottom(), second.height() - 1);
        QCOMPARE(note->width(), second.width());
        QVERIFY(note->height() >= note->heightForWidth(note->width()));
        QCOMPARE(strip->mapTo(&second, QPoint(0, strip->height())).y(), note->y());
    }
    // Changes in a read-only window neither warn nor alter the state file.
    second.appendCondition(kSecondIsOne);
    QVERIFY(dialog->warnings.isEmpty());
    QVERIFY(note->isVisible());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

void SchemeWindowTest::closingWithUnkeptRowsAsksFirst() {
    // The answer to "另存为方案…", "不保存", "取消", and what follows it.
    struct Case {
        int answer;
        bool closes;
        bool writesScheme;
    };
    // Answers are button indexes. 2 cancels and the window stays, 0 saves through the scheme
    // dialog and then closes, and 1 closes without writing.
    for (const Case c : {Case{2, false, false}, Case{0, true, true}, Case{1, true, false}}) {
        const QString which = QString("answer %1").arg(c.answer);
        QTemporaryDir dir;
        // The state holds one row, and the read-only window then gains a second. That unkept row
        // is what makes closing ask.
        keepRowsAsState({kFirstIsOne});
        MainWindow window(QDir::tempPath());
        AnsweringDialog* dialog = answerDialogs(window);
        window.keepStateIn(MainWindow::stateFileLocation(), StateAccess::ReadOnly);
        window.show();
        window.appendCondition(kSecondIsOne);
        dialog->nextFile = dir.filePath("留存.txt");

        ScriptedMessages messages;
        messages.answers = {c.answer};
        QCOMPARE(window.close(), c.closes);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].contains("只读"), qPrintable(messages.shown[0]));
        QCOMPARE(window.isVisible(), !c.closes);
        QFile scheme(dialog->nextFile);
        QCOMPARE(scheme.exists(), c.writesScheme);
        if (c.writesScheme) {
            QVERIFY(scheme.open(QIODevice::ReadOnly));
            // The chosen file must hold the window's current two-row scheme, written as
            // writeScheme gives it.
            QCOMPARE(scheme.readAll().toStdString(), writeScheme(window.currentScheme()));
            QCOMPARE(window.currentScheme().rows.size(), std::size_t{2});
        }
        QVERIFY2(dialog->warnings.isEmpty(), qPrintable(which));
    }
}

// A writable state saves each change as it is made, so closing has nothing unkept and shows no
// message.
void SchemeWindowTest::aWindowWhoseStateIsSavedClosesWithoutAsking() {
    MainWindow window(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(window);
    window.keepStateIn(MainWindow::stateFileLocation());
    window.show();
    window.appendCondition(kFirstIsOne);
    ScriptedMessages messages;
    messages.answers = {2}; // were it asked, it would stay open
    QVERIFY(window.close());
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(dialog->warnings.isEmpty());
}

void SchemeWindowTest::toleranceBoxesFollowTheListAndShowFailuresPerRow() {
    MainWindow window(QDir::tempPath());
    window.show();
    auto* low = child<QSpinBox>(window, "数字框_容错下限");
    auto* high = child<QSpinBox>(window, "数字框_容错上限");
    // The upper tolerance bound is capped at the row count, which is 0 with an empty list and 2
    // after two rows.
    QCOMPARE(high->maximum(), 0);
    window.appendCondition(kFirstIsOne);
    window.appendCondition(kSecondIsOne);
    QCOMPARE(high->maximum(), 2);
    high->setValue(2);
    low->setValue(1);
    // Turning the checkbox on disables both bounds, and the scheme reports the default tolerance.
    // Turning it off restores the boxes, after which the range is set to {1, 1}.
    QTest::mouseClick(child<QCheckBox>(window, "选择框_并集算号"), Qt::LeftButton);
    QVERIFY(!low->isEnabled() && !high->isEnabled());
    QCOMPARE(window.currentScheme().options.tolerance, ToleranceRange{});
    QTest::mouseClick(child<QCheckBox>(window, "选择框_并集算号"), Qt::LeftButton);
    QVERIFY(low->isEnabled() && high->isEnabled());
    high->setValue(1);

    QTest::mouseClick(child<QPushButton>(window, "按钮_算号"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 10000));
    // Numbers failing exactly one of the two rows: 1x without x = 1, and x1 without x = 1.
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("18注"));
    auto* list = child<QTreeWidget>(window, "条件列表");
    QVERIFY(list->topLevelItem(0)->toolTip(0).contains("9 注"));
    QVERIFY(list->topLevelItem(1)->toolTip(0).contains("9 注"));

    // Deleting a row caps the range and drops the old run's tooltips.
    window.act(editing::DeleteRow{1});
    QCOMPARE(high->maximum(), 1);
    QVERIFY(!list->topLevelItem(0)->toolTip(0).contains("注"));
}

void SchemeWindowTest::aLoadedSchemeNeverShowsTheOldResult() {
    QTemporaryDir dir;
    // The fixed generator yields two five-star numbers, so the first run shows a count of 2.
    const test::FixedListKinds kinds("12345 67890 ");
    MainWindow window(QDir::tempPath(), false, kinds);
    AnsweringDialog* dialog = answerDialogs(window);
    window.show();
    window.chooseStars(5);
    window.appendCondition(kFirstIsOne);
    QTest::mouseClick(child<QPushButton>(window, "按钮_算号"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !window.generationRunning(); }, 10000));
    QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("2注"));

    Scheme threeStar;
    threeStar.options.stars = 3;
    threeStar.rows = {kThreeStarSum};
    dialog->nextFile = dir.filePath("三星.txt");
    QFile file(dialog->nextFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(writeScheme(threeStar)));
    file.close();
    // The file is loaded once from the menu and again from the recent list. One undo still returns
    // to the five-star state, so the second load of the same file left no separate step.
    trigger(window, "菜单项_载入方案");
    window.findChild<QMenu*>("菜单_方案")->aboutToShow();
    trigger(window, "菜单项_最近方案1"); // the recent list loads it again
    QCOMPARE(window.panel().stars, 3);

    // The clipboard is primed first. With no result, the copy button must leave it untouched, and
    // ScriptedMessages absorbs any message the click shows.
    auto expectNoResult = [&] {
        QVERIFY(child<ResultBox>(window, "超级编辑框1")->text().isEmpty());
        QCOMPARE(child<QLabel>(window, "标签_注数")->text(), QString("0注"));
        QVERIFY(!child<QLabel>(window, "标签_结果过时")->isVisible());
        QGuiApplication::clipboard()->setText("untouched");
        ScriptedMessages messages;
        QTest::mouseClick(child<QPushButton>(window, "按钮_复制"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("untouched"));
    };
    expectNoResult();

    // Undo and redo of the load leave nothing of the five-star result either.
    QCOMPARE(window.findChild<QAction*>("菜单项_撤销")->text(), QString("撤销 载入方案"));
    window.undo();
    QCOMPARE(window.panel().stars, 5);
    QCOMPARE(window.rows(), std::vector<ConditionRecord>{kFirstIsOne});
    expectNoResult();
    window.redo();
    QCOMPARE(window.panel().stars, 3);
    expectNoResult();
}

void SchemeWindowTest::undoOfALoadOrStarChangeRestoresEverySetting() {
    QTemporaryDir dir;
    MainWindow window(QDir::tempPath());
    AnsweringDialog* dialog = answerDialogs(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.appendCondition(kFirstIsOne);
    window.appendCondition(kSecondIsOne);
    child<QSpinBox>(window, "数字框_容错上限")->setValue(1);
    const Scheme plain = window.currentScheme();

    // The loaded scheme differs from plain in the complement, group-selection and tolerance
    // settings, so undoing the load must bring back each one.
    Scheme loaded = plain;
    loaded.options.complement = true;
    loaded.options.groupSelection = true;
    loaded.options.tolerance = {1, 2};
    dialog->nextFile = dir.filePath("反集.txt");
    QFile file(dialog->nextFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(writeScheme(loaded)));
    file.close();
    QVERIFY(window.loadSchemeFile(dialog->nextFile));
    QVERIFY(window.currentScheme() == loaded);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(window.currentScheme() == plain);
    QVERIFY(!child<QCheckBox>(window, "选择框_反集")->isChecked());
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(window.currentScheme() == loaded);

    // A star change and its undo: the list, 并集出号 and 容错 come back, and say what they undo.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    // The complement is turned on before the star change, so undoing that change must restore a
    // non-default setting along with the rows.
    QTest::mouseClick(child<QCheckBox>(window, "选择框_反集"), Qt::LeftButton);
    const Scheme twoStar = window.currentScheme();
    window.chooseStars(3);
    QCOMPARE(window.findChild<QAction*>("菜单项_撤销")->text(), QString("撤销 改为三星"));
    window.undo();
    QVERIFY(window.currentScheme() == twoStar);

    // A setting is a step of its own: undo takes it back before the row added earlier.
    window.appendCondition(kThreeStarSum);
    // The group-selection click is its own step. The first undo takes off only the checkbox,
    // leaving 3 rows, and the second removes the added row, leaving 2.
    QTest::mouseClick(child<QCheckBox>(window, "选择框_组选"), Qt::LeftButton);
    QCOMPARE(window.findChild<QAction*>("菜单项_撤销")->text(), QString("撤销 组选"));
    window.undo();
    QCOMPARE(window.rowCount(), 3);
    QVERIFY(!child<QCheckBox>(window, "选择框_组选")->isChecked());
    window.undo();
    QCOMPARE(window.rowCount(), 2);
}

QTEST_MAIN(SchemeWindowTest)
#include "scheme_window_test.moc"

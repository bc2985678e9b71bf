// One window per data folder: a second program started on the same folder brings the first
// window forward and ends, or, when the first does not answer, opens read-only. Either way no row
// of either is lost.

#include "app/data_folder_guard.h"
#include "ui/main/main_window.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvane;
using namespace zorvane::ui;
using app::DataFolderGuard;

namespace {

const ConditionRecord kFirstIsOne{"复式 1,0123456789", 201, true};
const ConditionRecord kSecondIsOne{"复式 0123456789,1", 201, true};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void aSecondProgramBringsTheFirstForwardAndEnds();
    void withoutAnAnswerASecondProgramOpensReadOnly();
};

void SingleInstanceTest::aSecondProgramBringsTheFirstForwardAndEnds() {
    const QByteArray program = qgetenv("ZORVANE_PROGRAM");
    QVERIFY2(!program.isEmpty(), "ZORVANE_PROGRAM names the program under test");
    QTemporaryDir home;
    // The program keeps its state in $XDG_DATA_HOME/Zorvane.
    const QString folder = home.filePath("Zorvane");
    const QString state = QDir(folder).filePath("current-scheme.txt");

    DataFolderGuard guard(folder);
    QCOMPARE(guard.claim(), DataFolderGuard::Role::Keeper);
    QSignalSpy forward(&guard, &DataFolderGuard::comeForwardAsked);
    MainWindow window(QDir::tempPath());
    window.keepStateIn(state);
    window.appendCondition(kFirstIsOne);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(QString::fromLocal8Bit(program));
    QVERIFY(second.waitForStarted());
    // This window answers from its event loop while the second program waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(forward.count(), 1);

    // The first window goes on keeping every row.
    window.appendCondition(kSecondIsOne);
    const QByteArray kept = contents(state);
    QVERIFY(kept.contains("keep:201:复式 1,0123456789"));
    QVERIFY(kept.contains("keep:201:复式 0123456789,1"));
}

void SingleInstanceTest::withoutAnAnswerASecondProgramOpensReadOnly() {
    QTemporaryDir folder;
    QLockFile held(folder.filePath("zorvane.lock")); // a first program that never answers
    QVERIFY(held.tryLock(0));
    DataFolderGuard guard(folder.path());
    QCOMPARE(guard.claim(std::chrono::milliseconds(300)), DataFolderGuard::Role::ReadOnly);
    held.unlock();
    DataFolderGuard next(folder.path());
    QCOMPARE(next.claim(), DataFolderGuard::Role::Keeper); // the folder is free again
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"

// Work off the GUI thread: the owner gets the outcome of the job it is waiting for, and only that.

#include "ui/background_task.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

using namespace zorvane::ui;

class BackgroundTaskTest : public QObject {
    Q_OBJECT
private slots:
    void aReplacedOrDroppedJobDeliversNothing();
    void aJobThatThrowsDeliversItsReason();
};

// A slow job replaced by a quick one: only the quick one's value arrives, even though the slow
// one ends later. A dropped job delivers nothing at all.
void BackgroundTaskTest::aReplacedOrDroppedJobDeliversNothing() {
    QObject owner;
    QList<Outcome<int>> delivered;
    BackgroundTask<int> task(&owner, [&](Outcome<int> outcome) { delivered << outcome; });

    task.start([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 1;
    });
    task.start([] { return 2; });
    QVERIFY(task.running());
    QTRY_COMPARE(delivered.size(), 1);
    QCOMPARE(delivered[0].value, std::optional<int>(2));
    QVERIFY(!task.running());
    QTest::qWait(500); // the slow job has ended meanwhile
    QCOMPARE(delivered.size(), 1);

    task.start([] { return 3; });
    task.drop();
    QVERIFY(!task.running());
    QTest::qWait(100);
    QCOMPARE(delivered.size(), 1);
}

void BackgroundTaskTest::aJobThatThrowsDeliversItsReason() {
    QObject owner;
    QList<Outcome<int>> delivered;
    BackgroundTask<int> task(&owner, [&](Outcome<int> outcome) { delivered << outcome; });
    task.start([]() -> int { throw std::runtime_error("无法读入"); });
    QTRY_COMPARE(delivered.size(), 1);
    QVERIFY(!delivered[0].value);
    QCOMPARE(delivered[0].failure, QString("无法读入"));

    task.start([]() -> int { throw std::bad_alloc(); });
    QTRY_COMPARE(delivered.size(), 2);
    QCOMPARE(delivered[1].failure, QString("内存不足"));
}

QTEST_MAIN(BackgroundTaskTest)
#include "background_task_test.moc"

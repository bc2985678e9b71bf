// The result box showing a run's numbers from their set: selecting and copying give the exact
// text, the user's first change turns it into the text editor without losing a number, Tab
// moves on, and the box can be greyed.

#include "engine/number_list.h"
#include "engine/star_set.h"
#include "gui_test_support.h"
#include "ui/widgets/number_list_view.h"
#include "ui/widgets/result_box.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace zorvane;
using namespace zorvane::ui;

class ResultBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        holder_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(holder_.get());
        box_ = new ResultBox;
        box_->setFixedSize(588, 100);
        layout->addWidget(box_);
        next_ = new QPushButton("next");
        layout->addWidget(next_);
        holder_->show();
        QVERIFY(QTest::qWaitForWindowExposed(holder_.get()));
        list_ = QString::fromStdString(fullList(4));
        box_->setNumbers(StarSet::full(4));
        view_ = box_->numberView();
        view_->setFocus();
    }
    void cleanup() { holder_.reset(); }

    void selectionsCopyTheExactText() {
        QVERIFY(box_->showsNumbers());
        QCOMPARE(box_->text(), list_);
        const int perLine = view_->numbersPerLine();
        QVERIFY(perLine > 1 && perLine < 10000); // shown as lines of whole numbers

        QTest::keySequence(view_, QKeySequence::SelectAll);
        QTest::keySequence(view_, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), list_);

        // From inside a number across two shown line breaks: no break is copied.
        QTest::keyClick(view_, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(view_, Qt::Key_Right);
        QTest::keyClick(view_, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view_, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keySequence(view_, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), list_.mid(1, 2 * perLine * 5));

        // A double click takes the number under the pointer; the end of the list is reachable.
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, QPoint(6, 8));
        QCOMPARE(view_->selectedText(), QString("0000"));
        QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(view_, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(view_->selectedText(), QString("9999 "));
        QCOMPARE(box_->text(), list_); // the view never changes the text
    }

    void theFirstChangeTurnsTheViewIntoTheEditor() {
        const int lineChars = view_->numbersPerLine() * 5;
        // The second shown line selected and typed over.
        QTest::keyClick(view_, Qt::Key_Down);
        QTest::keyClick(view_, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClicks(view_, "7");
        QVERIFY(!box_->showsNumbers());
        QVERIFY(box_->hasFocus());
        QString expected = list_;
        expected.replace(lineChars, lineChars, "7");
        QCOMPARE(box_->text(), expected);

        // Back to numbers, and a delete at the very end.
        box_->setNumbers(StarSet::full(4));
        QVERIFY(box_->showsNumbers());
        QVERIFY(box_->numberView()->hasFocus());
        QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(view_, Qt::Key_Backspace);
        QCOMPARE(box_->text(), list_.chopped(1));
    }

    void tabLeavesAndTheBoxCanBeGreyed() {
        QTest::keyClick(view_, Qt::Key_Tab);
        QVERIFY(next_->hasFocus());
        QVERIFY(box_->showsNumbers());
        QCOMPARE(box_->text(), list_);

        // A sheet that greys the text box greys the numbers drawn over it.
        box_->setStyleSheet("QPlainTextEdit { color: rgb(130, 130, 130);"
                            " background: rgb(236, 236, 236); }");
        const QImage shown = view_->viewport()->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() - 3, shown.height() - 3), QColor(236, 236, 236));
        box_->setStyleSheet(QString());
        box_->setEnabled(false);
        QCOMPARE(view_->palette().currentColorGroup(), QPalette::Disabled);
    }

private:
    std::unique_ptr<QWidget> holder_;
    ResultBox* box_ = nullptr;
    NumberListView* view_ = nullptr;
    QPushButton* next_ = nullptr;
    QString list_;
};

QTEST_MAIN(ResultBoxTest)
#include "result_box_test.moc"

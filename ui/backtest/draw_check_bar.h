#pragma once
// 开奖核对: a strip under the result box where the user types a draw (and picks 前/中/后 where
// the star count leaves a choice). It draws the editor's verdict and the positions the star count
// offers, and hands each check to the window's editor; the window runs it off the GUI thread.
// The marks belong to the conditions, the draw and the positions as they were, so any change of
// these drops them. The strip also opens 历史回测.

#include "ui/main/edit_dispatch.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvane::ui {

class DrawCheckBar : public QWidget {
    Q_OBJECT
public:
    DrawCheckBar(QWidget* parent, EditDispatch dispatch);

    void render(const editing::Snapshot& shown);
    // A window grown wider by `extra`: the verdict gets the room, and 历史回测 stays under the
    // result's buttons.
    void setExtraWidth(int extra);
    // Why the last check could not be made, in place of a verdict, until the next render that
    // has one or the next edit of the draw.
    void showFailure(const QString& why);
    // The draw book whose latest draw the bar offers (a button in the draw box fills it in).
    void setBook(const QString& path) { bookPath_ = path; }
    // Fills the draw box with the book's latest draw; false, told in the caption, when the book
    // has none.
    bool fillLatestDraw();

signals:
    void backtestRequested();
    // A check ended, with its verdict or its failure on show.
    void checkFinished();

private:
    void runCheck();
    void dropMarks();

    EditDispatch dispatch_;
    QLineEdit* drawEdit_ = nullptr;
    QComboBox* positionsBox_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QLabel* caption_ = nullptr;
    QPushButton* backtestButton_ = nullptr;
    QString failure_;
    QString bookPath_;
    int stars_ = 0;
    bool checking_ = false;
};

} // namespace zorvane::ui

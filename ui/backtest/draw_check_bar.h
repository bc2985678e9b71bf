#pragma once
// 开奖核对: a strip under the result box where the user types a draw (and picks 前/中/后 where
// the star count leaves a choice). The check runs off the GUI thread; its marks belong to the
// list, the draw and the positions as they were, so any change of these clears them. The strip
// also opens 历史回测.

#include "backtest/backtest.h"
#include "ui/background_task.h"
#include "ui/backtest/scheme_source.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvane::ui {

class DrawCheckBar : public QWidget {
    Q_OBJECT
public:
    DrawCheckBar(QWidget* parent, SchemeSource scheme, const ConditionReader& kinds);

    // The list changed (or the star count): drop the marks, the caption and a check still
    // running, and offer the positions the star count allows.
    void reset(int stars);

signals:
    // Each row's pass (true) or fail, in list order; empty when the marks are withdrawn.
    void marksChanged(const std::vector<bool>& rowPasses);
    void backtestRequested();
    void checkFinished();

private:
    void withdrawMarks();
    void runCheck();
    void finishCheck(Outcome<DrawCheck> outcome);

    SchemeSource scheme_;
    const ConditionReader& kinds_;
    BackgroundTask<DrawCheck> check_{
        this, [this](Outcome<DrawCheck> outcome) { finishCheck(std::move(outcome)); }};
    QLineEdit* drawEdit_ = nullptr;
    QComboBox* positionsBox_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QLabel* caption_ = nullptr;
};

} // namespace zorvane::ui

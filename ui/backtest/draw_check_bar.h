#pragma once
// 开奖核对: a strip under the result box where the user types a draw (and picks 前/中/后 where
// the star count leaves a choice). The check runs off the GUI thread; its marks belong to the
// list, the draw and the positions as they were, so any change of these clears them. The strip
// also opens 历史回测.

#include "backtest/backtest.h"
#include "ui/backtest/scheme_request.h"

#include <QFutureWatcher>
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
    ~DrawCheckBar() override;

    // The list changed (or the star count): drop the marks and the caption, and offer the
    // positions the star count allows.
    void reset(int stars);

signals:
    // Each row's pass (true) or fail, in list order; empty when the marks are withdrawn.
    void marksChanged(const std::vector<bool>& rowPasses);
    void backtestRequested();
    void checkFinished();

private:
    struct Outcome {
        std::optional<DrawCheck> check;
        QString failure;
    };
    void withdrawMarks();
    void runCheck();
    void finishCheck();

    SchemeSource scheme_;
    const ConditionReader& kinds_;
    QFutureWatcher<Outcome> watcher_;
    int version_ = 0;      // bumped by reset(); a check started before it is stale
    int checkVersion_ = 0; // the version the running check started at
    QLineEdit* drawEdit_ = nullptr;
    QComboBox* positionsBox_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QLabel* caption_ = nullptr;
};

} // namespace zorvane::ui

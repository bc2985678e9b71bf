#pragma once
// The condition list (条件列表) under its header: one row per condition, with the keep/exclude
// mark in front, its check box (kept when checked), the kind code and the rows that failed the
// last 容错 run in its tooltip, and a 开奖核对 mark while one is shown. A double click asks for
// the row's removal; the view changes no list itself.

#include "panel/condition_list.h"

#include <QWidget>

#include <cstddef>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace zorvane::ui {

// A row's 开奖核对 mark, "✓" or "✗", while the list is unchanged since the check.
constexpr int kDrawMarkRole = Qt::UserRole + 1;

class ConditionListView : public QWidget {
    Q_OBJECT
public:
    // The left column of `parent`, in the parent's coordinates.
    explicit ConditionListView(QWidget* parent);

    // Shows `list`; `rowFailures` (of the last 容错 run, possibly empty) goes into the tooltips.
    void render(const ConditionList& list, const std::vector<std::size_t>& rowFailures);
    // Each row's pass (true) or fail, in list order; empty withdraws the marks.
    void showDrawMarks(const std::vector<bool>& rowPasses);
    // The rows take no clicks while a run reads them.
    void setRowsEnabled(bool enabled);

signals:
    void rowRemovalAsked(int row);
    void retainToggled(int row, bool retain);

private:
    void itemChanged(QTreeWidgetItem* item);

    QTreeWidget* rows_ = nullptr;
};

} // namespace zorvane::ui

#pragma once
// The condition list (条件列表) under its header: one row per condition, with the keep/exclude
// mark in front, its check box (kept when checked), the kind's name, the whole row and the rows
// that failed the last 容错 run in its tooltip, and a 开奖核对 mark while one is shown. A double
// click or Delete asks for the row's removal, the check box or Space for keep/exclude, Alt+Up and
// Alt+Down (or the row's context menu) for a move; the view changes no list itself. What a change
// did to the list out of the player's sight (a star change that emptied it) is said in its place
// until the next change.

#include "editing/editor.h"

#include <QWidget>

#include <cstddef>
#include <vector>

class QLabel;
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

    // Shows the rows of `shown`, with their 开奖核对 marks and 容错 counts; they take no clicks
    // while it is not editable.
    void render(const editing::Snapshot& shown);
    // The list itself, for the window's Tab chain.
    QWidget* rows() const;
    // A window grown wider by `extra` pixels widens the list and its header by as much.
    void setExtraWidth(int extra);

signals:
    void rowRemovalAsked(int row);
    void retainToggled(int row, bool retain);
    void rowMoveAsked(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void itemChanged(QTreeWidgetItem* item);
    void showRowMenu(const QPoint& at);

    QTreeWidget* rows_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* caption_ = nullptr;
    QLabel* notice_ = nullptr;
    int extraWidth_ = 0;
};

} // namespace zorvane::ui

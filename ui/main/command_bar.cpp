/*
 * Builds the bar's three buttons and two check boxes at fixed places and turns each click into
 * either an editor action sent through the dispatch function or a signal for the window to act on.
 * render copies an editor snapshot back onto the controls, so the buttons and boxes show the
 * editor's state rather than keeping their own; the window draws every part again after each
 * dispatch.
 */
#include "ui/main/command_bar.h"

#include "ui/main/placed_controls.h"

#include <QCheckBox>
#include <QPushButton>

namespace zorvane::ui {

CommandBar::CommandBar(QWidget* parent, EditDispatch dispatch)
    : QWidget(parent), dispatch_(std::move(dispatch)) {
    setObjectName("高级选择夹8");
    setGeometry(302, 279, 358, 37);
    clearButton_ = placedButton(this, "按钮_清空条件表", "清空", {5, 4, 45, 28});
    retainButton_ = placedButton(this, "按钮_添加保留条件", "保留", {53, 4, 45, 28});
    excludeButton_ = placedButton(this, "按钮_添加排除条件", "排除", {101, 4, 45, 28});
    groupBox_ = placedCheckBox(this, "选择框_组选", "组选", {159, 9, 44, 20});
    complementBox_ = placedCheckBox(this, "选择框_反集", "反集", {212, 9, 44, 20});

    connect(clearButton_, &QPushButton::clicked, this, [this] { dispatch_(editing::ClearRows{}); });
    connect(retainButton_, &QPushButton::clicked, this, [this] { emit addAsked(true); });
    connect(excludeButton_, &QPushButton::clicked, this, [this] { emit addAsked(false); });
    // Connected to clicked rather than toggled, so only the player's click reaches the editor and
    // render's setChecked never sends an action back.
    connect(groupBox_, &QCheckBox::clicked, this, [this](bool checked) {
        dispatch_(editing::SetGroup{checked});
        emit toggled(groupBox_);
    });
    connect(complementBox_, &QCheckBox::clicked, this, [this](bool checked) {
        dispatch_(editing::SetComplement{checked});
        emit toggled(complementBox_);
    });
}

void CommandBar::render(const editing::Snapshot& shown) {
    for (QPushButton* button : {clearButton_, retainButton_, excludeButton_}) {
        button->setEnabled(shown.editable);
    }
    // Both blockers last until render returns, so nothing either box emits while it is set from
    // the snapshot reaches a listener.
    const QSignalBlocker quietGroup(groupBox_);
    const QSignalBlocker quietComplement(complementBox_);
    groupBox_->setChecked(shown.group.checked);
    groupBox_->setEnabled(shown.group.enabled);
    complementBox_->setChecked(shown.complement.checked);
    complementBox_->setEnabled(shown.complement.enabled);
}

QList<QWidget*> CommandBar::tabChain() const {
    return {clearButton_, retainButton_, excludeButton_, groupBox_, complementBox_};
}

} // namespace zorvane::ui

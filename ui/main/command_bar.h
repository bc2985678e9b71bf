#pragma once
// The bar under the selector panel: 清空, 保留, 排除, 组选 and 反集 (the count sits on it too, put
// there by the result area). It draws the editor's state and hands each click to the window's
// editor.

#include "ui/main/edit_dispatch.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace zorvane::ui {

class CommandBar : public QWidget {
    Q_OBJECT
public:
    // At its place on `parent`, the upper part of the window.
    CommandBar(QWidget* parent, EditDispatch dispatch);

    void render(const editing::Snapshot& shown);

    // In reading order, for the window's Tab chain.
    QList<QWidget*> tabChain() const;

signals:
    // 保留 or 排除: the window builds the row, since a builder's warning needs a message box.
    void addAsked(bool retain);
    void toggled(QWidget* control);

private:
    EditDispatch dispatch_;
    QPushButton* clearButton_ = nullptr;
    QPushButton* retainButton_ = nullptr;
    QPushButton* excludeButton_ = nullptr;
    QCheckBox* groupBox_ = nullptr;
    QCheckBox* complementBox_ = nullptr;
};

} // namespace zorvane::ui

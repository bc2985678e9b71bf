#pragma once
// The strip above the selector panel: 合并工具, 容错 from … 至 …, and 并集出号. It draws the
// editor's settings and hands each change to the window's editor; the editor keeps 容错 within
// the rows and decides when 并集出号 and 容错 can be used.

#include "ui/main/edit_dispatch.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace zorvane::ui {

class TopStrip : public QWidget {
    Q_OBJECT
public:
    // At the top right of `parent`, in the window's old places.
    TopStrip(QWidget* parent, EditDispatch dispatch);

    void render(const editing::Snapshot& shown);

    QPushButton* mergeButton() const { return mergeButton_; }
    // In reading order, for the window's Tab chain.
    QList<QWidget*> tabChain() const;

signals:
    void mergeToolAsked();
    // After a click on a check box, so that the window can move the focus away.
    void toggled(QWidget* control);

private:
    EditDispatch dispatch_;
    QPushButton* mergeButton_ = nullptr;
    QCheckBox* unionBox_ = nullptr;
    QSpinBox* toleranceLow_ = nullptr;
    QSpinBox* toleranceHigh_ = nullptr;
};

} // namespace zorvane::ui

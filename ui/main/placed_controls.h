#pragma once
// The main window's controls sit at fixed places, as the window has always drawn them. These
// make one control, name it and put it in its place, so that each part of the window reads as
// the list of its controls.

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zorvane::ui {

// A plain container.
QWidget* placedPanel(QWidget* parent, const char* name, QRect place);
QLabel* placedCaption(QWidget* parent, const char* name, const char* text, QRect place,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Buttons take the focus only by Tab, check boxes never, so that clicks leave no focus frame.
QPushButton* placedButton(QWidget* parent, const char* name, const char* text, QRect place);
QCheckBox* placedCheckBox(QWidget* parent, const char* name, const char* text, QRect place);

// "group" followed by `tag`, as in valueLabel12.
QString numberedName(const char* group, int tag);

} // namespace zorvane::ui

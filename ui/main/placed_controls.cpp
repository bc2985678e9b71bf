/*
 * Small factories that each create one Qt control under a parent, give it an object name and a
 * fixed geometry, and return it. Ownership passes to the parent through Qt's parent-child tree.
 * Buttons and check boxes also get their focus policy set here.
 */
#include "ui/main/placed_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zorvane::ui {

QWidget* placedPanel(QWidget* parent, const char* name, QRect place) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(place);
    return panel;
}

QLabel* placedCaption(QWidget* parent, const char* name, const char* text, QRect place,
                      Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(align);
    return label;
}

QPushButton* placedButton(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QCheckBox* placedCheckBox(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The group and tag are joined with no separator, so the group "valueLabel" with tag 12 gives
// "valueLabel12".
QString numberedName(const char* group, int tag) {
    return QString("%1%2").arg(group).arg(tag);
}

} // namespace zorvane::ui

#pragma once
// Keyboard use shared by the program's windows.

#include <QList>

class QWidget;

namespace zorvane::ui {

// Return and Enter press the push button (or picture button) that has the focus in `window`,
// as Space does; Qt leaves them to dialogs' default buttons otherwise.
void pressFocusedButtonOnEnter(QWidget* window);

// Tab visits `chain` in this order; controls that take no focus or are hidden are skipped.
void setTabChain(const QList<QWidget*>& chain);

} // namespace zorvane::ui

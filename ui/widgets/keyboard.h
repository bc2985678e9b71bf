#pragma once
// Keyboard use shared by the program's windows.

#include <QList>

class QAbstractButton;
class QWidget;

namespace zorvane::ui {

// Return and Enter press the push button (or picture button) that has the focus in `window`,
// as Space does; Qt leaves them to dialogs' default buttons otherwise. With a `defaultButton`,
// the window's default action, Return and Enter press that one wherever else the focus is in the
// window, unless the focused control took the key itself (a text box's line break, a selector
// label's click) or is a line edit, whose Return ends its own entry; a spin box's passes on.
void pressFocusedButtonOnEnter(QWidget* window, QAbstractButton* defaultButton = nullptr);

// Tab visits `chain` in this order; controls that take no focus or are hidden are skipped.
void setTabChain(const QList<QWidget*>& chain);

} // namespace zorvane::ui

#pragma once
// The program's icon, built into the program as a Qt resource (the same pictures that are
// installed into the icon theme).

#include <QIcon>

namespace zorvane::ui {

// The icon at 48, 128 and 256 pixels; the windows show it in their title bars.
QIcon programIcon();

} // namespace zorvane::ui

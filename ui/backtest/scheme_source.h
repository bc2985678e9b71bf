#pragma once
// Where a check or a backtest gets its scheme: the main window's rows and settings as they are
// when it starts.

#include "scheme/scheme_file.h"

#include <functional>

namespace zorvane::ui {

using SchemeSource = std::function<Scheme()>;

} // namespace zorvane::ui

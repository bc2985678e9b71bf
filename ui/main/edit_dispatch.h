#pragma once
// How a part of the main window hands a player's action to the window's editor. The window then
// draws every part again from the editor's snapshot; the reply says what the part may have to
// tell the player.

#include "editing/editor.h"

#include <functional>

namespace zorvane::ui {

using EditDispatch = std::function<editing::Reply(const editing::Action&)>;

} // namespace zorvane::ui

#pragma once
// The scheme as the main window holds it right now: its rows and its settings.

#include "engine/condition_record.h"
#include "engine/generation.h"

#include <functional>
#include <vector>

namespace zorvane::ui {

struct SchemeRequest {
    std::vector<ConditionRecord> rows;
    GenerationOptions options;
};

using SchemeSource = std::function<SchemeRequest()>;

} // namespace zorvane::ui

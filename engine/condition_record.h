#pragma once
// A condition as the condition list holds it. What its text means is its kind's business.

#include <string>

namespace zorvane {

// One row of the condition list.
struct ConditionRecord {
    std::string text; // as the kind's builder wrote it
    int kindCode = 0;
    bool retain = true; // checked: its numbers are retained; clear: they are excluded
    friend bool operator==(const ConditionRecord&, const ConditionRecord&) = default;
};

} // namespace zorvane

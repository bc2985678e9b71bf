#pragma once
// The star worker's decision: cut one condition text into its filter's arguments and run the
// filter of its kind for the star count.

#include "engine/condition_record.h"
#include "engine/filter_registry.h"

#include <optional>
#include <string>

namespace zorvane {

// The arguments for a record, or nothing when its kind code is unknown or, for 101 to 103, its
// variant word is none of "开奖号", "两码合", "两码差", "两码跨".
std::optional<FilterArgs> cutCondition(const ConditionRecord& record, int stars);

// The count code of a 301 / 401 text (commas already removed).
int countCode(std::string_view text, int kindCode, int stars);

// The row's number list; the empty list for an unknown kind, variant or star count.
std::string evaluateCondition(const ConditionRecord& record, int stars,
                              const FilterRegistry& registry = builtinFilters());

} // namespace zorvane

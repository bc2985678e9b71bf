#pragma once
#include "engine/filter_registry.h"

namespace zorvane {

// Adds this family's filters for every star count.
void registerRepeatFilters(FilterRegistry& registry);

} // namespace zorvane

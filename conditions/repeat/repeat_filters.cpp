#include "conditions/repeat/repeat_filters.h"

namespace zorvane {

void registerRepeatFilters(FilterRegistry& /*registry*/) {}

} // namespace zorvane

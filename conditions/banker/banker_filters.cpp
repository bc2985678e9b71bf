#include "conditions/banker/banker_filters.h"

namespace zorvane {

void registerBankerFilters(FilterRegistry& /*registry*/) {}

} // namespace zorvane

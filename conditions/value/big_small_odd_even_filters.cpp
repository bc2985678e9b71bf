#include "conditions/value/big_small_odd_even_filters.h"

namespace zorvane {

void registerBigSmallOddEvenFilters(FilterRegistry& /*registry*/) {}

} // namespace zorvane

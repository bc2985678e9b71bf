#include "conditions/value/sum_span_shape_filters.h"

namespace zorvane {

void registerSumSpanShapeFilters(FilterRegistry& /*registry*/) {}

} // namespace zorvane

/*
 * Builds the registry of built-in filters from the banker, repeat, big/small odd/even and
 * sum/span/shape groups once, on the first call, and returns that same registry afterwards.
 */
#include "conditions/banker/banker_filters.h"
#include "conditions/filter_registry.h"
#include "conditions/repeat/repeat_filters.h"
#include "conditions/value/big_small_odd_even_filters.h"
#include "conditions/value/sum_span_shape_filters.h"

namespace zorvane {

const FilterRegistry& builtinFilters() {
    static const FilterRegistry registry = [] {
        FilterRegistry r;
        registerBankerFilters(r);
        registerRepeatFilters(r);
        registerBigSmallOddEvenFilters(r);
        registerSumSpanShapeFilters(r);
        return r;
    }();
    return registry;
}

} // namespace zorvane

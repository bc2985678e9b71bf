/*
 * Keeps one filter for each (kind code, star count) pair in an ordered map and finds it by that
 * exact pair.
 */
#include "conditions/filter_registry.h"

namespace zorvane {

void FilterRegistry::add(int kindCode, int stars, Filter filter) {
    // Adding under a pair that already has a filter replaces the earlier one.
    filters_[{kindCode, stars}] = std::move(filter);
}

const Filter* FilterRegistry::find(int kindCode, int stars) const {
    const auto it = filters_.find({kindCode, stars});
    return it == filters_.end() ? nullptr : &it->second;
}

} // namespace zorvane

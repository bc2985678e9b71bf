#pragma once
// What the kinds' readers share: binding a filter to the parameters read from a text, and the
// reading of the kinds written as option, positions and values.

#include "conditions/selection_reading.h"
#include "engine/condition_reader.h"
#include "engine/star_set.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace zorvane {

// A readable condition whose filter is `filter()`; a filter that finds nothing to select may
// hand back a set of no star count, which is read as the empty set of `stars`.
template <class Filter> ReadCondition boundFilter(int stars, Filter filter) {
    return {[stars, filter = std::move(filter)] {
                StarSet numbers = filter();
                return numbers.stars() == stars ? numbers : StarSet(stars);
            },
            {}};
}

// How the values of a kind are written: one digit each joined by ",", or (和值) numbers of up to
// two digits joined by ";".
struct ValueRule {
    char separator = ',';
    int largest = 9;
};

// An option text read: the option as written, and the positions and values as the filters take
// them (digits without separators for positions and ","-joined values; ";"-joined sums as
// written). Empty when the part is absent.
struct OptionCondition {
    std::string option;
    std::string positions;
    std::string values;
};

// Reads OPTION [" 位置 =" POSITIONS] [" 值 =" VALUES]. `options` are the captions the panel
// offers at the star count (spaces are not written, so they are compared without them).
// Positions run 1 ... stars.
std::optional<OptionCondition> readOptionCondition(std::string_view text,
                                                   std::span<const std::string_view> options,
                                                   int stars, ValueRule values, ReadError& error);

} // namespace zorvane

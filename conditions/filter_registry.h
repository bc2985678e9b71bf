#pragma once
// Filters by (kind code, star count), and the arguments the star worker cuts out of a condition
// text for them.

#include "engine/star_set.h"
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace zorvane {

// The pieces of one condition text. Which fields a kind reads is fixed per kind:
//   101: variant, first (A, before "配"), second (B, after "配")
//   102: variant, first (A), second (B, the 出次 counts), weighted (计重)
//   103: variant, first (A)
//   201: first (the 复式 fields)
//   202: variant ("两码合", "两码差", "两码跨" or "定位"), first (the fields, spaces removed)
//   301, 401: countCode, positions, values
//   501 ... 901, 1001: variant (the option), positions, values
struct FilterArgs {
    int stars = 0;
    std::string variant;
    std::string first;
    std::string second;
    bool weighted = false;
    int countCode = 0;
    std::string positions; // position digits without separators, e.g. "13"
    std::string values;    // value digits without separators, ascending, e.g. "057"
};

// A filter returns the number list of every number of `args.stars` that satisfies the condition.
// It must be safe to call from several threads at once.
using Filter = std::function<StarSet(const FilterArgs&)>;

class FilterRegistry {
public:
    void add(int kindCode, int stars, Filter filter);
    // The filter for a kind code and star count, or nullptr when none is registered.
    const Filter* find(int kindCode, int stars) const;

private:
    std::map<std::pair<int, int>, Filter> filters_;
};

// Every filter of the product, built once and never changed afterwards.
const FilterRegistry& builtinFilters();

} // namespace zorvane

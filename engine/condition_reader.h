#pragma once
// What the engine needs of the condition kinds: a reader that turns a row into a filter bound to
// its parameters, or says why the row's text cannot be read. The kinds themselves live above the
// engine; the front ends hand their table in.

#include "engine/condition_record.h"
#include "engine/star_set.h"

#include <functional>
#include <string>

namespace zorvane {

struct ReadCondition {
    // The row's filter with its parameters read: every number of the star count that satisfies
    // the condition. Safe to call from any thread; it may throw (out of memory, for instance).
    std::function<StarSet()> filter;
    // Why the text cannot be read, in the user's words, when `filter` is empty.
    std::string error;

    bool readable() const { return static_cast<bool>(filter); }
    static ReadCondition refused(std::string why) { return {{}, std::move(why)}; }
};

class ConditionReader {
public:
    virtual ~ConditionReader() = default;
    // Reads one row for the star count (2 ... 5).
    virtual ReadCondition read(const ConditionRecord& record, int stars) const = 0;
};

} // namespace zorvane

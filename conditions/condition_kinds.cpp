/*
 * Reads condition rows through the kind table: readCondition checks the star count, finds the
 * row's kind by its code and hands the row to that kind's own reader. evaluateCondition turns a
 * refusal into an exception, and conditionKinds offers readCondition as one shared
 * ConditionReader.
 */
#include "conditions/condition_kinds.h"

#include "conditions/kind_table.h"
#include "engine/number_list.h"

#include <stdexcept>

namespace zorvane {

ReadCondition readCondition(const ConditionRecord& record, int stars) {
    if (!isValidStarCount(stars)) {
        return ReadCondition::refused("星数须为 2 到 5");
    }
    const KindDefinition* kind = kindOf(record.kindCode);
    if (kind == nullptr) {
        return ReadCondition::refused("未知的条件类型 " + std::to_string(record.kindCode));
    }
    return kind->read(*kind, record, stars);
}

StarSet evaluateCondition(const ConditionRecord& record, int stars) {
    ReadCondition read = readCondition(record, stars);
    if (!read.readable()) {
        throw std::invalid_argument(read.error);
    }
    return read.filter();
}

namespace {
class KindTableReader final : public ConditionReader {
public:
    ReadCondition read(const ConditionRecord& record, int stars) const override {
        return readCondition(record, stars);
    }
};
} // namespace

const ConditionReader& conditionKinds() {
    // A function-local static is built on the first call, and every caller gets the same reader.
    static const KindTableReader kinds;
    return kinds;
}

} // namespace zorvane

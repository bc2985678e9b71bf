/*
 * Supplies the shared reader for kinds written as option, positions and values: it parses the
 * row's text and binds the kind's option filter. It also gives the row heights shared by the
 * kinds.
 */
#include "conditions/kind_definition.h"

namespace zorvane {

ReadCondition readOptionKind(const KindDefinition& kind, const ConditionRecord& record, int stars) {
    ReadError error;
    std::optional<OptionCondition> read =
        readOptionCondition(record.text, kind.options(stars), stars,
                            kind.values != nullptr ? kind.values(stars) : ValueRule{}, error);
    if (!read) {
        return ReadCondition::refused(error.message);
    }
    // The read condition is moved into the closure, so the filter runs later on the option,
    // positions and values kept there.
    return boundFilter(stars, [stars, filter = kind.filter, c = std::move(*read)] {
        return filter(stars, c.option, c.positions, c.values);
    });
}

int positionRowClosed(int) {
    return 1;
}

int positionRowOpen(int) {
    return 37;
}

int positionRowOpenFromThreeStars(int stars) {
    return stars < 3 ? 1 : 37;
}

int positionRowOpenFromFourStars(int stars) {
    return stars < 4 ? 1 : 37;
}

} // namespace zorvane

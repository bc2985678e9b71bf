#pragma once
// How a condition text is cut into its filter's arguments, and the kinds' table as the engine
// reads it.

#include "conditions/filter_registry.h"
#include "engine/condition_reader.h"
#include "engine/condition_record.h"

#include <optional>
#include <string>

namespace zorvane {

// The arguments for a record, or nothing when its kind code is unknown or, for 101 to 103, its
// variant word is none of "开奖号", "两码合", "两码差", "两码跨".
std::optional<FilterArgs> cutCondition(const ConditionRecord& record, int stars);

// The count code of a 301 / 401 text (commas already removed).
int countCode(std::string_view text, int kindCode, int stars);

// True for the thirteen kind codes.
bool isKnownKindCode(int code);

// Reads a row with its kind's reader from the kind table: the filter bound to the parameters read
// from the row's text, or why the row cannot be read (an unknown kind code, an option the star
// count does not offer, a bad position or value, ...).
ReadCondition readCondition(const ConditionRecord& record, int stars);

// Reads a row leniently with the filters of a registry (test doubles for the window).
ReadCondition readCondition(const ConditionRecord& record, int stars,
                            const FilterRegistry& registry);

// The row's numbers. Throws std::invalid_argument with the reason when the row cannot be read.
StarSet evaluateCondition(const ConditionRecord& record, int stars);

// The kinds of a filter registry as the engine reads them.
class RegistryReader final : public ConditionReader {
public:
    explicit RegistryReader(const FilterRegistry& registry) : registry_(registry) {}
    ReadCondition read(const ConditionRecord& record, int stars) const override {
        return readCondition(record, stars, registry_);
    }

private:
    const FilterRegistry& registry_;
};

// The product's kinds as the engine reads them; front ends hand this to every run.
const ConditionReader& conditionKinds();

} // namespace zorvane

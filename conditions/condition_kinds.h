#pragma once
// The product's condition kinds as the front ends use them: a row read by its kind's reader, a
// row evaluated, and the reader every run is handed.

#include "engine/condition_reader.h"
#include "engine/condition_record.h"
#include "engine/star_set.h"

#include <vector>

namespace zorvane {

// True for every kind code a kind of the list writes.
bool isKnownKindCode(int code);

// Every kind code a kind of the list writes, in the list's order.
std::vector<int> knownKindCodes();

// Reads a row with its kind's reader from the kind table: the filter bound to the parameters read
// from the row's text, or why the row cannot be read (an unknown kind code, an option the star
// count does not offer, a bad position or value, ...).
ReadCondition readCondition(const ConditionRecord& record, int stars);

// The row's numbers. Throws std::invalid_argument with the reason when the row cannot be read.
StarSet evaluateCondition(const ConditionRecord& record, int stars);

// The product's kinds as the engine reads them; front ends hand this to every run.
const ConditionReader& conditionKinds();

} // namespace zorvane

#pragma once
// The kinds 和值 (701), 合尾 (801), 跨度 (901) and 异形态 (1001): an option, the selected positions
// and the selected values. 和值 writes its values as sums joined by ";", the others as digits
// joined by ","; 和值, 合尾 and 跨度 need a value, 异形态 does not, and no shape exists at two
// stars.

#include "conditions/kind_definition.h"

namespace zorvane {

const KindDefinition& sumKind();
const KindDefinition& sumTailKind();
const KindDefinition& spanKind();
const KindDefinition& shapeKind();

} // namespace zorvane

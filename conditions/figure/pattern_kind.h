#pragma once
// 形态 (1101): a number's repeat pattern, as players name it at each star count (组120 ... 豹子 at
// five stars, 组24 ... 豹子 at four, 组六 组三 豹子 at three, 对子 非对子 at two). One option,
// 形态; its values are the patterns: 形态 值 =组60,组30.

#include "conditions/kind_definition.h"

namespace zorvane {

namespace kind {
constexpr int kPattern = 1101; // 形态
} // namespace kind

const KindDefinition& patternKind();

} // namespace zorvane

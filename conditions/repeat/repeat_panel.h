#pragma once
// The kinds "重 号" (kind 301) and "连 号" (kind 401).
//
// Both panels show one value row "值" with the digits 0 ... 9, the position labels of the star
// count and the options of the star count:
//   2 stars: "0 重", "2 重"
//   3 stars: "0 重", "2 重", "3 重", "含重"
//   4 stars: "0 重", "2 重", "3 重", "4 重", "2+2重", "含重"
//   5 stars: "0 重", "2 重", "3 重", "4 重", "5 重", "2+2重", "2+3重"
// and for "连 号" the same with "连" in place of "重".
//
// A condition text is the chosen option without spaces, then " 位置 =" and the selected
// positions joined by "," (written even when every position is selected), then " 值 =" and the
// selected values joined by ",": for example "2重 位置 =1,3 值 =5,7".

#include "conditions/kind_definition.h"

namespace zorvane {

const KindDefinition& repeatKind();
const KindDefinition& consecutiveKind();

} // namespace zorvane

#pragma once
// 012路 (1201): a digit's route is its value mod 3 (0 3 6 9 / 1 4 7 / 2 5 8).
//   路数比: how many route-0, route-1 and route-2 digits the number has: 路数比 值 =2:2:1,1:2:2
//   定位路: every selected position (none selected: every position) holds a digit of a selected
//           route: 定位路 位置 =1,3 值 =0,2

#include "conditions/kind_definition.h"

namespace zorvane {

namespace kind {
constexpr int kRoute = 1201; // 012路
} // namespace kind

const KindDefinition& routeKind();

} // namespace zorvane

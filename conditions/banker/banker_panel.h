#pragma once
// The kind labels "胆 码" (kinds 101, 102, 103) and "定位胆" (kinds 201, 202). Both offer the four
// 出号算法 as options at every star count.
//
// 胆 码: rows "主胆", "配胆", "出次" (the last offering "0" ... star count) and the 计重 box; a
// selection in 配胆 disables 出次 and the other way round. It writes
// "<出号算法> <主胆>配<配胆>" (101), "<出号算法> <主胆> = <出次>[ 计重]" (102) or
// "<出号算法> 胆码 = <主胆>" (103), and warns "请先选择胆码！" or "请选择出号算法".
//
// 定位胆: position rows "一位" ... up to the star count and the hit-count frame, which follows the
// rows holding a selection. With hit counts chosen it writes "<variant prefix><fields> = <counts>"
// (202, rows may be empty); without, "复式 <fields>" (201) when every row has a digit, which also
// unselects the four options; otherwise it warns "请选择中出位置数！".
//
// Rows are read back as the builders write them; anything else is refused with the reason.

#include "conditions/kind_definition.h"

namespace zorvane {

const KindDefinition& bankerKind();
const KindDefinition& positionalKind();

} // namespace zorvane

#pragma once
// The kinds 大小 (kind 501) and 单双 (kind 601).
//
// The panel shows the options of the star count, the position labels 1 ... star count and the
// value row "值" with the digits 0 ... 9, all unselected, without 计重 or the hit-count frame.
// The builder writes the selected option (spaces removed), then " 位置 =" and the selected
// positions unless none or all are selected, then " 值 =" and the selected values when any is;
// with no option selected it writes nothing and warns "请选择组号条件！". The panel is left
// unchanged. Rows are read back with the option words the panel offers at the star count.

#include "conditions/kind_definition.h"

namespace zorvane {

const KindDefinition& bigSmallKind();
const KindDefinition& oddEvenKind();

} // namespace zorvane

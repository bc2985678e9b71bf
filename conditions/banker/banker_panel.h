#pragma once
// Panel contents and condition-text builders of the kind labels "胆 码" (kinds 101, 102, 103) and
// "定位胆" (kinds 201, 202).

#include "engine/condition_reader.h"
#include "panel/panel_model.h"

namespace zorvane {

// Rows "主胆", "配胆", "出次" (the last offering "0" ... star count), the 计重 box, the four
// 出号算法 options with "开奖号" selected (the others keep their state), value row counts reset.
void showBankerPanel(PanelModel& panel);

// Click rules of the banker panel: a selection in 配胆 disables 出次 and the other way round.
void bankerValueClicked(PanelModel& panel, int index);
void bankerRowChanged(PanelModel& panel, int row);

// "<出号算法> <主胆>配<配胆>" (101), "<出号算法> <主胆> = <出次>[ 计重]" (102) or
// "<出号算法> 胆码 = <主胆>" (103); warns "请先选择胆码！" or "请选择出号算法".
BuildResult buildBankerCondition(PanelModel& panel);

// Position rows "一位" ... up to the star count, the hit-count frame below the last row with
// width 0, the four options keeping their state.
void showPositionalPanel(PanelModel& panel);

// The hit-count frame follows the rows holding a selection.
void positionalRowChanged(PanelModel& panel, int row);
void positionalValueClicked(PanelModel& panel, int index);

// With hit counts chosen: "<variant prefix><fields> = <counts>" (202, rows may be empty).
// Without: "复式 <fields>" (201) when every row has a digit, which also unselects the four
// options; otherwise the warning "请选择中出位置数！".
BuildResult buildPositionalCondition(PanelModel& panel);

// Read back what the builders write (kinds 101 ... 103, and 201 / 202); anything else is refused
// with the reason.
ReadCondition readBankerCondition(const ConditionRecord& record, int stars);
ReadCondition readPositionalCondition(const ConditionRecord& record, int stars);

} // namespace zorvane

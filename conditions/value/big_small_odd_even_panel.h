#pragma once
// The selector panel content and the condition-text builders of 大小 (kind 501) and 单双
// (kind 601).

#include "engine/condition_reader.h"
#include "panel/panel_model.h"

namespace zorvane {

// Shows the option labels of the star count, the position labels 1 ... star count and the value
// row "值" with the digits 0 ... 9, all unselected; hides 计重 and the hit-count frame.
void showBigSmallPanel(PanelModel& panel);
void showOddEvenPanel(PanelModel& panel);

// The selected option (spaces removed), then " 位置 =" and the selected positions unless none or
// all are selected, then " 值 =" and the selected values when any is; kind code 501 or 601. With
// no option selected: no text and the warning "请选择组号条件！". The panel is left unchanged.
BuildResult buildBigSmallCondition(PanelModel& panel);
BuildResult buildOddEvenCondition(PanelModel& panel);

// Read back what the builders write, with the option words the panel offers at the star count;
// anything else is refused with the reason.
ReadCondition readBigSmallCondition(const ConditionRecord& record, int stars);
ReadCondition readOddEvenCondition(const ConditionRecord& record, int stars);

} // namespace zorvane

#pragma once
#include "engine/condition_reader.h"
#include "panel/panel_model.h"

namespace zorvane {

void showSumPanel(PanelModel& panel);
BuildResult buildSumCondition(PanelModel& panel);
void showSumTailPanel(PanelModel& panel);
BuildResult buildSumTailCondition(PanelModel& panel);
void showSpanPanel(PanelModel& panel);
BuildResult buildSpanCondition(PanelModel& panel);
void showShapePanel(PanelModel& panel);
BuildResult buildShapeCondition(PanelModel& panel);

// Read back what the builders write: the option words the panel offers at the star count,
// positions 1 ... star count, values the panel shows; anything else is refused with the reason.
ReadCondition readSumCondition(const ConditionRecord& record, int stars);
ReadCondition readSumTailCondition(const ConditionRecord& record, int stars);
ReadCondition readSpanCondition(const ConditionRecord& record, int stars);
ReadCondition readShapeCondition(const ConditionRecord& record, int stars);

} // namespace zorvane

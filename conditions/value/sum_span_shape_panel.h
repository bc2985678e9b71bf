#pragma once
#include "panel/kind_panel.h"

namespace zorvane {

void showSumPanel(PanelModel& panel);
BuildResult buildSumCondition(PanelModel& panel);
void showSumTailPanel(PanelModel& panel);
BuildResult buildSumTailCondition(PanelModel& panel);
void showSpanPanel(PanelModel& panel);
BuildResult buildSpanCondition(PanelModel& panel);
void showShapePanel(PanelModel& panel);
BuildResult buildShapeCondition(PanelModel& panel);

} // namespace zorvane

#pragma once
#include "panel/kind_panel.h"

namespace zorvane {

void showRepeatPanel(PanelModel& panel);
BuildResult buildRepeatCondition(PanelModel& panel);
void showConsecutivePanel(PanelModel& panel);
BuildResult buildConsecutiveCondition(PanelModel& panel);

} // namespace zorvane

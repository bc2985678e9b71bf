#pragma once
#include "panel/kind_panel.h"

namespace zorvane {

void showBankerPanel(PanelModel& panel);
BuildResult buildBankerCondition(PanelModel& panel);
void showPositionalPanel(PanelModel& panel);
BuildResult buildPositionalCondition(PanelModel& panel);

} // namespace zorvane

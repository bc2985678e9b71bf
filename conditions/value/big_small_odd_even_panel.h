#pragma once
#include "panel/kind_panel.h"

namespace zorvane {

void showBigSmallPanel(PanelModel& panel);
BuildResult buildBigSmallCondition(PanelModel& panel);
void showOddEvenPanel(PanelModel& panel);
BuildResult buildOddEvenCondition(PanelModel& panel);

} // namespace zorvane

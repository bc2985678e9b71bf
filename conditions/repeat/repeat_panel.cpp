#include "conditions/repeat/repeat_panel.h"

namespace zorvane {

void showRepeatPanel(PanelModel& /*panel*/) {}
BuildResult buildRepeatCondition(PanelModel& /*panel*/) { return {}; }
void showConsecutivePanel(PanelModel& /*panel*/) {}
BuildResult buildConsecutiveCondition(PanelModel& /*panel*/) { return {}; }

} // namespace zorvane

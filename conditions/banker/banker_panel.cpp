#include "conditions/banker/banker_panel.h"

namespace zorvane {

void showBankerPanel(PanelModel& /*panel*/) {}
BuildResult buildBankerCondition(PanelModel& /*panel*/) { return {}; }
void showPositionalPanel(PanelModel& /*panel*/) {}
BuildResult buildPositionalCondition(PanelModel& /*panel*/) { return {}; }

} // namespace zorvane

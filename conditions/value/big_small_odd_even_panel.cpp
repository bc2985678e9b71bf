#include "conditions/value/big_small_odd_even_panel.h"

namespace zorvane {

void showBigSmallPanel(PanelModel& /*panel*/) {}
BuildResult buildBigSmallCondition(PanelModel& /*panel*/) { return {}; }
void showOddEvenPanel(PanelModel& /*panel*/) {}
BuildResult buildOddEvenCondition(PanelModel& /*panel*/) { return {}; }

} // namespace zorvane

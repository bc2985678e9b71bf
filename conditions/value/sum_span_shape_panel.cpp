#include "conditions/value/sum_span_shape_panel.h"

namespace zorvane {

void showSumPanel(PanelModel& /*panel*/) {}
BuildResult buildSumCondition(PanelModel& /*panel*/) { return {}; }
void showSumTailPanel(PanelModel& /*panel*/) {}
BuildResult buildSumTailCondition(PanelModel& /*panel*/) { return {}; }
void showSpanPanel(PanelModel& /*panel*/) {}
BuildResult buildSpanCondition(PanelModel& /*panel*/) { return {}; }
void showShapePanel(PanelModel& /*panel*/) {}
BuildResult buildShapeCondition(PanelModel& /*panel*/) { return {}; }

} // namespace zorvane

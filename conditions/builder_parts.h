#pragma once
// Pieces that several condition-text builders write the same way.

#include "panel/panel_model.h"

#include <string>

namespace zorvane {

// The caption of the first selected shown option label, spaces removed; empty when none is.
std::string selectedOptionText(const PanelModel& panel);

// Whether a position part is written when every position is selected.
enum class AllPositions { Dropped, Written };

// " 位置 =" and the selected positions (1 ... star count) joined by ","; empty when none is
// selected, and when every position is unless `all` says it is written.
std::string positionPart(const PanelModel& panel, AllPositions all = AllPositions::Dropped);

// " 值 =" and the captions of the selected value labels of value row `row` (1 ... 5), in order,
// joined by ","; empty when none is selected.
std::string valuePart(const PanelModel& panel, int row = 1);

} // namespace zorvane

#pragma once
// Cells of the 走势 tables made condition rows: what the player selected in a statistics table,
// stated as rows a selector panel could have made.

#include "engine/condition_record.h"
#include "panel/panel_model.h"
#include "stats/draw_figures.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvane::editing {

// Cells of a statistics table turned into conditions in one undo step, built through the kinds'
// own panels so that each text is one a panel could have made: 定位 digits give a 定位胆 row,
// 和值 a 和值 row (总和 at four and five stars), 和尾 合尾, 跨度 跨度, 大小比 大小, 奇偶比 单双,
// 质合比 质合, 012路比 012路 and 形态 形态. A selection no single row can state is made of
// excluded rows, one per value left out (kept) or taken (dropped).
struct FigureDigit {
    int position; // 1 ... stars
    int digit;
};
// Cells counted at another star count than the list's are refused, naming both; a value or a
// digit chosen twice counts once.
struct AddFigureRow {
    std::optional<stats::Category> category; // none: 定位 digits
    std::vector<std::string> values;         // the category's values as its table names them
    std::vector<FigureDigit> digits;         // 定位
    bool retain = true;
    int stars = 0; // the star count the cells were counted at; 0: the list's
};

// The rows `row` makes on the star count and kinds of `panel`, or why it makes none.
struct FigureRows {
    std::vector<ConditionRecord> rows;
    std::string warning;
};
FigureRows figureRows(const PanelModel& panel, const AddFigureRow& row);

} // namespace zorvane::editing

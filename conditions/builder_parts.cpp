/*
 * Writes the option, position and value pieces of condition texts from the panel's selector
 * labels; each returns empty text when nothing is selected.
 */
#include "conditions/builder_parts.h"

#include "conditions/text_cutting.h"

namespace zorvane {

std::string selectedOptionText(const PanelModel& panel) {
    for (const SelectorLabel& option : panel.optionLabels) {
        if (option.shown && option.selected) {
            return removeAll(option.caption, " ");
        }
    }
    return {};
}

std::string positionPart(const PanelModel& panel, AllPositions all) {
    std::string collected;
    for (int k = 1; k <= panel.stars && k <= kPositionLabels; ++k) {
        if (panel.positionLabels[k - 1].selected) {
            collected += std::to_string(k) + ",";
        }
    }
    // Each selected position adds one digit and a comma, so all positions selected gives twice the
    // star count: for 3 stars "1,2,3," is 6 characters.
    const bool every = static_cast<int>(collected.size()) == 2 * panel.stars;
    if (collected.empty() || (every && all == AllPositions::Dropped)) {
        return {};
    }
    collected.pop_back();
    return " 位置 =" + collected;
}

std::string valuePart(const PanelModel& panel, int row) {
    // Row r reads labels 10(r - 1) ... 10r - 1; rows outside 1 ... kValueRows give empty text.
    if (row < 1 || row > kValueRows) {
        return {};
    }
    std::string collected;
    for (int i = 0; i < 10; ++i) {
        const SelectorLabel& label = panel.valueLabels[(row - 1) * 10 + i];
        if (label.selected) {
            collected += label.caption + ",";
        }
    }
    if (collected.empty()) {
        return {};
    }
    collected.pop_back();
    return " 值 =" + collected;
}

} // namespace zorvane

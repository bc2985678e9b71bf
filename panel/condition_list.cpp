/*
 * Keeps the condition rows and the 并集出号 check state. Every call that changes the row count runs
 * applySizeRule, so the check drops whenever fewer than two rows remain.
 */
#include "panel/condition_list.h"

#include <algorithm>

namespace zorvane {

namespace {
constexpr int kRowHeight = 19;
constexpr int kMaxHeight = 263;
} // namespace

BuildResult ConditionList::add(bool retain, PanelModel& panel) {
    BuildResult result;
    // With no chosen panel the result stays default: empty text and empty warning, so nothing is
    // added.
    if (const KindPanel* kind = panel.chosenPanel(); kind != nullptr) {
        result = kind->build(panel);
    }
    if (result.added()) {
        rows_.push_back(ConditionRecord{result.text, result.kindCode, retain});
    }
    applySizeRule();
    return result;
}

void ConditionList::append(ConditionRecord record) {
    rows_.push_back(std::move(record));
    applySizeRule();
}

void ConditionList::remove(int row) {
    if (row >= 0 && row < size()) {
        rows_.erase(rows_.begin() + row);
    }
    applySizeRule();
}

void ConditionList::clear() {
    rows_.clear();
    applySizeRule();
}

// The row count does not change here, so the size rule need not run.
void ConditionList::setRetain(int row, bool retain) {
    if (row >= 0 && row < size()) {
        rows_[static_cast<std::size_t>(row)].retain = retain;
    }
}

int ConditionList::height() const {
    // Ten rows give 190 pixels; fourteen would give 266 and are capped at 263.
    return std::min(kRowHeight * size(), kMaxHeight);
}

void ConditionList::setUnionChecked(bool checked) {
    if (unionEnabled()) {
        unionChecked_ = checked;
    }
}

void ConditionList::applySizeRule() {
    if (!unionEnabled()) {
        unionChecked_ = false;
    }
}

} // namespace zorvane

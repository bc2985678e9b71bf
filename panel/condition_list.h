#pragma once
// The condition list as the editor sees it: rows added through the chosen kind's builder,
// deleted, cleared, and the size rule for the list and the 并集出号 check box.

#include "engine/condition_record.h"
#include "panel/kind_panel.h"
#include "panel/panel_model.h"

#include <vector>

namespace zorvane {

class ConditionList {
public:
    // Runs the builder of the chosen kind; appends a row when it returns a text. The result
    // carries the builder's warning when nothing was added.
    BuildResult add(bool retain, PanelModel& panel);
    void append(ConditionRecord record);
    void remove(int row); // out-of-range rows are ignored
    void clear();
    void setRetain(int row, bool retain);

    const std::vector<ConditionRecord>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }

    // 19 pixels a row, at most 263.
    int height() const;
    bool unionEnabled() const { return rows_.size() >= 2; }
    bool unionChecked() const { return unionChecked_; }
    // Ignored while the box is disabled.
    void setUnionChecked(bool checked);

private:
    void applySizeRule();
    std::vector<ConditionRecord> rows_;
    bool unionChecked_ = false;
};

} // namespace zorvane

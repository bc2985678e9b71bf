#include "conditions/repeat/repeat_panel.h"

#include "engine/condition_record.h"
#include "panel/builder_parts.h"

#include <string>
#include <vector>

namespace zorvane {

namespace {

// The option captions of the star count, "重" or "连" being the kind's word.
std::vector<std::string> optionCaptions(int stars, const std::string& word) {
    std::vector<std::string> captions = {"0 " + word, "2 " + word};
    if (stars >= 3) {
        captions.push_back("3 " + word);
    }
    if (stars == 3) {
        captions.push_back("含" + word);
    }
    if (stars >= 4) {
        captions.push_back("4 " + word);
    }
    if (stars == 5) {
        captions.push_back("5 " + word);
    }
    if (stars >= 4) {
        captions.push_back("2+2" + word);
    }
    if (stars == 4) {
        captions.push_back("含" + word);
    }
    if (stars == 5) {
        captions.push_back("2+3" + word);
    }
    return captions;
}

void showPanel(PanelModel& panel, const std::string& word) {
    panel.weightBoxShown = false;
    panel.hitFrame.shown = false;
    panel.valueAreaShown = true;
    panel.optionAreaShown = true;
    panel.resetPositions();
    panel.showValueRow(1, "值");
    for (int row = 2; row <= kRowLabels; ++row) {
        panel.hideValueRow(row);
    }
    for (int i = 0; i < 10; ++i) {
        panel.valueLabels[i].caption = std::string(1, static_cast<char>('0' + i));
    }
    panel.unselectAllValues();
    panel.setOptions(optionCaptions(panel.stars, word));
}

// Unlike the shared position part, this one is written even when every position is selected.
std::string everyPositionPart(const PanelModel& panel) {
    std::string collected;
    for (int k = 1; k <= panel.stars && k <= kPositionLabels; ++k) {
        if (panel.positionLabels[k - 1].selected) {
            collected += std::to_string(k) + ",";
        }
    }
    if (collected.empty()) {
        return {};
    }
    collected.pop_back();
    return " 位置 =" + collected;
}

BuildResult build(const PanelModel& panel, int kindCode) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning("请选择组号条件！");
    }
    return {option + everyPositionPart(panel) + valuePart(panel, 1), kindCode, {}};
}

} // namespace

void showRepeatPanel(PanelModel& panel) {
    showPanel(panel, "重");
}

BuildResult buildRepeatCondition(PanelModel& panel) {
    return build(panel, kind::kRepeat);
}

void showConsecutivePanel(PanelModel& panel) {
    showPanel(panel, "连");
}

BuildResult buildConsecutiveCondition(PanelModel& panel) {
    return build(panel, kind::kConsecutive);
}

} // namespace zorvane

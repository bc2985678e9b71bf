#include "conditions/repeat/repeat_panel.h"
#include "conditions/kind_codes.h"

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
    panel.showSingleValueRow();
    panel.setOptions(optionCaptions(panel.stars, word));
}

BuildResult build(const PanelModel& panel, int kindCode) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning("请选择组号条件！");
    }
    return {
        option + positionPart(panel, AllPositions::Written) + valuePart(panel, 1), kindCode, {}};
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

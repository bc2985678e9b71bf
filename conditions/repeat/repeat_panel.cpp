#include "conditions/repeat/repeat_panel.h"
#include "conditions/kind_codes.h"

#include "conditions/builder_parts.h"
#include "conditions/kind_reading.h"
#include "conditions/repeat/repeat_filters.h"
#include "engine/condition_record.h"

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

// The count code of an option the panel offers (see RepeatArgs::countCode).
int countCodeOf(std::string_view option, int stars) {
    if (option.starts_with("含")) {
        return stars == 2 ? 4 : stars + 1;
    }
    if (option.starts_with("2+2")) {
        return -1;
    }
    if (option.starts_with("2+3")) {
        return -2;
    }
    return option.front() - '0';
}

ReadCondition read(const ConditionRecord& record, int stars, const std::string& word,
                   StarSet (*filter)(const RepeatArgs&)) {
    ReadError error;
    const std::vector<std::string> options = optionCaptions(stars, word);
    std::optional<OptionCondition> read =
        readOptionCondition(record.text, std::span<const std::string>(options), stars, {}, error);
    if (!read) {
        return ReadCondition::refused(error.message);
    }
    RepeatArgs args;
    args.stars = stars;
    args.countCode = countCodeOf(read->option, stars);
    args.positions = std::move(read->positions);
    args.values = std::move(read->values);
    return boundFilter(stars, [filter, args = std::move(args)] { return filter(args); });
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

namespace zorvane {

ReadCondition readRepeatCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, "重", repeatFilter);
}

ReadCondition readConsecutiveCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, "连", consecutiveFilter);
}

} // namespace zorvane

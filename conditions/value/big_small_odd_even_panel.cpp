#include "conditions/value/big_small_odd_even_panel.h"
#include "conditions/kind_codes.h"

#include "conditions/builder_parts.h"
#include "conditions/kind_reading.h"
#include "conditions/value/big_small_odd_even_filters.h"
#include "engine/condition_record.h"

#include <array>
#include <span>
#include <string_view>

namespace zorvane {

namespace {

using Captions = std::span<const std::string_view>;

// Option captions in panel order, per star count.
constexpr std::array<std::string_view, 10> kBigSmallTwo = {
    "大数", "小数", "大 小", "小 大", "含大", "含小", "最大值", "最小值", "胆最大", "胆最小"};
constexpr std::array<std::string_view, 11> kBigSmallThree = {"大数",   "小数",   "大 = 2", "小 = 2",
                                                             "含大",   "含小",   "最大值", "最小值",
                                                             "胆最大", "胆最小", "胆居中"};
constexpr std::array<std::string_view, 16> kBigSmallFour = {
    "大数",   "小数",   "大中小", "大小中", "大 = 3", "小 = 3", "小中大", "小大中",
    "大 = 2", "胆居中", "中大小", "中小大", "最大值", "最小值", "胆最大", "胆最小"};
constexpr std::array<std::string_view, 22> kBigSmallFive = {
    "大数",   "小数",   "最大值", "最小值", "1大4小", "2大3小", "3大2小", "4大1小",
    "1大3小", "2大2小", "3大1小", "胆居中", "大中小", "大小中", "小中大", "胆最大",
    "小大中", "中大小", "中小大", "胆最小", "1大2小", "2大1小"};

constexpr std::array<std::string_view, 6> kOddEvenTwo = {"单数",  "双数", "单 双",
                                                         "双 单", "含单", "含双"};
constexpr std::array<std::string_view, 6> kOddEvenThree = {"单数",   "双数", "单 = 2",
                                                           "双 = 2", "含单", "含双"};
constexpr std::array<std::string_view, 7> kOddEvenFour = {"单数",   "双数",   "单 = 3", "双 = 3",
                                                          "2单2双", "2单1双", "1单2双"};
constexpr std::array<std::string_view, 11> kOddEvenFive = {"单数",   "双数",   "1单2双", "2单1双",
                                                           "1单4双", "2单3双", "3单2双", "4单1双",
                                                           "1单3双", "2单2双", "3单1双"};

Captions bigSmallOptions(int stars) {
    switch (stars) {
    case 2:
        return kBigSmallTwo;
    case 3:
        return kBigSmallThree;
    case 4:
        return kBigSmallFour;
    case 5:
        return kBigSmallFive;
    default:
        return {};
    }
}

Captions oddEvenOptions(int stars) {
    switch (stars) {
    case 2:
        return kOddEvenTwo;
    case 3:
        return kOddEvenThree;
    case 4:
        return kOddEvenFour;
    case 5:
        return kOddEvenFive;
    default:
        return {};
    }
}

void showPanel(PanelModel& panel, Captions options) {
    panel.showSingleValueRow();
    panel.setOptions(options);
}

BuildResult build(const PanelModel& panel, int kindCode) {
    std::string text = selectedOptionText(panel);
    if (text.empty()) {
        return buildWarning("请选择组号条件！");
    }
    text += positionPart(panel);
    text += valuePart(panel, 1);
    return {std::move(text), kindCode, {}};
}

template <class Filter>
ReadCondition read(const ConditionRecord& record, int stars, Captions options, Filter filter) {
    ReadError error;
    std::optional<OptionCondition> read =
        readOptionCondition(record.text, options, stars, {}, error);
    if (!read) {
        return ReadCondition::refused(error.message);
    }
    return boundFilter(stars, [stars, filter, c = std::move(*read)] {
        return filter(stars, c.option, c.positions, c.values);
    });
}

} // namespace

void showBigSmallPanel(PanelModel& panel) {
    showPanel(panel, bigSmallOptions(panel.stars));
}

void showOddEvenPanel(PanelModel& panel) {
    showPanel(panel, oddEvenOptions(panel.stars));
}

BuildResult buildBigSmallCondition(PanelModel& panel) {
    return build(panel, kind::kBigSmall);
}

BuildResult buildOddEvenCondition(PanelModel& panel) {
    return build(panel, kind::kOddEven);
}

ReadCondition readBigSmallCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, bigSmallOptions(stars), filterBigSmall);
}

ReadCondition readOddEvenCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, oddEvenOptions(stars), filterOddEven);
}

} // namespace zorvane

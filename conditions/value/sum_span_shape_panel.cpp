#include "conditions/value/sum_span_shape_panel.h"
#include "conditions/kind_codes.h"

#include "conditions/builder_parts.h"
#include "conditions/kind_reading.h"
#include "conditions/value/sum_span_shape_filters.h"
#include "engine/condition_record.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zorvane {

namespace {

constexpr std::string_view kNoOption = "请选择组号条件！";
constexpr std::string_view kNoValue = "值条件不可为空";

// What the four panels share: no weight box or hit-count frame, both areas shown, positions
// reset, and every value label captioned with its value (label i shows i - 1), unselected and
// usable. The banker panel may have left some value labels disabled; here every one can be
// chosen.
void prepareValuePanel(PanelModel& panel) {
    panel.weightBoxShown = false;
    panel.hitFrame.shown = false;
    panel.valueAreaShown = true;
    panel.optionAreaShown = true;
    panel.resetPositions();
    for (int i = 0; i < kValueLabels; ++i) {
        SelectorLabel& label = panel.valueLabels[i];
        label.caption = std::to_string(i);
        label.selected = false;
        label.enabled = true;
    }
}

// Value rows 1 ... `rows` shown with the row label "值", the first `values` value labels shown,
// every other row and label hidden.
void showValues(PanelModel& panel, int rows, int values) {
    for (int row = 1; row <= kRowLabels; ++row) {
        if (row <= rows) {
            const int shownInRow = values - (row - 1) * 10;
            panel.showValueRow(row, "值", shownInRow < 10 ? shownInRow : 10);
        } else {
            panel.hideValueRow(row);
        }
    }
}

using Captions = std::span<const std::string_view>;

// Option captions in panel order, per star count; an empty caption leaves its label hidden,
// making a gap.
constexpr std::array<std::string_view, 3> kSumTwo = {"和值", "最大和", "最小和"};
constexpr std::array<std::string_view, 7> kSumThree = {"二码和", "二码最大", "二码最小", "",
                                                       "三码和", "三码最大", "三码最小"};
constexpr std::array<std::string_view, 3> kSumMore = {"二码和", "最大和", "最小和"};
constexpr std::array<std::string_view, 3> kSumTailTwo = {"合值", "最大合", "最小合"};
constexpr std::array<std::string_view, 7> kSumTailThree = {"二码尾", "二码最大", "二码最小", "",
                                                           "三码尾", "三码最大", "三码最小"};
constexpr std::array<std::string_view, 3> kSumTailMore = {"二码合", "最大合", "最小合"};
constexpr std::array<std::string_view, 3> kSpanTwo = {"二码跨", "最大跨", "最小跨"};
constexpr std::array<std::string_view, 4> kSpanThree = {"二码跨", "二码最大", "二码最小", "大小跨"};
constexpr std::array<std::string_view, 3> kSpanMore = {"二码跨", "最大跨", "最小跨"};
constexpr std::array<std::string_view, 8> kShapeThree = {"小中大", "大中小", "小大中", "大小中",
                                                         "中大小", "中小大", "凸形",   "凹形"};
constexpr std::array<std::string_view, 8> kShapeFour = {"N 型",  "反N型", "上山型",  "下山型",
                                                        "凸型3", "凹型3", "上山型3", "下山型3"};
constexpr std::array<std::string_view, 10> kShapeFive = {
    "W 型", "M 型", "上山型", "下山型", "N 型4", "反N型4", "凸型3", "凹型3", "上山型3", "下山型3"};

Captions byStars(int stars, Captions two, Captions three, Captions more) {
    return stars == 2 ? two : stars == 3 ? three : more;
}
Captions sumOptions(int stars) {
    return byStars(stars, kSumTwo, kSumThree, kSumMore);
}
Captions sumTailOptions(int stars) {
    return byStars(stars, kSumTailTwo, kSumTailThree, kSumTailMore);
}
Captions spanOptions(int stars) {
    return byStars(stars, kSpanTwo, kSpanThree, kSpanMore);
}
// No shape exists at two stars.
Captions shapeOptions(int stars) {
    return stars == 2   ? Captions{}
           : stars == 3 ? Captions{kShapeThree}
           : stars == 4 ? Captions{kShapeFour}
                        : Captions{kShapeFive};
}

// The largest sum the panel offers: every three-digit sum at three stars, 18 elsewhere.
int largestSum(int stars) {
    return stars == 3 ? 27 : 18;
}

using Filter = StarSet (*)(int, std::string_view, std::string_view, std::string_view);

ReadCondition read(const ConditionRecord& record, int stars, Captions options, ValueRule values,
                   Filter filter) {
    ReadError error;
    std::optional<OptionCondition> read =
        readOptionCondition(record.text, options, stars, values, error);
    if (!read) {
        return ReadCondition::refused(error.message);
    }
    if (filter == shapeFilter && stars <= 3) {
        read->positions.clear(); // three-digit shapes take the whole number
    }
    return boundFilter(stars, [stars, filter, c = std::move(*read)] {
        return filter(stars, c.option, c.positions, c.values);
    });
}

void showOptions(PanelModel& panel, Captions captions) {
    panel.setOptions(captions);
    for (SelectorLabel& option : panel.optionLabels) {
        if (option.shown && option.caption.empty()) {
            option.shown = false;
        }
    }
}

// Option, positions and the value labels of row 1, the values joined by ",": 合尾, 跨度.
BuildResult buildDigitValueCondition(PanelModel& panel, int kindCode) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning(std::string(kNoOption));
    }
    const std::string values = valuePart(panel, 1);
    if (values.empty()) {
        return buildWarning(std::string(kNoValue));
    }
    return {option + positionPart(panel) + values, kindCode, {}};
}

} // namespace

void showSumPanel(PanelModel& panel) {
    prepareValuePanel(panel);
    // Three stars reach every three-digit sum (0 ... 27); elsewhere the sums run 0 ... 18.
    if (panel.stars == 3) {
        showValues(panel, 3, 28);
    } else {
        showValues(panel, 2, 19);
    }
    showOptions(panel, sumOptions(panel.stars));
}

BuildResult buildSumCondition(PanelModel& panel) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning(std::string(kNoOption));
    }
    // Sums may have two digits, so they are joined by ";".
    std::string values;
    constexpr int kSumLabels = 45;
    // The captions hold the sums (label i shows i - 1).
    for (int i = 0; i < kSumLabels; ++i) {
        const SelectorLabel& label = panel.valueLabels[i];
        if (label.selected) {
            values += label.caption + ";";
        }
    }
    if (values.empty()) {
        return buildWarning(std::string(kNoValue));
    }
    values.pop_back();
    return {option + positionPart(panel) + " 值 =" + values, kind::kSum, {}};
}

void showSumTailPanel(PanelModel& panel) {
    prepareValuePanel(panel);
    showValues(panel, 1, 10);
    showOptions(panel, sumTailOptions(panel.stars));
}

BuildResult buildSumTailCondition(PanelModel& panel) {
    return buildDigitValueCondition(panel, kind::kSumTail);
}

void showSpanPanel(PanelModel& panel) {
    prepareValuePanel(panel);
    showValues(panel, 1, 10);
    showOptions(panel, spanOptions(panel.stars));
}

BuildResult buildSpanCondition(PanelModel& panel) {
    return buildDigitValueCondition(panel, kind::kSpan);
}

void showShapePanel(PanelModel& panel) {
    prepareValuePanel(panel);
    if (panel.stars == 2) {
        // No shape exists at two stars: nothing can be chosen.
        showValues(panel, 0, 0);
        showOptions(panel, {});
        panel.optionCaptionShown = false;
        return;
    }
    showOptions(panel, shapeOptions(panel.stars));
    showValues(panel, 1, 10);
    panel.optionCaptionShown = true;
}

BuildResult buildShapeCondition(PanelModel& panel) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning(std::string(kNoOption));
    }
    // Positions and values are optional.
    return {option + positionPart(panel) + valuePart(panel, 1), kind::kShape, {}};
}

} // namespace zorvane

namespace zorvane {

ReadCondition readSumCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, sumOptions(stars), {';', largestSum(stars)}, sumFilter);
}

ReadCondition readSumTailCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, sumTailOptions(stars), {}, sumTailFilter);
}

ReadCondition readSpanCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, spanOptions(stars), {}, spanFilter);
}

ReadCondition readShapeCondition(const ConditionRecord& record, int stars) {
    return read(record, stars, shapeOptions(stars), {}, shapeFilter);
}

} // namespace zorvane

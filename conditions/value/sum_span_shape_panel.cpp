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

// The largest sum the panel offers: every three-digit sum at three stars, 18 elsewhere; sums are
// joined by ";".
ValueRule sumValues(int stars) {
    return {';', stars == 3 ? 27 : 18};
}

void showOptions(PanelModel& panel, std::span<const std::string_view> captions) {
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
        // No shape exists at two stars: nothing can be chosen, and the panel says why rather
        // than stand empty.
        showValues(panel, 0, 0);
        showOptions(panel, {});
        panel.optionCaptionShown = false;
        panel.note = "二星无异形态可选，请选择三星或更多";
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

} // namespace

const KindDefinition& sumKind() {
    static const KindDefinition definition = {
        {"和 值", showSumPanel, buildSumCondition, positionRowOpenFromThreeStars, 150},
        {kind::kSum},
        sumOptions,
        readOptionKind,
        sumFilter,
        sumValues,
    };
    return definition;
}

const KindDefinition& sumTailKind() {
    static const KindDefinition definition = {
        {"合 尾", showSumTailPanel, buildSumTailCondition, positionRowOpenFromThreeStars, 37},
        {kind::kSumTail},
        sumTailOptions,
        readOptionKind,
        sumTailFilter,
    };
    return definition;
}

const KindDefinition& spanKind() {
    static const KindDefinition definition = {
        {"跨 度", showSpanPanel, buildSpanCondition, positionRowOpenFromThreeStars, 37},
        {kind::kSpan},
        spanOptions,
        readOptionKind,
        spanFilter,
    };
    return definition;
}

const KindDefinition& shapeKind() {
    static const KindDefinition definition = {
        {"异形态", showShapePanel, buildShapeCondition, positionRowOpenFromFourStars, 37},
        {kind::kShape},
        shapeOptions,
        readOptionKind,
        shapeFilter,
    };
    return definition;
}

} // namespace zorvane

#include "conditions/value/sum_span_shape_panel.h"
#include "conditions/kind_codes.h"

#include "conditions/builder_parts.h"
#include "conditions/figure/figure_values.h"
#include "conditions/kind_reading.h"
#include "conditions/text_cutting.h"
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
// The whole-number options of four and five stars: the sum of every digit, and its last digit.
constexpr std::string_view kTotalSum = "总和";
constexpr std::string_view kTotalTail = "总尾";
constexpr int kFirstTotalStars = 4;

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

// 总和 reaches every sum of the star count's digits (0 ... 9 * stars).
ValueRule totalSumValues(int stars) {
    return {';', 9 * stars};
}

// The sums (or, with `tail`, their last digits) of the numbers of a star count, with their shares.
NumberClasses totalsOf(int stars, bool tail) {
    NumberClasses totals;
    const int largest = tail ? 9 : 9 * stars;
    for (int v = 0; v <= largest; ++v) {
        totals.captions.push_back(std::to_string(v));
    }
    totals.counts = countClasses(stars, totals.captions.size(), [stars, tail](const Digits& d) {
        int sum = 0;
        for (int i = 0; i < stars; ++i) {
            sum += d[static_cast<std::size_t>(i)];
        }
        return tail ? sum % 10 : sum;
    });
    return totals;
}

const NumberClasses& totals(int stars, bool tail) {
    static const std::array<NumberClasses, 4> all = {totalsOf(4, false), totalsOf(5, false),
                                                     totalsOf(4, true), totalsOf(5, true)};
    return all[static_cast<std::size_t>((tail ? 2 : 0) + stars - kFirstTotalStars)];
}

bool chosen(const PanelModel& panel, int index, std::string_view caption) {
    return index >= 1 && index <= kOptionLabels &&
           writtenAs(caption, panel.optionLabels[static_cast<std::size_t>(index - 1)].caption);
}

// Reads a row of the 总和 / 总尾 kinds: the whole-number option only at four and five stars,
// 总和 with sums up to 9 * stars; every other option as before.
ReadCondition readWithTotal(const KindDefinition& kind, const ConditionRecord& record, int stars,
                            std::string_view total) {
    const std::optional<OptionText> cut = cutOptionText(record.text);
    if (!cut || !writtenAs(cut->option, total)) {
        return readOptionKind(kind, record, stars);
    }
    if (stars < kFirstTotalStars) {
        return ReadCondition::refused(std::string(total) + "只用于四星和五星");
    }
    if (cut->positions) {
        return ReadCondition::refused(std::string(total) + "不取位置");
    }
    KindDefinition whole = kind;
    if (total == kTotalSum) {
        whole.values = totalSumValues;
    }
    return readOptionKind(whole, record, stars);
}

ReadCondition readSum(const KindDefinition& kind, const ConditionRecord& record, int stars) {
    return readWithTotal(kind, record, stars, kTotalSum);
}

ReadCondition readSumTail(const KindDefinition& kind, const ConditionRecord& record, int stars) {
    return readWithTotal(kind, record, stars, kTotalTail);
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
    // The captions hold the sums (label i shows i - 1); the labels past 45 only while 总和 shows
    // them.
    for (int i = 0; i < kValueLabels; ++i) {
        const SelectorLabel& label = panel.valueLabels[i];
        if (label.selected && (i < kSumLabels || label.shown)) {
            values += label.caption + ";";
        }
    }
    if (values.empty()) {
        return buildWarning(std::string(kNoValue));
    }
    values.pop_back();
    const std::string positions = option == kTotalSum ? std::string() : positionPart(panel);
    return {option + positions + " 值 =" + values, kind::kSum, {}};
}

// Choosing 总和 shows every sum of the star count with its share; leaving it shows the pair sums
// again. Other choices leave the values as they are.
void sumOptionClicked(PanelModel& panel, int index) {
    const bool total = chosen(panel, index, kTotalSum);
    const bool showingTotals = !panel.valueLabels[0].share.empty();
    if (total) {
        showClassValues(panel, totals(panel.stars, false), 1);
    } else if (showingTotals) {
        prepareValuePanel(panel);
        for (SelectorLabel& label : panel.valueLabels) {
            label.share.clear();
        }
        showValues(panel, 2, 19);
    }
}

void showSumTailPanel(PanelModel& panel) {
    prepareValuePanel(panel);
    showValues(panel, 1, 10);
    showOptions(panel, sumTailOptions(panel.stars));
}

BuildResult buildSumTailCondition(PanelModel& panel) {
    if (selectedOptionText(panel) == kTotalTail) {
        const std::string values = valuePart(panel, 1);
        if (values.empty()) {
            return buildWarning(std::string(kNoValue));
        }
        return {std::string(kTotalTail) + values, kind::kSumTail, {}};
    }
    return buildDigitValueCondition(panel, kind::kSumTail);
}

// 总尾 shows each last digit's share of all numbers; the other options show none.
void sumTailOptionClicked(PanelModel& panel, int index) {
    const bool total = chosen(panel, index, kTotalTail);
    for (int i = 0; i < 10; ++i) {
        SelectorLabel& label = panel.valueLabels[static_cast<std::size_t>(i)];
        label.share = total
                          ? shareText(totals(panel.stars, true).counts[static_cast<std::size_t>(i)],
                                      panel.stars)
                          : std::string();
    }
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
        {"和 值", showSumPanel, buildSumCondition, positionRowOpenFromThreeStars, 150, nullptr,
         nullptr, sumOptionClicked},
        {kind::kSum},
        sumOptions,
        readSum,
        sumFilter,
        sumValues,
    };
    return definition;
}

const KindDefinition& sumTailKind() {
    static const KindDefinition definition = {
        {"合 尾", showSumTailPanel, buildSumTailCondition, positionRowOpenFromThreeStars, 37,
         nullptr, nullptr, sumTailOptionClicked},
        {kind::kSumTail},
        sumTailOptions,
        readSumTail,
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

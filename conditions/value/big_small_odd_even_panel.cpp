/*
 * Connects the 大小 and 单双 kinds to the panel and to their filters. Each show function fills the
 * single value row and lists its kind's options for the panel's star count. Both builders share
 * one routine, and each kind's definition bundles these with its option list, readOptionKind and
 * its filter.
 */
#include "conditions/value/big_small_odd_even_panel.h"

#include "conditions/builder_parts.h"
#include "conditions/kind_codes.h"
#include "conditions/value/big_small_odd_even_filters.h"

namespace zorvane {

namespace {

void showBigSmallPanel(PanelModel& panel) {
    panel.showSingleValueRow();
    panel.setOptions(bigSmallOptions(panel.stars));
}

void showOddEvenPanel(PanelModel& panel) {
    panel.showSingleValueRow();
    panel.setOptions(oddEvenOptions(panel.stars));
}

// An empty option text returns the warning before any position or value part is appended.
BuildResult build(const PanelModel& panel, int kindCode) {
    std::string text = selectedOptionText(panel);
    if (text.empty()) {
        return buildWarning("请选择组号条件！");
    }
    text += positionPart(panel);
    text += valuePart(panel, 1);
    return {std::move(text), kindCode, {}};
}

BuildResult buildBigSmallCondition(PanelModel& panel) {
    return build(panel, kind::kBigSmall);
}

BuildResult buildOddEvenCondition(PanelModel& panel) {
    return build(panel, kind::kOddEven);
}

} // namespace

const KindDefinition& bigSmallKind() {
    // Built on the first call and returned by reference, so every caller shares one definition.
    static const KindDefinition definition = {
        {"大 小", showBigSmallPanel, buildBigSmallCondition, positionRowOpen, 37},
        {kind::kBigSmall},
        bigSmallOptions,
        readOptionKind,
        filterBigSmall,
    };
    return definition;
}

const KindDefinition& oddEvenKind() {
    static const KindDefinition definition = {
        {"单 双", showOddEvenPanel, buildOddEvenCondition, positionRowOpen, 37},
        {kind::kOddEven},
        oddEvenOptions,
        readOptionKind,
        filterOddEven,
    };
    return definition;
}

} // namespace zorvane

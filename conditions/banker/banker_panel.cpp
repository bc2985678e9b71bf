#include "conditions/banker/banker_panel.h"
#include "conditions/kind_codes.h"

#include "engine/condition_record.h"

#include <array>
#include <string>

namespace zorvane {

namespace {

constexpr std::array<const char*, 4> kAlgorithmCaptions = {"开奖号", "两码合", "两码差", "两码跨"};
constexpr std::array<const char*, 5> kPositionRowCaptions = {"一位", "二位", "三位", "四位",
                                                             "五位"};
constexpr std::array<const char*, 4> kPositionalPrefixes = {"定位 ", "两码合定位 ", "两码差定位 ",
                                                            "两码跨定位 "};

// Every value label shows its digit, enabled and unselected; labels 1 ... shown are shown.
void resetValueLabels(PanelModel& panel, int shown) {
    for (int i = 0; i < kValueLabels; ++i) {
        SelectorLabel& label = panel.valueLabels[i];
        label.caption = std::string(1, static_cast<char>('0' + i % 10));
        label.enabled = true;
        label.selected = false;
        label.shown = i < shown;
    }
}

// Option labels 1 ... 4 get the 出号算法 captions and are shown, their selected state untouched;
// the others are hidden.
void showAlgorithmOptions(PanelModel& panel) {
    for (int i = 0; i < kOptionLabels; ++i) {
        SelectorLabel& option = panel.optionLabels[i];
        if (i < static_cast<int>(kAlgorithmCaptions.size())) {
            option.caption = kAlgorithmCaptions[i];
            option.shown = true;
        } else {
            option.shown = false;
        }
    }
}

void unselectHitCounts(PanelModel& panel) {
    for (SelectorLabel& label : panel.hitCountLabels) {
        label.selected = false;
    }
}

// The captions of the selected value labels first ... last (1-based), in label order.
std::string selectedCaptions(const PanelModel& panel, int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) {
        const SelectorLabel& label = panel.valueLabels[i - 1];
        if (label.selected) {
            out += label.caption;
        }
    }
    return out;
}

} // namespace

void showBankerPanel(PanelModel& panel) {
    const int stars = panel.stars;
    panel.weightBoxShown = true;
    panel.optionAreaShown = true;
    panel.hitFrame.shown = false;
    // Rows 1 and 2 offer "0" ... "9", row 3 the hit counts "0" ... star count.
    panel.showValueRow(1, "主胆");
    panel.showValueRow(2, "配胆");
    panel.showValueRow(3, "出次", stars + 1);
    for (int row = 4; row <= kRowLabels; ++row) {
        panel.hideValueRow(row);
    }
    resetValueLabels(panel, 21 + stars);
    unselectHitCounts(panel);
    showAlgorithmOptions(panel);
    panel.optionLabels[0].selected = true;
    panel.bankerRowCounts = {0, 0};
}

BuildResult buildBankerCondition(PanelModel& panel) {
    const std::string banker = selectedCaptions(panel, 1, 10);
    if (banker.empty()) {
        return buildWarning("请先选择胆码！");
    }
    const std::string partner = selectedCaptions(panel, 11, 20);
    const std::string counts = selectedCaptions(panel, 21, 26);
    std::string body;
    int kindCode = 0;
    if (!partner.empty()) {
        body = banker + "配" + partner;
        kindCode = kind::kBankerPaired;
    } else if (!counts.empty()) {
        body = banker + " = " + counts + (panel.weightChecked ? " 计重" : "");
        kindCode = kind::kBankerCounted;
    } else {
        body = "胆码 = " + banker;
        kindCode = kind::kBankerAlone;
    }
    for (std::size_t i = 0; i < kAlgorithmCaptions.size(); ++i) {
        if (panel.optionLabels[i].selected) {
            return {panel.optionLabels[i].caption + " " + body, kindCode, {}};
        }
    }
    return buildWarning("请选择出号算法");
}

void showPositionalPanel(PanelModel& panel) {
    const int stars = panel.stars;
    panel.weightBoxShown = false;
    panel.hitFrame.shown = true;
    panel.optionAreaShown = true;
    for (int row = 1; row <= kRowLabels; ++row) {
        if (row <= stars && row <= static_cast<int>(kPositionRowCaptions.size())) {
            panel.showValueRow(row, kPositionRowCaptions[row - 1]);
        } else {
            panel.hideValueRow(row);
        }
    }
    resetValueLabels(panel, 10 * stars);
    unselectHitCounts(panel);
    // No row holds a digit yet, so the frame is 0 wide; it sits below the last position row.
    panel.applyHitFrameWidthRule();
    panel.hitFrame.width = 0;
    panel.hitFrame.top = 16 + 27 * stars;
    showAlgorithmOptions(panel);
}

BuildResult buildPositionalCondition(PanelModel& panel) {
    const int stars = panel.stars;
    std::string fields;
    bool everyRowChosen = true;
    for (int row = 1; row <= stars; ++row) {
        const std::string digits = selectedCaptions(panel, 10 * (row - 1) + 1, 10 * row);
        everyRowChosen = everyRowChosen && !digits.empty();
        if (row > 1) {
            fields += ",";
        }
        fields += digits;
    }
    std::string counts;
    for (int i = 0; i <= stars && i < kHitCountLabels; ++i) {
        if (panel.hitCountLabels[i].selected) {
            counts += panel.hitCountLabels[i].caption;
        }
    }
    if (!counts.empty()) {
        std::size_t variant = 0;
        for (std::size_t i = 1; i < kPositionalPrefixes.size(); ++i) {
            if (panel.optionLabels[i].selected) {
                variant = i;
                break;
            }
        }
        return {kPositionalPrefixes[variant] + fields + " = " + counts, kind::kPositionHits, {}};
    }
    if (!everyRowChosen) {
        return buildWarning("请选择中出位置数！");
    }
    for (std::size_t i = 0; i < kAlgorithmCaptions.size(); ++i) {
        panel.optionLabels[i].selected = false;
    }
    return {"复式 " + fields, kind::kPositionCompound, {}};
}

} // namespace zorvane

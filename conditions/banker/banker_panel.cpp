/*
 * Defines two condition kinds, the banker-digit kind and the positional kind. Each is a
 * KindDefinition that pairs panel callbacks with a text reader. The panel callbacks lay out value
 * rows of ten labels (1-based, row r holds labels 10r-9 to 10r), track clicks, and build a
 * condition text from the selections. The readers parse such text back and bind a filter from the
 * banker or positional filters. Build and read must agree on the text forms, e.g. "两码合 13配57" or
 * "定位 12,,5 = 1", so a change to any marker has to be made on both sides.
 */
#include "conditions/banker/banker_panel.h"
#include "conditions/kind_codes.h"

#include "conditions/banker/banker_filters.h"
#include "conditions/banker/positional_filters.h"
#include "conditions/kind_reading.h"
#include "conditions/text_cutting.h"
#include "engine/condition_record.h"

#include <array>
#include <string>

namespace zorvane {

namespace {

// The 出号算法, the options of both kinds at every star count.
constexpr std::array<std::string_view, 4> kAlgorithmCaptions = {"开奖号", "两码合", "两码差",
                                                                "两码跨"};
// Captions of position rows 1 to 5, looked up at row - 1; rows beyond this list stay hidden.
constexpr std::array<const char*, 5> kPositionRowCaptions = {"一位", "二位", "三位", "四位",
                                                             "五位"};
// Index-aligned with kAlgorithmCaptions: prefix i belongs to algorithm i, and index 0 (开奖号) is the
// plain 定位 form.
constexpr std::array<const char*, 4> kPositionalPrefixes = {"定位 ", "两码合定位 ", "两码差定位 ",
                                                            "两码跨定位 "};
constexpr std::string_view kPairedMarker = "配";
// Shared by the counted banker form and the positional hits form, where it separates the digits
// from the hit counts.
constexpr std::string_view kCountMarker = " = ";
constexpr std::string_view kWeightMarker = " 计重";
constexpr std::string_view kAloneMarker = "胆码 = ";
constexpr std::string_view kCompoundMarker = "复式 ";
constexpr std::string_view kBankerName = "胆码";
constexpr std::string_view kPartnerName = "配胆";
constexpr std::string_view kCountName = "出次";

// Every value label shows its digit, enabled and unselected; labels 1 ... shown are shown.
void resetValueLabels(PanelModel& panel, int shown) {
    for (int i = 0; i < kValueLabels; ++i) {
        SelectorLabel& label = panel.valueLabels[i];
        // Captions repeat 0 to 9 in each row of ten, so label 21, the first of row 3, reads "0".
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
            option.caption = std::string(kAlgorithmCaptions[i]);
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
    // Indexes are 1-based and inclusive. For example, 11 to 20 reads row 2 and joins the captions
    // of its selected labels, such as "57".
    std::string out;
    for (int i = first; i <= last; ++i) {
        const SelectorLabel& label = panel.valueLabels[i - 1];
        if (label.selected) {
            out += label.caption;
        }
    }
    return out;
}

// `text` split at each `separator`: exactly `count` fields, or nothing.
std::optional<std::vector<std::string_view>> fieldsOf(std::string_view text, char separator,
                                                      int count) {
    // An empty text gives one empty field, and a trailing separator gives an empty last field:
    // "1,2," with count 3 yields "1", "2" and "".
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (static_cast<int>(fields.size()) != count) {
        return std::nullopt;
    }
    return fields;
}

ReadCondition refusedFields(int stars) {
    return ReadCondition::refused("须有 " + std::to_string(stars) + " 个位置的号码，以逗号分隔");
}

void showBankerPanel(PanelModel& panel) {
    const int stars = panel.stars;
    // Shows the 计重 box and the option area but hides the hit frame, which only the positional
    // panel uses.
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
    // Shows 21 + stars labels: 20 digit labels for rows 1 and 2, then stars + 1 count labels for 0
    // to stars. For example, 3 stars show labels 1 to 24.
    resetValueLabels(panel, 21 + stars);
    unselectHitCounts(panel);
    showAlgorithmOptions(panel);
    // 开奖号 starts selected, so a build finds an algorithm unless the user unselects it.
    panel.optionLabels[0].selected = true;
    // The selection counts of rows 2 and 3 start at zero, matching the cleared labels, so neither
    // row blocks the other.
    panel.rowSelectionCounts = {0, 0};
}

// 配胆 (value row 2) and 出次 (value row 3) exclude each other: the labels of the row opposite
// `row` are usable or not.
void enableOppositeRow(PanelModel& panel, int row, bool enabled) {
    // Row 2 controls labels 21 to 26, the count labels for up to five stars; row 3 controls labels
    // 11 to 20.
    const int first = row == 2 ? 21 : 11;
    const int last = row == 2 ? 26 : 20; // 出次 offers at most six counts
    for (int i = first; i <= last; ++i) {
        panel.valueLabels[i - 1].enabled = enabled;
    }
}

// While 配胆 or 出次 holds a selection, the other row is unusable.
void bankerValueClicked(PanelModel& panel, int index) {
    // Reads the clicked label's state after it toggled. Label 15, for example, lies in row 2:
    // selecting it adds one to that row's count, and unselecting it subtracts one. The opposite
    // row is usable only while the count is at most zero.
    const int row = (index - 1) / 10 + 1;
    if (row != 2 && row != 3) {
        return;
    }
    int& count = panel.rowSelectionCounts[row - 2];
    count += panel.valueLabels[index - 1].selected ? 1 : -1;
    enableOppositeRow(panel, row, count <= 0);
}

// After 配胆 or 出次 was cleared or inverted, the other row is usable again.
void bankerRowChanged(PanelModel& panel, int row) {
    if (row != 2 && row != 3) {
        return;
    }
    // Resets the row's count to zero and makes the other row usable again.
    enableOppositeRow(panel, row, true);
    panel.rowSelectionCounts[row - 2] = 0;
}

BuildResult buildBankerCondition(PanelModel& panel) {
    // Banker digits are required. 配胆 takes precedence over 出次 when both hold selections; with
    // neither, the bare 胆码 = form is built.
    const std::string banker = selectedCaptions(panel, 1, 10);
    if (banker.empty()) {
        return buildWarning("请先选择胆码！");
    }
    const std::string partner = selectedCaptions(panel, 11, 20);
    const std::string counts = selectedCaptions(panel, 21, 26);
    std::string body;
    int kindCode = 0;
    if (!partner.empty()) {
        body = banker + std::string(kPairedMarker) + partner;
        kindCode = kind::kBankerPaired;
    } else if (!counts.empty()) {
        body = banker + std::string(kCountMarker) + counts +
               (panel.weightChecked ? std::string(kWeightMarker) : std::string());
        kindCode = kind::kBankerCounted;
    } else {
        body = std::string(kAloneMarker) + banker;
        kindCode = kind::kBankerAlone;
    }
    // The first selected algorithm and a space prefix the body. For example, 两码合 with banker 13
    // and partner 57 gives "两码合 13配57", which readBankerCondition splits at that space.
    for (std::size_t i = 0; i < kAlgorithmCaptions.size(); ++i) {
        if (panel.optionLabels[i].selected) {
            return {panel.optionLabels[i].caption + " " + body, kindCode, {}};
        }
    }
    return buildWarning("请选择出号算法");
}

void positionalValueClicked(PanelModel& panel, int) {
    // Both positional click handlers only re-apply the hit frame's width rule.
    panel.applyHitFrameWidthRule();
}

void positionalRowChanged(PanelModel& panel, int) {
    panel.applyHitFrameWidthRule();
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
    // Ten labels per position row, e.g. 30 for three stars.
    resetValueLabels(panel, 10 * stars);
    unselectHitCounts(panel);
    // No row holds a digit yet, so the frame is 0 wide; it sits below the last position row.
    panel.applyHitFrameWidthRule();
    // The width is forced to 0 after the rule runs. The frame's top follows the row count, 16 + 27
    // × stars, e.g. 97 for three stars.
    panel.hitFrame.width = 0;
    panel.hitFrame.top = 16 + 27 * stars;
    // Unlike the banker panel, no algorithm option is preselected here.
    showAlgorithmOptions(panel);
}

BuildResult buildPositionalCondition(PanelModel& panel) {
    const int stars = panel.stars;
    std::string fields;
    bool everyRowChosen = true;
    // Fields are joined by commas even when a row is empty, so every position keeps its place in
    // the text.
    for (int row = 1; row <= stars; ++row) {
        const std::string digits = selectedCaptions(panel, 10 * (row - 1) + 1, 10 * row);
        everyRowChosen = everyRowChosen && !digits.empty();
        if (row > 1) {
            fields += ",";
        }
        fields += digits;
    }
    std::string counts;
    // Only counts 0 to stars are read, capped by the number of hit-count labels.
    for (int i = 0; i <= stars && i < kHitCountLabels; ++i) {
        if (panel.hitCountLabels[i].selected) {
            counts += panel.hitCountLabels[i].caption;
        }
    }
    // Selected counts choose the hits form, where empty rows are allowed. Options 2 to 4 pick a
    // pair prefix; with none of them selected, the plain 定位 prefix is used. For example, 3 stars
    // with rows 12, empty and 5, count 1 and 两码差 give "两码差定位 12,,5 = 1".
    if (!counts.empty()) {
        std::size_t variant = 0;
        for (std::size_t i = 1; i < kPositionalPrefixes.size(); ++i) {
            if (panel.optionLabels[i].selected) {
                variant = i;
                break;
            }
        }
        return {kPositionalPrefixes[variant] + fields + std::string(kCountMarker) + counts,
                kind::kPositionHits,
                {}};
    }
    // The compound form needs at least one digit in every row.
    if (!everyRowChosen) {
        return buildWarning("请选择中出位置数！");
    }
    // The compound text carries no algorithm, so building it clears the algorithm options.
    for (std::size_t i = 0; i < kAlgorithmCaptions.size(); ++i) {
        panel.optionLabels[i].selected = false;
    }
    return {std::string(kCompoundMarker) + fields, kind::kPositionCompound, {}};
}

ReadCondition readBankerCondition(const KindDefinition&, const ConditionRecord& record, int stars) {
    const std::string_view text = record.text;
    if (text.empty()) {
        return ReadCondition::refused("条件为空");
    }
    // The first word, up to the first space, must name one of the four algorithms.
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    const std::optional<BankerAlgorithm> algorithm = bankerAlgorithmOf(word);
    if (!algorithm) {
        return ReadCondition::refused("未知的出号算法 " + std::string(word));
    }
    // Text with no space leaves an empty body, which each branch then refuses through its marker
    // check.
    std::string_view body =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    ReadError error;
    const BankerAlgorithm a = *algorithm;
    switch (record.kindCode) {
    case kind::kBankerPaired: {
        // Banker digits come before 配, partner digits after it.
        const std::size_t at = body.find(kPairedMarker);
        if (at == std::string_view::npos) {
            return ReadCondition::refused("缺少 " + std::string(kPairedMarker));
        }
        const auto banker = readDigitRun(body.substr(0, at), 0, 9, kBankerName, error);
        // The partner is read only once the banker read succeeds, so error holds the message of
        // the first part that failed.
        const auto partner =
            banker ? readDigitRun(body.substr(at + kPairedMarker.size()), 0, 9, kPartnerName, error)
                   : std::nullopt;
        if (!partner) {
            return ReadCondition::refused(error.message);
        }
        return boundFilter(stars, [stars, a, b = *banker, p = *partner] {
            return pairedBankerFilter(stars, a, b, p);
        });
    }
    case kind::kBankerCounted: {
        // The 计重 suffix is removed before searching for " = ", so it is never read as part of the
        // counts.
        const bool weighted = body.ends_with(kWeightMarker);
        if (weighted) {
            body.remove_suffix(kWeightMarker.size());
        }
        const std::size_t at = body.find(kCountMarker);
        if (at == std::string_view::npos) {
            return ReadCondition::refused("缺少 " + std::string(kCountName));
        }
        const auto banker = readDigitRun(body.substr(0, at), 0, 9, kBankerName, error);
        // Counts are read in the range 0 to stars, banker digits in 0 to 9.
        const auto counts = banker ? readDigitRun(body.substr(at + kCountMarker.size()), 0, stars,
                                                  kCountName, error)
                                   : std::nullopt;
        if (!counts) {
            return ReadCondition::refused(error.message);
        }
        return boundFilter(stars, [stars, a, b = *banker, c = *counts, weighted] {
            return countedBankerFilter(stars, a, b, c, weighted);
        });
    }
    // Any other kind code is read in the 胆码 = form.
    default: {
        if (!body.starts_with(kAloneMarker)) {
            return ReadCondition::refused("缺少 " + std::string(kAloneMarker));
        }
        const auto banker =
            readDigitRun(body.substr(kAloneMarker.size()), 0, 9, kBankerName, error);
        if (!banker) {
            return ReadCondition::refused(error.message);
        }
        return boundFilter(stars, [stars, a, b = *banker] { return bankerFilter(stars, a, b); });
    }
    }
}

ReadCondition readPositionalCondition(const KindDefinition&, const ConditionRecord& record,
                                      int stars) {
    const std::string_view text = record.text;
    if (text.empty()) {
        return ReadCondition::refused("条件为空");
    }
    ReadError error;
    // Compound form: 复式 followed by one digit field per position.
    if (record.kindCode == kind::kPositionCompound) {
        if (!text.starts_with(kCompoundMarker)) {
            return ReadCondition::refused("未知的选项 " + std::string(beforeFirst(text, " ")));
        }
        // A full-width "，" separates fields as "," does.
        std::string fieldText(text.substr(kCompoundMarker.size()));
        // The search resumes at the replaced spot; the single-byte ',' now there cannot match the
        // full-width comma.
        for (std::size_t at = fieldText.find("，"); at != std::string::npos;
             at = fieldText.find("，", at)) {
            fieldText.replace(at, std::string_view("，").size(), ",");
        }
        // The field count and digit checks run on the normalised copy.
        const auto fields = fieldsOf(fieldText, ',', stars);
        if (!fields) {
            return refusedFields(stars);
        }
        for (std::string_view field : *fields) {
            if (!readDigitRun(field, 0, 9, "号码", error)) {
                return ReadCondition::refused(error.message);
            }
        }
        return boundFilter(stars, [stars, f = std::string(text.substr(kCompoundMarker.size()))] {
            return compoundFilter(stars, f);
        });
    }
    // At most one prefix matches, since each begins with a different word; with no match, variant
    // stays at the list size.
    std::size_t variant = kPositionalPrefixes.size();
    for (std::size_t i = 0; i < kPositionalPrefixes.size(); ++i) {
        if (text.starts_with(kPositionalPrefixes[i])) {
            variant = i;
        }
    }
    if (variant == kPositionalPrefixes.size()) {
        return ReadCondition::refused("未知的选项 " + std::string(beforeFirst(text, " ")));
    }
    const std::string_view body =
        text.substr(std::string_view(kPositionalPrefixes[variant]).size());
    const std::size_t at = body.find(kCountMarker);
    if (at == std::string_view::npos) {
        return ReadCondition::refused("缺少 " + std::string(kCountName));
    }
    const auto fields = fieldsOf(body.substr(0, at), ',', stars);
    if (!fields) {
        return refusedFields(stars);
    }
    for (std::string_view field : *fields) {
        // An empty field is accepted here and leaves that position open; a field that is not empty
        // must read as digits.
        if (!field.empty() && !readDigitRun(field, 0, 9, "号码", error)) {
            return ReadCondition::refused(error.message);
        }
    }
    const std::string_view counts = body.substr(at + kCountMarker.size());
    if (!readDigitRun(counts, 0, stars, kCountName, error)) {
        return ReadCondition::refused(error.message);
    }
    // Variant 0 is the plain form; the others map through the algorithm caption at the same index.
    const PositionVariant v =
        variant == 0 ? PositionVariant::Plain : positionVariantOf(kAlgorithmCaptions[variant]);
    // The filter receives the body with every space removed, counts included: "12,,5 = 1" becomes
    // "12,,5=1".
    return boundFilter(
        stars, [stars, v, f = removeAll(body, " ")] { return positionalFilter(stars, f, v); });
}

// The same four algorithms are offered at every star count.
std::span<const std::string_view> algorithmOptions(int) {
    return kAlgorithmCaptions;
}

} // namespace

const KindDefinition& bankerKind() {
    // Built once. Both kinds share positionRowClosed and algorithmOptions, and each lists the kind
    // codes its reader switches on.
    static const KindDefinition definition = {
        {"胆 码", showBankerPanel, buildBankerCondition, positionRowClosed, 150, bankerValueClicked,
         bankerRowChanged},
        {kind::kBankerPaired, kind::kBankerCounted, kind::kBankerAlone},
        algorithmOptions,
        readBankerCondition,
    };
    return definition;
}

const KindDefinition& positionalKind() {
    static const KindDefinition definition = {
        {"定位胆", showPositionalPanel, buildPositionalCondition, positionRowClosed, 200,
         positionalValueClicked, positionalRowChanged},
        {kind::kPositionCompound, kind::kPositionHits},
        algorithmOptions,
        readPositionalCondition,
    };
    return definition;
}

} // namespace zorvane

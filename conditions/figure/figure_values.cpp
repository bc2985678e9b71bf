/*
 * Shared reading and panel code for the figure kinds. cutFigureText cuts a row text into option,
 * positions and values. readClassRow and readClassValues then match the values against an option's
 * class captions and build a bit mask. On the panel side, showClassValues shows those captions
 * with each class's share of all numbers, and buildFigureRow gathers the selected ones back into a
 * row text. Errors travel as text in `why` or a ReadError. Captions and counts in NumberClasses
 * are used in the same order, since a label's share is looked up by its caption's index.
 */
#include "conditions/figure/figure_values.h"

#include "conditions/builder_parts.h"

#include <cstdio>

namespace zorvane {

namespace {

// Whether `item` is written as a ratio of `parts` single digits ("2:2:1"), and their sum.
std::optional<int> ratioSum(std::string_view item, int parts) {
    // A ratio of n parts is n digits with n - 1 colons between them, so three parts take five
    // characters, as in "2:2:1".
    if (item.size() != static_cast<std::size_t>(2 * parts - 1)) {
        return std::nullopt;
    }
    int sum = 0;
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        // Even indexes must be digits and odd ones colons; "2:2:1" sums 2 + 2 + 1 = 5.
        if (i % 2 == 1 ? c != ':' : (c < '0' || c > '9')) {
            return std::nullopt;
        }
        sum += i % 2 == 0 ? c - '0' : 0;
    }
    return sum;
}

} // namespace

std::optional<ClassMask> readClassValues(std::string_view text, const NumberClasses& classes,
                                         std::string_view option, int ratioParts, int stars,
                                         ReadError& error) {
    // Messages name the option's values, e.g. "质合比的值".
    const std::string name = std::string(option) + "的值";
    if (text.empty()) {
        error.message = name + "为空";
        return std::nullopt;
    }
    // Items are scanned one comma-separated piece at a time; an empty item, from ",," or a
    // trailing comma, is refused rather than skipped.
    ClassMask read = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view item = text.substr(start, end - start);
        if (item.empty()) {
            error.message = name + "中有空项";
            return std::nullopt;
        }
        // found starts one past the end to mean "not found"; the loop does not stop early, so the
        // last matching caption wins.
        std::size_t found = classes.captions.size();
        for (std::size_t c = 0; c < classes.captions.size(); ++c) {
            if (classes.captions[c] == item) {
                found = c;
            }
        }
        // An unknown item that is a well-formed ratio whose parts miss the star count gets the sum
        // message, e.g. "3:1" at five stars says the parts must add to 5; any other unknown item
        // is reported as no such value.
        if (found == classes.captions.size()) {
            const std::optional<int> sum =
                ratioParts > 0 ? ratioSum(item, ratioParts) : std::nullopt;
            error.message = sum && *sum != stars
                                ? std::string(option) + " " + std::string(item) + " 各项之和须为 " +
                                      std::to_string(stars)
                                : std::string(option) + " 没有值 " + std::string(item);
            return std::nullopt;
        }
        // Class c is bit c of a 64-bit mask, which is why an option has at most 64 classes.
        const ClassMask bit = ClassMask{1} << found;
        // Naming a class twice is an error, not a no-op.
        if ((read & bit) != 0) {
            error.message = name + " " + std::string(item) + " 重复";
            return std::nullopt;
        }
        read |= bit;
        // The last item ends at the text's end; otherwise reading goes on past the comma.
        if (end == text.size()) {
            return read;
        }
        start = end + 1;
    }
}

std::optional<OptionText> cutFigureText(std::string_view text, std::string_view kindName,
                                        std::span<const std::string_view> options,
                                        std::string& why) {
    // The text is cut first, but an empty text reports 条件为空 rather than the cutting failure.
    const std::optional<OptionText> cut = cutOptionText(text);
    if (text.empty() || !cut) {
        why = text.empty() ? "条件为空"
                           : "无法读取的" + std::string(kindName) + "条件 " + std::string(text);
        return std::nullopt;
    }
    // A cut whose option is none of the kind's options is refused with that option named.
    for (std::string_view option : options) {
        if (cut->option == option) {
            return cut;
        }
    }
    why = std::string(kindName) + "没有选项 " + std::string(cut->option);
    return std::nullopt;
}

std::optional<ClassMask> readClassRow(const OptionText& cut, const NumberClasses& classes,
                                      int ratioParts, int stars, std::string& why) {
    // Class options take no positions and need values; both checks come before any value is read.
    if (cut.positions) {
        why = std::string(cut.option) + "不取位置";
        return std::nullopt;
    }
    if (!cut.values) {
        why = std::string(cut.option) + "须选值";
        return std::nullopt;
    }
    ReadError error;
    std::optional<ClassMask> read =
        readClassValues(*cut.values, classes, cut.option, ratioParts, stars, error);
    // why takes the ReadError's message whether or not reading succeeded.
    why = error.message;
    return read;
}

void showFigureOptions(PanelModel& panel, std::span<const std::string_view> options) {
    // Figure kinds use neither the weight box nor the hit-count frame. Positions are reset and the
    // first option is preselected.
    panel.weightBoxShown = false;
    panel.hitFrame.shown = false;
    panel.valueAreaShown = true;
    panel.optionAreaShown = true;
    panel.resetPositions();
    panel.setOptions(options);
    panel.optionLabels[0].selected = true;
}

BuildResult buildFigureRow(const PanelModel& panel, int kindCode, bool withPositions,
                           std::string_view noValue) {
    const std::string option = selectedOptionText(panel);
    if (option.empty()) {
        return buildWarning("请选择组号条件！");
    }
    const std::string values = selectedValueCaptions(panel, ',');
    if (values.empty()) {
        return buildWarning(std::string(noValue));
    }
    // The row reads e.g. "形态 值 =组60,组30"; with positions, the position part goes between the
    // option and " 值 =".
    return {option + (withPositions ? positionPart(panel) : std::string()) + " 值 =" + values,
            kindCode,
            {}};
}

std::string shareText(std::size_t count, int stars) {
    // A share as a percentage of all numbers of the star count. A percent of 50.4 gets one
    // decimal, 0.03 is below 1 but not below 0.1 so it gets two ("0.03%"), and anything below 0.1
    // gets three.
    const double percent = 100.0 * static_cast<double>(count) / StarSet(stars).universe();
    // Enough decimals that no value a number can have reads as 0%.
    const int decimals = percent >= 1.0 ? 1 : percent >= 0.1 ? 2 : 3;
    // 16 characters hold the longest text, "100.0%", with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%.*f%%", decimals, percent);
    return text;
}

void showClassValues(PanelModel& panel, const NumberClasses& classes, int span) {
    panel.valueLabelSpan = span;
    // Each row has 10 slots, so a span of 2 fits 5 labels per row, a span of 1 fits 10 and a span
    // of 5 fits 2.
    const std::size_t perRow = static_cast<std::size_t>(10 / span);
    const std::size_t shown = classes.captions.size();
    for (int row = 1; row <= kRowLabels; ++row) {
        const std::size_t first = static_cast<std::size_t>(row - 1) * perRow;
        // A row is shown only when it is one of the value rows and some caption starts in it; e.g.
        // 7 captions at 5 per row fill rows 1 and 2.
        if (row <= kValueRows && first < shown) {
            panel.showValueRow(row, "值", 0);
        } else {
            panel.hideValueRow(row);
        }
    }
    for (int i = 0; i < kValueLabels; ++i) {
        SelectorLabel& label = panel.valueLabels[static_cast<std::size_t>(i)];
        // Labels sit 10 to a row; label i shows caption (i / 10) * perRow + column, and columns at
        // or past perRow stay hidden. E.g. with perRow 5, label 12 is row 1, column 2, caption 7.
        const std::size_t column = static_cast<std::size_t>(i % 10);
        const std::size_t at = static_cast<std::size_t>(i / 10) * perRow + column;
        // Every label is deselected and enabled; hidden ones get an empty caption and share.
        label.selected = false;
        label.enabled = true;
        label.shown = column < perRow && at < shown;
        label.caption = label.shown ? classes.captions[at] : std::string();
        label.share = label.shown ? shareText(classes.counts[at], panel.stars) : std::string();
    }
}

std::string selectedValueCaptions(const PanelModel& panel, char separator) {
    std::string collected;
    for (const SelectorLabel& label : panel.valueLabels) {
        if (label.shown && label.selected) {
            collected += label.caption;
            collected += separator;
        }
    }
    // Drops the trailing separator.
    if (!collected.empty()) {
        collected.pop_back();
    }
    return collected;
}

} // namespace zorvane

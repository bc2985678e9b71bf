/*
 * Turns a selection made in a statistics table into condition rows by replaying clicks on copies
 * of the selector panel, so each row's text comes from a kind's own builder. figureRows removes
 * duplicate values, checks the star count and then picks a route. Digits with no category go to
 * buildPositional. Most categories become one row through buildOnPanel. Span at four or five stars
 * becomes one or two 最大跨 rows. 大小比 and 奇偶比 become one kept row, or excluded rows from
 * classCountOptions. Every BuildResult passes through add, which stops at the first failure and
 * keeps its warning.
 */
#include "editing/figure_rows.h"

#include "panel/kind_panel.h"

#include <algorithm>

namespace zorvane::editing {

namespace {

// One row built on a copy of the panel, as a player would click it: the kind, the option and
// the values by their captions, then the kind's own builder.
BuildResult buildOnPanel(PanelModel panel, std::string_view kind, std::string_view option,
                         const std::vector<std::string>& values) {
    // Returns the 1-based index of the first shown label with the caption, matching the panel's
    // 1-based clicks, or 0 when no shown label has it.
    const auto find = [](const auto& labels, std::string_view caption) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i].shown && labels[i].caption == caption) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    };
    const int kindIndex = find(panel.kindLabels, kind);
    if (kindIndex == 0) {
        return buildWarning("没有" + std::string(kind) + "条件");
    }
    panel.clickKind(kindIndex);
    // Options are looked up only after the kind is clicked, on the panel as that click left it.
    const int optionIndex = find(panel.optionLabels, option);
    if (optionIndex == 0) {
        return buildWarning(std::string(kind) + "没有选项 " + std::string(option));
    }
    panel.clickOption(optionIndex);
    for (const std::string& value : values) {
        const int valueIndex = find(panel.valueLabels, value);
        if (valueIndex == 0) {
            return buildWarning(std::string(option) + "没有值 " + value);
        }
        // A value asked for twice is chosen once: a second click would take it away again.
        if (!panel.valueLabels[static_cast<std::size_t>(valueIndex - 1)].selected) {
            panel.clickValue(valueIndex);
        }
    }
    const KindPanel* chosen = panel.chosenPanel();
    return chosen != nullptr ? chosen->build(panel) : BuildResult{};
}

// 定位胆: each position's digits; with some positions empty, every chosen position must hit.
BuildResult buildPositional(PanelModel panel, const std::vector<FigureDigit>& digits) {
    // Clicks every kind captioned 定位胆; when none has that caption, no kind is clicked.
    for (std::size_t i = 0; i < panel.kindLabels.size(); ++i) {
        if (panel.kindLabels[i].caption == "定位胆") {
            panel.clickKind(static_cast<int>(i) + 1);
        }
    }
    // Indexed by position 1 ... stars; slot 0 stays false.
    std::vector<bool> used(static_cast<std::size_t>(panel.stars) + 1, false);
    for (const FigureDigit& d : digits) {
        if (d.position < 1 || d.position > panel.stars || d.digit < 0 || d.digit > 9) {
            return buildWarning("没有第" + std::to_string(d.position) + "位的号码 " +
                                std::to_string(d.digit));
        }
        // Ten value labels per position: position 2, digit 7 gives 10 * 1 + 7 + 1 = 18.
        const int index = 10 * (d.position - 1) + d.digit + 1;
        if (!panel.valueLabels[static_cast<std::size_t>(index - 1)].selected) {
            panel.clickValue(index);
        }
        used[static_cast<std::size_t>(d.position)] = true;
    }
    const auto positions = static_cast<int>(std::count(used.begin(), used.end(), true));
    if (positions == 0) {
        return buildWarning("请选择号码");
    }
    // With fewer filled positions than stars, the hit count captioned with that number is clicked:
    // five stars with digits at positions 1 and 3 clicks "2".
    if (positions < panel.stars) {
        for (std::size_t i = 0; i < panel.hitCountLabels.size(); ++i) {
            if (panel.hitCountLabels[i].caption == std::to_string(positions)) {
                panel.clickHitCount(static_cast<int>(i) + 1);
            }
        }
    }
    const KindPanel* chosen = panel.chosenPanel();
    return chosen != nullptr ? chosen->build(panel) : BuildResult{};
}

// The 大小 / 单双 options that hold exactly `count` digits of the class (big or odd) among
// `stars`; two stars state one of each only as two orders.
std::vector<std::string> classCountOptions(bool big, int stars, int count) {
    const std::string cls = big ? "大" : "单";
    const std::string other = big ? "小" : "双";
    // With big = true and five stars, a count of 3 gives "3大2小"; with four stars and a count of 2
    // it gives "大 = 2", while odd gives "2单2双".
    if (count == stars) {
        return {cls + "数"};
    }
    if (count == 0) {
        return {other + "数"};
    }
    switch (stars) {
    case 2:
        // Two stars with one of each give two options, so callers needing a single row cannot use
        // this case.
        return {cls + " " + other, other + " " + cls};
    case 3:
        return {count == 2 ? cls + " = 2" : other + " = 2"};
    case 4:
        if (count == 2) {
            return {big ? "大 = 2" : "2单2双"};
        }
        return {count == 3 ? cls + " = 3" : other + " = 3"};
    default:
        return {std::to_string(count) + cls + std::to_string(stars - count) + other};
    }
}

} // namespace

FigureRows figureRows(const PanelModel& panel, const AddFigureRow& asked) {
    FigureRows out;
    // Keeps each value's first occurrence, in the order asked.
    AddFigureRow a = asked;
    a.values.clear();
    for (const std::string& value : asked.values) {
        if (std::find(a.values.begin(), a.values.end(), value) == a.values.end()) {
            a.values.push_back(value); // a value chosen twice counts once
        }
    }
    // A stars value of 0 means the list's own star count, so it is never refused.
    if (a.stars != 0 && a.stars != panel.stars) {
        out.warning = "走势按 " + std::to_string(a.stars) + " 星统计，当前方案是 " +
                      std::to_string(panel.stars) + " 星：请先选同样的星数";
        return out;
    }
    // Returns false on failure so that callers can stop, and replaces an empty warning with a
    // general one.
    const auto add = [&](const BuildResult& built, bool retain) {
        if (!built.added()) {
            out.warning = built.warning.empty() ? "无法生成条件" : built.warning;
            return false;
        }
        out.rows.push_back({built.text, built.kindCode, retain});
        return true;
    };
    if (!a.category) {
        add(buildPositional(panel, a.digits), a.retain);
        return out;
    }
    const int stars = panel.stars;
    // The chosen flags follow the order of classes.values; the count and span logic below reads
    // value positions through them.
    const stats::CategoryClasses& classes = stats::categoryClasses(stars, *a.category);
    std::vector<bool> chosen(classes.values.size(), false);
    for (const std::string& value : a.values) {
        const auto at = std::find(classes.values.begin(), classes.values.end(), value);
        if (at == classes.values.end()) {
            out.warning = std::string(stats::categoryName(*a.category)) + "没有值 " + value;
            return out;
        }
        chosen[static_cast<std::size_t>(at - classes.values.begin())] = true;
    }
    // This is checked after the unknown-value loop, so an unknown value is reported before an
    // empty selection.
    if (a.values.empty()) {
        out.warning = "请选择" + std::string(stats::categoryName(*a.category)) + "的值";
        return out;
    }
    const bool many = stars >= 4;
    const auto whole = [&](std::string_view kind, std::string_view option) {
        add(buildOnPanel(panel, kind, option, a.values), a.retain);
    };
    switch (*a.category) {
    case stats::Category::Sum:
        // The option follows the star count: 2 gives 和值, 3 gives 三码和, and 4 or 5 give 总和.
        whole("和 值", stars == 2 ? "和值" : stars == 3 ? "三码和" : "总和");
        return out;
    case stats::Category::SumTail:
        whole("合 尾", stars == 2 ? "合值" : stars == 3 ? "三码尾" : "总尾");
        return out;
    case stats::Category::Pattern:
        whole("形 态", "形态");
        return out;
    case stats::Category::PrimeComposite:
        whole("质 合", "质合比");
        return out;
    case stats::Category::Routes:
        whole("012路", "路数比");
        return out;
    case stats::Category::Span:
        if (!many) {
            whole("跨 度", stars == 2 ? "二码跨" : "大小跨");
            return out;
        }
        break;
    case stats::Category::BigSmall:
    case stats::Category::OddEven:
        break;
    }
    if (*a.category == stats::Category::Span) {
        // Four and five stars state the whole span only as 最大跨 (every pair's span, so the
        // whole span, at most the value): a run of spans from one end, or between two.
        const auto first =
            static_cast<int>(std::find(chosen.begin(), chosen.end(), true) - chosen.begin());
        // Values are non-empty here, so both finds hit. The reverse find gives the highest chosen
        // index.
        const auto last =
            static_cast<int>(chosen.rend() - std::find(chosen.rbegin(), chosen.rend(), true)) - 1;
        // The selection is contiguous only if its count equals its length: 2, 3, 4 passes (3 = 4 -
        // 2 + 1); 2 and 4 fails (2 ≠ 3).
        if (std::count(chosen.begin(), chosen.end(), true) != last - first + 1) {
            out.warning = "四星、五星的跨度只能选连续的一段";
            return out;
        }
        const auto atMost = [&](int span, bool retain) {
            return add(buildOnPanel(panel, "跨 度", "最大跨", {std::to_string(span)}), retain);
        };
        if (a.retain) {
            // Keeping spans 3 ... 6 gives a kept row "at most 6" and an excluded row "at most 2".
            // The second row is added only if the first succeeded.
            if (atMost(last, true) && first > 0) {
                atMost(first - 1, false);
            }
        } else if (first == 0) {
            // Dropping 0 ... 4 gives one excluded row, "at most 4".
            atMost(last, false);
        } else if (last == 9) {
            // Dropping 7 ... 9 gives one kept row, "at most 6".
            atMost(first - 1, true);
        } else {
            out.warning = "四星、五星的跨度只能排除从 0 或到 9 的一段";
        }
        return out;
    }
    // 大小比 and 奇偶比: a ratio c:(stars - c) is the value at index stars - c.
    const bool big = *a.category == stats::Category::BigSmall;
    const std::string kind = big ? "大 小" : "单 双";
    // For five stars, value index 2 is the ratio 3:2, so the count is 3.
    const auto count = [&](std::size_t value) { return stars - static_cast<int>(value); };
    // A single kept value gets one kept row when one option states it. Two stars with one of each
    // gives two options and falls through to the excluded rows.
    if (a.retain && a.values.size() == 1) {
        const std::size_t value = static_cast<std::size_t>(
            std::find(chosen.begin(), chosen.end(), true) - chosen.begin());
        const std::vector<std::string> options = classCountOptions(big, stars, count(value));
        if (options.size() == 1) {
            add(buildOnPanel(panel, kind, options[0], {}), true);
            return out;
        }
    }
    for (std::size_t value = 0; value < chosen.size(); ++value) {
        // Retaining excludes every value not chosen; dropping excludes every chosen value. Each
        // value may need several rows, and the first failed row ends the run.
        if (chosen[value] == a.retain) {
            continue; // kept, or not asked to go
        }
        for (const std::string& option : classCountOptions(big, stars, count(value))) {
            if (!add(buildOnPanel(panel, kind, option, {}), false)) {
                return out;
            }
        }
    }
    // Rows stay empty only when every value was kept, so no condition is needed.
    if (out.rows.empty()) {
        out.warning = "所选的值包含全部号码，无需条件";
    }
    return out;
}

} // namespace zorvane::editing

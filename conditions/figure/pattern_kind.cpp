#include "conditions/figure/pattern_kind.h"

#include "conditions/figure/figure_values.h"

#include <array>

namespace zorvane {

namespace {

constexpr std::string_view kOption = "形态";
constexpr std::array<std::string_view, 1> kOptions = {kOption};

// The number of equal digit pairs tells every pattern apart (a pair 1, two pairs 2, three of a
// kind 3, three and a pair 4, four of a kind 6, five 10), so each star count maps it to a class.
struct PatternTable {
    std::vector<std::string> captions;
    std::array<int, 11> classOfPairs{};
};

PatternTable tableOf(int stars) {
    switch (stars) {
    case 2:
        return {{"对子", "非对子"}, {1, 0}};
    case 3:
        return {{"组六", "组三", "豹子"}, {0, 1, 0, 2}};
    case 4:
        return {{"组24", "组12", "组6", "组4", "豹子"}, {0, 1, 2, 3, 0, 0, 4}};
    default:
        return {{"组120", "组60", "组30", "组20", "组10", "组5", "豹子"},
                {0, 1, 2, 3, 4, 0, 5, 0, 0, 0, 6}};
    }
}

template <int Stars> int equalPairs(const Digits& d) {
    int pairs = 0;
    for (int i = 0; i < Stars; ++i) {
        for (int j = i + 1; j < Stars; ++j) {
            pairs += d[static_cast<std::size_t>(i)] == d[static_cast<std::size_t>(j)] ? 1 : 0;
        }
    }
    return pairs;
}

struct Patterns {
    PatternTable table;
    NumberClasses classes;
};

template <int Stars> StarSet keepPatterns(const PatternTable& table, ClassMask selected) {
    return keepClasses(Stars, selected, [&](const Digits& d) {
        return table.classOfPairs[static_cast<std::size_t>(equalPairs<Stars>(d))];
    });
}

template <int Stars> Patterns makePatterns() {
    Patterns p{tableOf(Stars), {}};
    p.classes.captions = p.table.captions;
    p.classes.counts = countClasses(Stars, p.table.captions.size(), [&](const Digits& d) {
        return p.table.classOfPairs[static_cast<std::size_t>(equalPairs<Stars>(d))];
    });
    return p;
}

const Patterns& patternsOf(int stars) {
    static const auto all = perStars([](auto s) { return makePatterns<decltype(s)::value>(); });
    return all[static_cast<std::size_t>(stars - 2)];
}

StarSet patternFilter(int stars, ClassMask selected) {
    const PatternTable& table = patternsOf(stars).table;
    return atStars(stars,
                   [&](auto s) { return keepPatterns<decltype(s)::value>(table, selected); });
}

OptionCaptions patternOptions(int stars) {
    return isValidStarCount(stars) ? OptionCaptions(kOptions) : OptionCaptions();
}

ReadCondition readPattern(const KindDefinition&, const ConditionRecord& record, int stars) {
    std::string why;
    const std::optional<OptionText> cut = cutFigureText(record.text, "形态", kOptions, why);
    const std::optional<ClassMask> selected =
        cut ? readClassRow(*cut, patternsOf(stars).classes, 0, stars, why) : std::nullopt;
    if (!selected) {
        return ReadCondition::refused(why);
    }
    return boundFilter(stars, [stars, mask = *selected] { return patternFilter(stars, mask); });
}

void showPatternPanel(PanelModel& panel) {
    showFigureOptions(panel, kOptions);
    showClassValues(panel, patternsOf(panel.stars).classes, 2);
}

BuildResult buildPattern(PanelModel& panel) {
    return buildFigureRow(panel, kind::kPattern, false, "请选择形态");
}

} // namespace

const KindDefinition& patternKind() {
    static const KindDefinition definition = {
        {"形 态", showPatternPanel, buildPattern, positionRowClosed, 65},
        {kind::kPattern},
        patternOptions,
        readPattern,
    };
    return definition;
}

} // namespace zorvane

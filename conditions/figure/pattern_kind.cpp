/*
 * Defines the 形态 kind. A number's class is looked up in the star count's PatternTable from the
 * value of equalDigitPairs. One table, its captions and its class counts are built once per star
 * count on first use. Reading cuts the row, matches the values against the table's names and binds
 * a filter that keeps the numbers in the selected classes.
 */
#include "conditions/figure/pattern_kind.h"

#include "conditions/figure/figure_values.h"

#include <array>

namespace zorvane {

namespace {

constexpr std::string_view kOption = "形态";
constexpr std::array<std::string_view, 1> kOptions = {kOption};

template <int Stars> int patternClass(const PatternTable& table, const Digits& d) {
    // The value of equalDigitPairs indexes classOfPairs, which gives the pattern class.
    return table.classOfPairs[static_cast<std::size_t>(equalDigitPairs(d, Stars))];
}

struct Patterns {
    PatternTable table;
    NumberClasses classes;
};

template <int Stars> StarSet keepPatterns(const PatternTable& table, ClassMask selected) {
    return keepClasses(Stars, selected,
                       [&](const Digits& d) { return patternClass<Stars>(table, d); });
}

template <int Stars> Patterns makePatterns() {
    Patterns p{patternTable(Stars), {}};
    // Only the first table.count names become captions, and counting uses the same class count, so
    // captions and counts stay aligned.
    p.classes.captions.assign(p.table.names.begin(),
                              p.table.names.begin() + static_cast<std::ptrdiff_t>(p.table.count));
    p.classes.counts = countClasses(
        Stars, p.table.count, [&](const Digits& d) { return patternClass<Stars>(p.table, d); });
    return p;
}

const Patterns& patternsOf(int stars) {
    // The table is built for star counts 2 to 5 on the first call. Index stars - 2 lies inside the
    // array only for those counts.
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
    // The star count and mask are captured by value into the bound filter.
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

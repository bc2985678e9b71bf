/*
 * Defines the 质合 kind. A number's class counts its 质 digits by isPrime. Its ratio captions come
 * from ratioCaptions with two parts, and class counts are made once per star count. The reader
 * cuts and checks the row with the ratio sum check and binds a filter. The panel adds a note
 * saying which digits are 质 and which are 合.
 */
#include "conditions/figure/prime_kind.h"

#include "conditions/figure/figure_values.h"
#include "engine/digit_classes.h"

#include <array>

namespace zorvane {

namespace {

constexpr std::string_view kOption = "质合比";
constexpr std::array<std::string_view, 1> kOptions = {kOption};
constexpr std::string_view kNote = "质: 1 2 3 5 7    合: 0 4 6 8 9";

// Ratios run from "stars:0" down to "0:stars", so a number with p 质 digits is class stars - p.
template <int Stars> int primeClass(const Digits& d) {
    int primes = 0;
    for (int i = 0; i < Stars; ++i) {
        primes += isPrime(d[static_cast<std::size_t>(i)]) ? 1 : 0;
    }
    // E.g. at three stars the digits 2, 4, 7 hold 2 质 digits, giving class 3 - 2 = 1, the caption
    // "2:1".
    return Stars - primes;
}

template <int Stars> NumberClasses makeRatios() {
    NumberClasses c;
    c.captions = ratioCaptions(Stars, 2);
    // primeClass needs no table, so it is passed directly as the classifier.
    c.counts = countClasses(Stars, c.captions.size(), primeClass<Stars>);
    return c;
}

const NumberClasses& ratiosOf(int stars) {
    static const auto all = perStars([](auto s) { return makeRatios<decltype(s)::value>(); });
    return all[static_cast<std::size_t>(stars - 2)];
}

StarSet primeFilter(int stars, ClassMask selected) {
    return atStars(stars, [&](auto s) {
        // s.value and decltype(s)::value are the same constant star count.
        return keepClasses(s.value, selected, primeClass<decltype(s)::value>);
    });
}

OptionCaptions primeOptions(int stars) {
    return isValidStarCount(stars) ? OptionCaptions(kOptions) : OptionCaptions();
}

ReadCondition readPrime(const KindDefinition&, const ConditionRecord& record, int stars) {
    std::string why;
    const std::optional<OptionText> cut = cutFigureText(record.text, "质合", kOptions, why);
    const std::optional<ClassMask> selected =
        cut ? readClassRow(*cut, ratiosOf(stars), 2, stars, why) : std::nullopt;
    if (!selected) {
        return ReadCondition::refused(why);
    }
    return boundFilter(stars, [stars, mask = *selected] { return primeFilter(stars, mask); });
}

void showPrimePanel(PanelModel& panel) {
    showFigureOptions(panel, kOptions);
    // The note is set after showFigureOptions and before the values are shown.
    panel.note = std::string(kNote);
    showClassValues(panel, ratiosOf(panel.stars), 2);
}

BuildResult buildPrime(PanelModel& panel) {
    return buildFigureRow(panel, kind::kPrime, false, "请选择质合比");
}

} // namespace

const KindDefinition& primeKind() {
    static const KindDefinition definition = {
        {"质 合", showPrimePanel, buildPrime, positionRowClosed, 65},
        {kind::kPrime},
        primeOptions,
        readPrime,
    };
    return definition;
}

} // namespace zorvane

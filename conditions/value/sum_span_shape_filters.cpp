#include "conditions/value/sum_span_shape_filters.h"

#include "conditions/kind_definition.h"

#include "conditions/value/sum_span_shape_values.h"
#include "engine/condition_record.h"
#include "engine/number_enumeration.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace zorvane {

namespace {

// What a pair or a whole number is turned into before it is compared.
enum class Measure { Sum, Tail, Span };

// Which values of a number an option compares: its digit pairs, the whole number (three digits
// at three stars), or every digit of the number at any star count (总和, 总尾).
enum class Scope { Pairs, Whole, Total };

// Pairs: at least one considered pair in the selection, or every considered pair within the
// bound. Whole: the number's value in the selection or within the bound.
enum class Test { InSet, AtMost, AtLeast };

enum class Bound { Smallest, Largest };

// An option as the panel captions it (an empty caption is a hidden label, a gap in the row)
// and the rule it stands for.
struct OptionRule {
    std::string_view caption;
    Scope scope;
    Test test;
    Bound bound;
    bool narrowedByPositions; // selected positions choose the pairs considered
};

constexpr Bound kNoBound = Bound::Smallest; // for InSet rules, which read no bound
// At three stars a gap parts the pair options from the whole-number ones.
constexpr OptionRule kGap = {"", Scope::Pairs, Test::InSet, kNoBound, false};

// --- the options of each kind, per star count ---

constexpr std::array<OptionRule, 3> kSumTwoStars = {{
    {"和值", Scope::Pairs, Test::InSet, kNoBound, false},
    {"最大和", Scope::Pairs, Test::AtMost, Bound::Largest, false},
    {"最小和", Scope::Pairs, Test::AtLeast, Bound::Smallest, false},
}};
constexpr std::array<OptionRule, 7> kSumThreeStars = {{
    {"二码和", Scope::Pairs, Test::InSet, kNoBound, true},
    {"二码最大", Scope::Pairs, Test::AtMost, Bound::Largest, true},
    {"二码最小", Scope::Pairs, Test::AtLeast, Bound::Smallest, true},
    kGap,
    {"三码和", Scope::Whole, Test::InSet, kNoBound, false},
    {"三码最大", Scope::Whole, Test::AtMost, Bound::Largest, false},
    {"三码最小", Scope::Whole, Test::AtLeast, Bound::Smallest, false},
}};
constexpr std::array<OptionRule, 4> kSumManyStars = {{
    {"二码和", Scope::Pairs, Test::InSet, kNoBound, true},
    {"最大和", Scope::Pairs, Test::AtMost, Bound::Largest, false},
    {"最小和", Scope::Pairs, Test::AtLeast, Bound::Smallest, false},
    {"总和", Scope::Total, Test::InSet, kNoBound, false},
}};

constexpr std::array<OptionRule, 3> kTailTwoStars = {{
    {"合值", Scope::Pairs, Test::InSet, kNoBound, false},
    {"最大合", Scope::Pairs, Test::AtMost, Bound::Largest, false},
    {"最小合", Scope::Pairs, Test::AtLeast, Bound::Smallest, false},
}};
constexpr std::array<OptionRule, 7> kTailThreeStars = {{
    {"二码尾", Scope::Pairs, Test::InSet, kNoBound, true},
    {"二码最大", Scope::Pairs, Test::AtMost, Bound::Largest, true},
    {"二码最小", Scope::Pairs, Test::AtLeast, Bound::Smallest, true},
    kGap,
    {"三码尾", Scope::Whole, Test::InSet, kNoBound, false},
    {"三码最大", Scope::Whole, Test::AtMost, Bound::Largest, false},
    {"三码最小", Scope::Whole, Test::AtLeast, Bound::Smallest, false},
}};
// At four and five stars both bounds of 合尾 are read from the largest selected value.
constexpr std::array<OptionRule, 4> kTailManyStars = {{
    {"二码合", Scope::Pairs, Test::InSet, kNoBound, true},
    {"最大合", Scope::Pairs, Test::AtMost, Bound::Largest, false},
    {"最小合", Scope::Pairs, Test::AtLeast, Bound::Largest, false},
    {"总尾", Scope::Total, Test::InSet, kNoBound, false},
}};

constexpr std::array<OptionRule, 3> kSpanTwoStars = {{
    {"二码跨", Scope::Pairs, Test::InSet, kNoBound, false},
    {"最大跨", Scope::Pairs, Test::AtMost, Bound::Largest, false},
    {"最小跨", Scope::Pairs, Test::AtLeast, Bound::Smallest, false},
}};
constexpr std::array<OptionRule, 4> kSpanThreeStars = {{
    {"二码跨", Scope::Pairs, Test::InSet, kNoBound, true},
    {"二码最大", Scope::Pairs, Test::AtMost, Bound::Largest, true},
    {"二码最小", Scope::Pairs, Test::AtLeast, Bound::Smallest, true},
    {"大小跨", Scope::Whole, Test::InSet, kNoBound, false},
}};
constexpr std::array<OptionRule, 3> kSpanManyStars = {{
    {"二码跨", Scope::Pairs, Test::InSet, kNoBound, true},
    {"最大跨", Scope::Pairs, Test::AtMost, Bound::Largest, false},
    {"最小跨", Scope::Pairs, Test::AtLeast, Bound::Smallest, false},
}};

std::span<const OptionRule> rulesOf(Measure measure, int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    switch (measure) {
    case Measure::Sum:
        return stars == 2   ? std::span<const OptionRule>(kSumTwoStars)
               : stars == 3 ? std::span<const OptionRule>(kSumThreeStars)
                            : std::span<const OptionRule>(kSumManyStars);
    case Measure::Tail:
        return stars == 2   ? std::span<const OptionRule>(kTailTwoStars)
               : stars == 3 ? std::span<const OptionRule>(kTailThreeStars)
                            : std::span<const OptionRule>(kTailManyStars);
    case Measure::Span:
        return stars == 2   ? std::span<const OptionRule>(kSpanTwoStars)
               : stars == 3 ? std::span<const OptionRule>(kSpanThreeStars)
                            : std::span<const OptionRule>(kSpanManyStars);
    }
    return {};
}

// --- digit pairs, in their fixed order per star count ---

struct Pair {
    int a;
    int b;
};

template <int Stars> struct PairsOf;
template <> struct PairsOf<2> { static constexpr std::array<Pair, 1> list = {{{0, 1}}}; };
template <> struct PairsOf<3> {
    static constexpr std::array<Pair, 3> list = {{{0, 1}, {1, 2}, {0, 2}}};
};
template <> struct PairsOf<4> {
    static constexpr std::array<Pair, 6> list = {{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};
};
template <> struct PairsOf<5> {
    static constexpr std::array<Pair, 10> list = {
        {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}};
};

// The pairs an option narrowed by positions looks at: every pair with no position selected;
// with one position, the pairs that hold it; with two or more, the pair of the first two.
template <int Stars> struct ConsideredPairs {
    std::array<Pair, PairsOf<Stars>::list.size()> list{};
    std::size_t count = 0;
    bool all = false;
};

template <int Stars>
ConsideredPairs<Stars> consideredPairs(const SelectedPositions& positions, bool narrowed) {
    ConsideredPairs<Stars> considered;
    if (!narrowed || positions.count == 0) {
        considered.all = true;
        return considered;
    }
    const int a = positions.index[0];
    const int b = positions.count == 1 ? -1 : positions.index[1];
    for (const Pair& pair : PairsOf<Stars>::list) {
        const bool holdsA = pair.a == a || pair.b == a;
        const bool holdsB = b < 0 || pair.a == b || pair.b == b;
        if (holdsA && holdsB) {
            considered.list[considered.count++] = pair;
        }
    }
    return considered;
}

template <Measure M> constexpr int pairValue(int x, int y) {
    if constexpr (M == Measure::Sum) {
        return x + y;
    } else if constexpr (M == Measure::Tail) {
        return x + y >= 10 ? x + y - 10 : x + y;
    } else {
        return x > y ? x - y : y - x;
    }
}

// Three-digit value: the sum, its tail, or the span (largest digit minus smallest).
template <Measure M> int wholeValue(const Digits& d) {
    if constexpr (M == Measure::Span) {
        return std::max({d[0], d[1], d[2]}) - std::min({d[0], d[1], d[2]});
    } else {
        const int sum = d[0] + d[1] + d[2];
        return M == Measure::Tail ? sum % 10 : sum;
    }
}

bool passes(Test test, int value, const SelectedValues& values, int bound) {
    switch (test) {
    case Test::InSet:
        return values.holds(value);
    case Test::AtMost:
        return value <= bound;
    case Test::AtLeast:
        return value >= bound;
    }
    return false;
}

// Whether a pair of digits x, y passes the option's test, indexed by 10x + y; built once per call
// so that each pair of a candidate costs one look-up.
using PairVerdicts = std::array<bool, 100>;

template <Measure M> PairVerdicts pairVerdicts(Test test, const SelectedValues& values, int bound) {
    PairVerdicts verdicts{};
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            verdicts[x * 10 + y] = passes(test, pairValue<M>(x, y), values, bound);
        }
    }
    return verdicts;
}

// InSet options accept when any considered pair passes, bound options when every one does.
template <int Stars, bool Any, class PairList>
StarSet pairFilter(const PairList& pairs, std::size_t count, const PairVerdicts& verdicts) {
    return filterNumbers(Stars, [&](const Digits& d) {
        for (std::size_t i = 0; i < count; ++i) {
            const bool passed = verdicts[d[pairs[i].a] * 10 + d[pairs[i].b]];
            if (passed == Any) {
                return Any;
            }
        }
        return !Any;
    });
}

template <Measure M> StarSet wholeFilter(Test test, const SelectedValues& values, int bound) {
    std::array<bool, kLargestComparedValue + 1> verdicts{};
    for (int v = 0; v <= kLargestComparedValue; ++v) {
        verdicts[v] = passes(test, v, values, bound);
    }
    return filterNumbers(3, [&](const Digits& d) { return verdicts[wholeValue<M>(d)]; });
}

// 总和 and 总尾: the sum of every digit, or its last digit, in the selection.
template <int Stars, Measure M> StarSet totalFilter(const SelectedValues& values) {
    std::array<bool, 9 * Stars + 1> verdicts{};
    for (int v = 0; v <= 9 * Stars; ++v) {
        verdicts[static_cast<std::size_t>(v)] = values.holds(M == Measure::Tail ? v % 10 : v);
    }
    return filterNumbers(Stars, [&](const Digits& d) {
        int sum = 0;
        for (int i = 0; i < Stars; ++i) {
            sum += d[static_cast<std::size_t>(i)];
        }
        return verdicts[static_cast<std::size_t>(sum)];
    });
}

template <int Stars, Measure M>
StarSet runRule(const OptionRule& rule, std::string_view positions, const SelectedValues& values) {
    const int bound = rule.bound == Bound::Largest ? values.largest : values.smallest;
    if (rule.scope == Scope::Total) {
        return totalFilter<Stars, M>(values);
    }
    if constexpr (Stars == 3) {
        if (rule.scope == Scope::Whole) {
            return wholeFilter<M>(rule.test, values, bound);
        }
    }
    const PairVerdicts verdicts = pairVerdicts<M>(rule.test, values, bound);
    const ConsideredPairs<Stars> considered =
        consideredPairs<Stars>(readPositions(positions, Stars), rule.narrowedByPositions);
    const bool any = rule.test == Test::InSet;
    if (considered.all) {
        // The full pair list is known at compile time, so its loop unrolls.
        constexpr auto& all = PairsOf<Stars>::list;
        return any ? pairFilter<Stars, true>(all, all.size(), verdicts)
                   : pairFilter<Stars, false>(all, all.size(), verdicts);
    }
    return any ? pairFilter<Stars, true>(considered.list, considered.count, verdicts)
               : pairFilter<Stars, false>(considered.list, considered.count, verdicts);
}

template <Measure M>
StarSet measureFilter(int stars, std::string_view option, std::string_view positions,
                      std::string_view valueText) {
    const std::span<const OptionRule> rules = rulesOf(M, stars);
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& r) {
        return writtenAs(option, r.caption);
    });
    if (rule == rules.end()) {
        return {};
    }
    const SelectedValues values =
        M == Measure::Sum ? readSumValues(valueText) : readDigitValues(valueText);
    switch (stars) {
    case 2:
        return runRule<2, M>(*rule, positions, values);
    case 3:
        return runRule<3, M>(*rule, positions, values);
    case 4:
        return runRule<4, M>(*rule, positions, values);
    default:
        return runRule<5, M>(*rule, positions, values);
    }
}

// The captions of a rule table, held once per table for the panel.
template <const auto& Rules> constexpr auto kCaptions = captionsOf(Rules);

std::span<const std::string_view> optionCaptions(Measure measure, int stars) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    switch (measure) {
    case Measure::Sum:
        return stars == 2   ? std::span<const std::string_view>(kCaptions<kSumTwoStars>)
               : stars == 3 ? std::span<const std::string_view>(kCaptions<kSumThreeStars>)
                            : std::span<const std::string_view>(kCaptions<kSumManyStars>);
    case Measure::Tail:
        return stars == 2   ? std::span<const std::string_view>(kCaptions<kTailTwoStars>)
               : stars == 3 ? std::span<const std::string_view>(kCaptions<kTailThreeStars>)
                            : std::span<const std::string_view>(kCaptions<kTailManyStars>);
    case Measure::Span:
        return stars == 2   ? std::span<const std::string_view>(kCaptions<kSpanTwoStars>)
               : stars == 3 ? std::span<const std::string_view>(kCaptions<kSpanThreeStars>)
                            : std::span<const std::string_view>(kCaptions<kSpanManyStars>);
    }
    return {};
}

} // namespace

std::span<const std::string_view> sumOptions(int stars) {
    return optionCaptions(Measure::Sum, stars);
}

std::span<const std::string_view> sumTailOptions(int stars) {
    return optionCaptions(Measure::Tail, stars);
}

std::span<const std::string_view> spanOptions(int stars) {
    return optionCaptions(Measure::Span, stars);
}

StarSet sumFilter(int stars, std::string_view option, std::string_view positions,
                  std::string_view values) {
    return measureFilter<Measure::Sum>(stars, option, positions, values);
}

StarSet sumTailFilter(int stars, std::string_view option, std::string_view positions,
                      std::string_view values) {
    return measureFilter<Measure::Tail>(stars, option, positions, values);
}

StarSet spanFilter(int stars, std::string_view option, std::string_view positions,
                   std::string_view values) {
    return measureFilter<Measure::Span>(stars, option, positions, values);
}

} // namespace zorvane

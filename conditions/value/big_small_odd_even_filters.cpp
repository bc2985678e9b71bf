#include "conditions/value/big_small_odd_even_filters.h"

#include "conditions/value/digit_classes.h"
#include "engine/condition_record.h"
#include "engine/number_enumeration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace zorvane {

namespace {

// Bit k stands for position k + 1 (or, in a count set, for the count k).
using Mask = unsigned;

bool covers(Mask mask, Mask part) {
    return (mask & part) == part;
}

// Bits set in a mask of up to five positions (a table: the target may lack a popcount
// instruction, and this runs once or twice per number).
constexpr std::array<int, 32> kBitCounts = [] {
    std::array<int, 32> counts{};
    for (unsigned m = 0; m < 32; ++m) {
        counts[m] = std::popcount(m);
    }
    return counts;
}();
int countOf(Mask mask) {
    return kBitCounts[mask & 31u];
}
bool countIn(Mask counts, Mask mask) {
    return ((counts >> countOf(mask)) & 1u) != 0;
}

// The digit class a kind counts: big for 大小, odd for 单双. Its opposite (small, even) is every
// digit outside it.
enum class DigitClass { Big, Odd };

// Which positions of a candidate hold a big digit, an odd digit, a digit in V.
struct DigitMasks {
    Mask big;
    Mask odd;
    Mask inV;
    Mask of(DigitClass c) const { return c == DigitClass::Big ? big : odd; }
};

// A condition's selection, read once before the enumeration.
class Selection {
public:
    int stars;
    Mask all;
    Mask positions; // P
    ValueSelection values;

    Selection(int n, std::string_view positionText, std::string_view valueText)
        : stars(n), all(allPositions(n)), positions(positionMask(positionText, n)),
          values(ValueSelection::read(valueText)) {
        for (int k = 0; k < n; ++k) {
            for (int x = 0; x < 10; ++x) {
                const Mask bit = 1u << k;
                contribution_[k][x] = (isBig(x) ? bit : 0u) | (isOdd(x) ? bit << kOddShift : 0u) |
                                      (values.holds(x) ? bit << kInValuesShift : 0u);
            }
        }
    }

    bool hasPositions() const { return positions != 0; }
    bool hasValues() const { return !values.empty(); }
    int smallest() const { return values.smallest; }
    int largest() const { return values.largest; }

    // One table look-up per digit and no branch: digit classes follow no pattern a branch
    // predictor could learn. Positions beyond the star count contribute nothing (the
    // enumeration keeps their digits at 0).
    DigitMasks masksOf(const Digits& d) const {
        Mask m = 0;
        for (int k = 0; k < kMaxStars; ++k) {
            m |= contribution_[k][d[k]];
        }
        return {m & kFive, (m >> kOddShift) & kFive, (m >> kInValuesShift) & kFive};
    }
    Mask inValues(const Digits& d) const { return masksOf(d).inV; }

    // With positions selected: at least one selected digit in V; otherwise no test.
    bool someSelectedInValues(Mask inV) const { return !hasPositions() || (inV & positions) != 0; }

private:
    static constexpr int kOddShift = 8;
    static constexpr int kInValuesShift = 16;
    static constexpr Mask kFive = 31u;
    std::array<std::array<Mask, 10>, kMaxStars> contribution_{};
};

int largestDigit(const Digits& d, int n) {
    return *std::max_element(d.begin(), d.begin() + n);
}
int smallestDigit(const Digits& d, int n) {
    return *std::min_element(d.begin(), d.begin() + n);
}

// Every digit at the positions of `scope` satisfies `test`.
template <class Test> bool everyDigit(const Digits& d, int n, Mask scope, Test test) {
    for (int k = 0; k < n; ++k) {
        if (((scope >> k) & 1u) != 0 && !test(d[k])) {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
int indexOf(std::string_view option, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == option) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// --- options that only test digit classes, two and three stars ---

// "Class" is the kind's digit class, "other" its opposite; the panel order of both kinds.
enum class ClassOption { AllClass, AllOther, ClassOther, OtherClass, AnyClass, AnyOther };
enum class ClassOptionThree { AllClass, AllOther, TwoClass, TwoOther, AnyClass, AnyOther };

// Two stars, every option but "最大值" and "最小值": values narrow only when selected; then the
// selected position's digit, or with no position either digit, must be in V.
bool twoStarNarrowing(const Selection& s, Mask inV) {
    if (!s.hasValues()) {
        return true;
    }
    return s.hasPositions() ? covers(inV, s.positions) : inV != 0;
}

bool twoStarClassTest(ClassOption option, Mask cls, Mask all) {
    const Mask other = all & ~cls;
    switch (option) {
    case ClassOption::AllClass:
        return cls == all;
    case ClassOption::AllOther:
        return other == all;
    case ClassOption::ClassOther:
        return (cls & 1u) != 0 && (other & 2u) != 0;
    case ClassOption::OtherClass:
        return (other & 1u) != 0 && (cls & 2u) != 0;
    case ClassOption::AnyClass:
        return cls != 0;
    case ClassOption::AnyOther:
        return other != 0;
    }
    return false;
}

StarSet twoStarClassFilter(ClassOption option, DigitClass c, const Selection& s) {
    return filterNumbers(2, [&](const Digits& d) {
        const DigitMasks m = s.masksOf(d);
        return twoStarClassTest(option, m.of(c), s.all) && twoStarNarrowing(s, m.inV);
    });
}

// Three stars: "all" options test every digit (no position) or the selected ones; "two" options
// count over all three digits; "any" options distinguish one selected position from two.
bool threeStarClassTest(ClassOptionThree option, const Selection& s, Mask cls, Mask inV) {
    const Mask other = s.all & ~cls;
    const Mask p = s.positions;
    const bool hasV = s.hasValues();
    switch (option) {
    case ClassOptionThree::AllClass:
    case ClassOptionThree::AllOther: {
        const Mask wanted = option == ClassOptionThree::AllClass ? cls : other;
        const Mask scope = s.hasPositions() ? p : s.all;
        return covers(wanted, scope) && (!hasV || (inV & scope) != 0);
    }
    case ClassOptionThree::TwoClass:
    case ClassOptionThree::TwoOther: {
        const Mask wanted = option == ClassOptionThree::TwoClass ? cls : other;
        if (countOf(wanted) != 2) {
            return false;
        }
        if (!s.hasPositions()) {
            return !hasV || inV != 0;
        }
        return hasV ? (inV & p) != 0 : covers(wanted, p);
    }
    case ClassOptionThree::AnyClass:
    case ClassOptionThree::AnyOther: {
        const Mask wanted = option == ClassOptionThree::AnyClass ? cls : other;
        if (wanted == 0) {
            return false;
        }
        if (!s.hasPositions()) {
            return !hasV || inV != 0;
        }
        if (countOf(p) == 1) {
            return hasV ? (inV & p) != 0 : covers(wanted, p);
        }
        return hasV ? (inV & p) != 0 && (wanted & p) != 0 : covers(wanted, p);
    }
    }
    return false;
}

StarSet threeStarClassFilter(ClassOptionThree option, DigitClass c, const Selection& s) {
    return filterNumbers(3, [&](const Digits& d) {
        const DigitMasks m = s.masksOf(d);
        return threeStarClassTest(option, s, m.of(c), m.inV);
    });
}

// --- count options, four and five stars ---

// Which class the selected digits must belong to when positions are selected.
enum class SelectedDigits { InClass, InOther, Unrestricted };

struct CountOption {
    std::string_view name;
    Mask counts;             // bit c: c digits of the class are allowed
    bool countWithPositions; // the count is also tested when positions are selected
    SelectedDigits selected; // with positions: what every selected digit must be
};

// No position: the count, and with values at least one digit in V. Positions: the count when the
// option says so, every selected digit of the required class and, with values, in V.
bool countTest(const CountOption& option, const Selection& s, Mask cls, Mask inV) {
    const bool countOk = countIn(option.counts, cls);
    if (!s.hasPositions()) {
        return countOk && (!s.hasValues() || inV != 0);
    }
    if (option.countWithPositions && !countOk) {
        return false;
    }
    const Mask p = s.positions;
    switch (option.selected) {
    case SelectedDigits::InClass:
        if (!covers(cls, p)) {
            return false;
        }
        break;
    case SelectedDigits::InOther:
        if ((cls & p) != 0) {
            return false;
        }
        break;
    case SelectedDigits::Unrestricted:
        break;
    }
    return !s.hasValues() || covers(inV, p);
}

constexpr Mask countSet(std::initializer_list<int> allowed) {
    Mask m = 0;
    for (int c : allowed) {
        m |= 1u << c;
    }
    return m;
}

constexpr std::array<CountOption, 5> kBigSmallFourCounts = {{
    {"大数", countSet({4}), false, SelectedDigits::InClass},
    {"小数", countSet({0}), false, SelectedDigits::InOther},
    {"大=3", countSet({3}), true, SelectedDigits::InClass},
    {"小=3", countSet({1}), true, SelectedDigits::InOther},
    {"大=2", countSet({2}), true, SelectedDigits::InClass},
}};

constexpr std::array<CountOption, 11> kBigSmallFiveCounts = {{
    {"大数", countSet({5}), false, SelectedDigits::InClass},
    {"小数", countSet({0}), false, SelectedDigits::InOther},
    {"1大4小", countSet({1}), false, SelectedDigits::InClass},
    {"2大3小", countSet({2}), false, SelectedDigits::InClass},
    {"3大2小", countSet({3}), false, SelectedDigits::InClass},
    {"4大1小", countSet({4}), false, SelectedDigits::InClass},
    {"1大3小", countSet({1, 2}), false, SelectedDigits::InClass},
    {"2大2小", countSet({2, 3}), false, SelectedDigits::InClass},
    {"3大1小", countSet({3, 4}), false, SelectedDigits::InClass},
    {"1大2小", countSet({1, 2, 3}), false, SelectedDigits::InClass},
    {"2大1小", countSet({2, 3, 4}), false, SelectedDigits::InClass},
}};

// "单数" and "双数" at four stars have a rule of their own (below).
constexpr std::array<CountOption, 5> kOddEvenFourCounts = {{
    {"单=3", countSet({3}), true, SelectedDigits::InClass},
    {"双=3", countSet({1}), true, SelectedDigits::InOther},
    {"2单2双", countSet({2}), true, SelectedDigits::Unrestricted},
    {"2单1双", countSet({2, 3}), true, SelectedDigits::Unrestricted},
    {"1单2双", countSet({1, 2}), true, SelectedDigits::Unrestricted},
}};

// At five stars the odd count is tested whatever is selected; positions only say which digits
// must be in V.
constexpr std::array<CountOption, 11> kOddEvenFiveCounts = {{
    {"单数", countSet({5}), true, SelectedDigits::Unrestricted},
    {"双数", countSet({0}), true, SelectedDigits::Unrestricted},
    {"1单4双", countSet({1}), true, SelectedDigits::Unrestricted},
    {"2单3双", countSet({2}), true, SelectedDigits::Unrestricted},
    {"3单2双", countSet({3}), true, SelectedDigits::Unrestricted},
    {"4单1双", countSet({4}), true, SelectedDigits::Unrestricted},
    {"1单3双", countSet({1, 2}), true, SelectedDigits::Unrestricted},
    {"2单2双", countSet({2, 3}), true, SelectedDigits::Unrestricted},
    {"3单1双", countSet({3, 4}), true, SelectedDigits::Unrestricted},
    {"1单2双", countSet({1, 2, 3}), true, SelectedDigits::Unrestricted},
    {"2单1双", countSet({2, 3, 4}), true, SelectedDigits::Unrestricted},
}};

template <std::size_t N>
const CountOption* findCountOption(std::string_view option,
                                   const std::array<CountOption, N>& table) {
    for (const CountOption& c : table) {
        if (c.name == option) {
            return &c;
        }
    }
    return nullptr;
}

StarSet countFilter(const CountOption& option, DigitClass c, const Selection& s) {
    return filterNumbers(s.stars, [&](const Digits& d) {
        const DigitMasks m = s.masksOf(d);
        return countTest(option, s, m.of(c), m.inV);
    });
}

// --- order patterns, four and five stars ---

// Relative sizes of three digits taken left to right: 大 the largest, 中 the middle, 小 the
// smallest; all three different.
enum class Pattern { HighMidLow, HighLowMid, LowMidHigh, LowHighMid, MidHighLow, MidLowHigh };
constexpr std::array<std::string_view, 6> kPatternNames = {"大中小", "大小中", "小中大",
                                                           "小大中", "中大小", "中小大"};

bool shows(Pattern p, int a, int b, int c) {
    switch (p) {
    case Pattern::HighMidLow:
        return a > b && b > c;
    case Pattern::HighLowMid:
        return a > c && c > b;
    case Pattern::LowMidHigh:
        return a < b && b < c;
    case Pattern::LowHighMid:
        return a < c && c < b;
    case Pattern::MidHighLow:
        return c < a && a < b;
    case Pattern::MidLowHigh:
        return b < a && a < c;
    }
    return false;
}

struct Triple {
    int a, b, c; // 0-based positions, a < b < c
};

// The triples of positions in the order they are tried: 123, 124, 125, 134, ..., 345.
template <int N>
constexpr auto kTriples = [] {
    std::array<Triple, (N * (N - 1) * (N - 2)) / 6> triples{};
    std::size_t i = 0;
    for (int a = 0; a < N - 2; ++a) {
        for (int b = a + 1; b < N - 1; ++b) {
            for (int c = b + 1; c < N; ++c) {
                triples[i++] = {a, b, c};
            }
        }
    }
    return triples;
}();

// The positions of the first triple whose digits show the pattern; 0 when none does. Later
// triples never count, even when they match too. Every triple is looked up in a table of the
// pattern (index 100 x + 10 y + z) and the first hit is picked from the bits, so the test has no
// data-dependent branch.
template <int N> Mask matchingTriple(const Digits& d, const std::array<std::uint8_t, 1000>& table) {
    unsigned hits = 0;
    for (std::size_t t = 0; t < kTriples<N>.size(); ++t) {
        const Triple& tr = kTriples<N>[t];
        hits |= static_cast<unsigned>(
                    table[static_cast<std::size_t>(d[tr.a] * 100 + d[tr.b] * 10 + d[tr.c])])
                << t;
    }
    if (hits == 0) {
        return 0;
    }
    const Triple& first = kTriples<N>[static_cast<std::size_t>(std::countr_zero(hits))];
    return (1u << first.a) | (1u << first.b) | (1u << first.c);
}

template <int N> StarSet patternFilter(Pattern p, const Selection& s) {
    std::array<std::uint8_t, 1000> table{};
    for (int x = 0; x < 1000; ++x) {
        table[static_cast<std::size_t>(x)] = shows(p, x / 100, x / 10 % 10, x % 10) ? 1 : 0;
    }
    return filterNumbers(N, [&](const Digits& d) {
        const Mask triple = matchingTriple<N>(d, table);
        if (triple == 0) {
            return false;
        }
        if (s.hasValues() && (s.inValues(d) & triple) == 0) {
            return false;
        }
        return !s.hasPositions() || covers(triple, s.positions);
    });
}

// --- options on the largest and smallest digits ---

enum class Extreme { NotAbove, NotBelow, LargestIs, SmallestIs, Between };

// Four and five stars: "最大值", "最小值", "胆最大" and "胆居中" read the largest selected value,
// "胆最小" the smallest; every option but "最大值" and "最小值" needs a digit in V; with
// positions at least one selected digit must be in V. The values are looked at only once the
// digits pass, which few do.
template <int N> StarSet fourFiveStarExtremeFilter(Extreme e, const Selection& s) {
    const int lo = s.smallest();
    const int hi = s.largest();
    const bool needsValue = e != Extreme::NotAbove && e != Extreme::NotBelow;
    return filterNumbers(N, [&](const Digits& d) {
        int smallestD = d[0];
        int largestD = d[0];
        for (int k = 1; k < N; ++k) {
            smallestD = std::min(smallestD, d[k]);
            largestD = std::max(largestD, d[k]);
        }
        bool ok = false;
        switch (e) {
        case Extreme::NotAbove:
            ok = largestD <= hi;
            break;
        case Extreme::NotBelow:
            ok = smallestD >= hi;
            break;
        case Extreme::LargestIs:
            ok = largestD == hi;
            break;
        case Extreme::SmallestIs:
            ok = smallestD == lo;
            break;
        case Extreme::Between:
            ok = smallestD < hi && largestD > hi;
            break;
        }
        if (!ok) {
            return false;
        }
        const Mask inV = s.inValues(d);
        return (!needsValue || inV != 0) && s.someSelectedInValues(inV);
    });
}

// Three stars: "最大值", "最小值", "胆最小" and "胆居中" read the smallest selected value,
// "胆最大" the largest. "最大值" and "最小值" test the selected digits (all when none is
// selected) and never need a digit in V.
StarSet threeStarExtremeFilter(Extreme e, const Selection& s) {
    const int lo = s.smallest();
    const int hi = s.largest();
    const Mask scope = s.hasPositions() ? s.positions : s.all;
    return filterNumbers(3, [&](const Digits& d) {
        bool ok = false;
        switch (e) {
        case Extreme::NotAbove:
            return everyDigit(d, 3, scope, [lo](int x) { return x <= lo; });
        case Extreme::NotBelow:
            return everyDigit(d, 3, scope, [lo](int x) { return x >= lo; });
        case Extreme::LargestIs:
            ok = largestDigit(d, 3) <= hi;
            break;
        case Extreme::SmallestIs:
            ok = smallestDigit(d, 3) >= lo;
            break;
        case Extreme::Between:
            ok = smallestDigit(d, 3) < lo && largestDigit(d, 3) > lo;
            break;
        }
        const Mask inV = s.inValues(d);
        return ok && inV != 0 && s.someSelectedInValues(inV);
    });
}

// Two stars: every extreme option reads the largest selected value. "最大值" and "最小值" need
// the selected position's digit in V; the others narrow as the class options do.
StarSet twoStarExtremeFilter(Extreme e, const Selection& s) {
    const int hi = s.largest();
    return filterNumbers(2, [&](const Digits& d) {
        const Mask inV = s.inValues(d);
        switch (e) {
        case Extreme::NotAbove:
            return d[0] <= hi && d[1] <= hi && covers(inV, s.positions);
        case Extreme::NotBelow:
            return d[0] >= hi && d[1] >= hi && covers(inV, s.positions);
        case Extreme::LargestIs:
            return std::max(d[0], d[1]) == hi && twoStarNarrowing(s, inV);
        case Extreme::SmallestIs:
            return std::min(d[0], d[1]) == hi && twoStarNarrowing(s, inV);
        case Extreme::Between:
            break;
        }
        return false;
    });
}

// --- the eight filters ---

constexpr std::array<std::string_view, 10> kBigSmallTwo = {
    "大数", "小数", "大小", "小大", "含大", "含小", "最大值", "最小值", "胆最大", "胆最小"};
constexpr std::array<std::string_view, 11> kBigSmallThree = {"大数",   "小数",   "大=2",   "小=2",
                                                             "含大",   "含小",   "最大值", "最小值",
                                                             "胆最大", "胆最小", "胆居中"};
constexpr std::array<std::string_view, 6> kOddEvenTwo = {"单数", "双数", "单双",
                                                         "双单", "含单", "含双"};
constexpr std::array<std::string_view, 6> kOddEvenThree = {"单数", "双数", "单=2",
                                                           "双=2", "含单", "含双"};
constexpr std::array<std::string_view, 5> kExtremeNames = {"最大值", "最小值", "胆最大", "胆最小",
                                                           "胆居中"};

StarSet bigSmallTwoStars(std::string_view option, const Selection& s) {
    const int i = indexOf(option, kBigSmallTwo);
    if (i < 0) {
        return {};
    }
    if (i < 6) {
        return twoStarClassFilter(static_cast<ClassOption>(i), DigitClass::Big, s);
    }
    return twoStarExtremeFilter(static_cast<Extreme>(i - 6), s);
}

StarSet bigSmallThreeStars(std::string_view option, const Selection& s) {
    const int i = indexOf(option, kBigSmallThree);
    if (i < 0) {
        return {};
    }
    if (i < 6) {
        return threeStarClassFilter(static_cast<ClassOptionThree>(i), DigitClass::Big, s);
    }
    return threeStarExtremeFilter(static_cast<Extreme>(i - 6), s);
}

StarSet bigSmallFourFiveStars(std::string_view option, const Selection& s) {
    const CountOption* c = s.stars == 4 ? findCountOption(option, kBigSmallFourCounts)
                                        : findCountOption(option, kBigSmallFiveCounts);
    if (c != nullptr) {
        return countFilter(*c, DigitClass::Big, s);
    }
    if (const int p = indexOf(option, kPatternNames); p >= 0) {
        const auto pattern = static_cast<Pattern>(p);
        return s.stars == 4 ? patternFilter<4>(pattern, s) : patternFilter<5>(pattern, s);
    }
    if (const int e = indexOf(option, kExtremeNames); e >= 0) {
        const auto extreme = static_cast<Extreme>(e);
        return s.stars == 4 ? fourFiveStarExtremeFilter<4>(extreme, s)
                            : fourFiveStarExtremeFilter<5>(extreme, s);
    }
    return {};
}

StarSet oddEvenTwoStars(std::string_view option, const Selection& s) {
    const int i = indexOf(option, kOddEvenTwo);
    return i < 0 ? StarSet() : twoStarClassFilter(static_cast<ClassOption>(i), DigitClass::Odd, s);
}

StarSet oddEvenThreeStars(std::string_view option, const Selection& s) {
    const int i = indexOf(option, kOddEvenThree);
    return i < 0 ? StarSet()
                 : threeStarClassFilter(static_cast<ClassOptionThree>(i), DigitClass::Odd, s);
}

// Four stars, "单数" / "双数": with no position every digit of the class; with positions, for each
// selected p: without values d_p of the class, with values d_p in V and every other digit of the
// class (so two selected positions put every digit in the class and both selected ones in V).
StarSet oddEvenFourStarsAll(bool odd, const Selection& s) {
    return filterNumbers(4, [&](const Digits& d) {
        const DigitMasks m = s.masksOf(d);
        const Mask wanted = odd ? m.odd : s.all & ~m.odd;
        const Mask inV = m.inV;
        if (!s.hasPositions()) {
            return wanted == s.all && (!s.hasValues() || inV != 0);
        }
        if (!s.hasValues()) {
            return covers(wanted, s.positions);
        }
        const Mask outside = s.all & ~wanted;
        const bool othersOk = outside == 0 || (outside == s.positions && countOf(outside) == 1);
        return covers(inV, s.positions) && othersOk;
    });
}

StarSet oddEvenFourStars(std::string_view option, const Selection& s) {
    if (option == "单数" || option == "双数") {
        return oddEvenFourStarsAll(option == "单数", s);
    }
    const CountOption* c = findCountOption(option, kOddEvenFourCounts);
    return c == nullptr ? StarSet() : countFilter(*c, DigitClass::Odd, s);
}

StarSet oddEvenFiveStars(std::string_view option, const Selection& s) {
    const CountOption* c = findCountOption(option, kOddEvenFiveCounts);
    return c == nullptr ? StarSet() : countFilter(*c, DigitClass::Odd, s);
}

} // namespace

StarSet filterBigSmall(int stars, std::string_view option, std::string_view positions,
                       std::string_view values) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    const Selection s(stars, positions, values);
    switch (stars) {
    case 2:
        return bigSmallTwoStars(option, s);
    case 3:
        return bigSmallThreeStars(option, s);
    default:
        return bigSmallFourFiveStars(option, s);
    }
}

StarSet filterOddEven(int stars, std::string_view option, std::string_view positions,
                      std::string_view values) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    const Selection s(stars, positions, values);
    switch (stars) {
    case 2:
        return oddEvenTwoStars(option, s);
    case 3:
        return oddEvenThreeStars(option, s);
    case 4:
        return oddEvenFourStars(option, s);
    default:
        return oddEvenFiveStars(option, s);
    }
}

} // namespace zorvane

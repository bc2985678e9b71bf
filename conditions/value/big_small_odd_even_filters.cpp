#include "conditions/value/big_small_odd_even_filters.h"

#include "conditions/kind_definition.h"
#include "conditions/value/value_selection.h"
#include "engine/condition_record.h"
#include "engine/digit_classes.h"
#include "engine/number_enumeration.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>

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

// --- the options ---

// "单数" and "双数" at four stars: see oddEvenFourStarsAll.
struct EveryDigitOfParity {
    bool odd;
};

// What an option asks, by the family of rules that answers it.
using OptionRule =
    std::variant<ClassOption, ClassOptionThree, CountOption, Pattern, Extreme, EveryDigitOfParity>;

struct OptionEntry {
    std::string_view caption;
    OptionRule rule;
};

constexpr CountOption counts(std::initializer_list<int> allowed, bool withPositions,
                             SelectedDigits selected) {
    return {countSet(allowed), withPositions, selected};
}
constexpr CountOption bigCount(std::initializer_list<int> allowed) {
    return counts(allowed, false, SelectedDigits::InClass);
}
// At five stars the odd count is tested whatever is selected; positions only say which digits
// must be in V.
constexpr CountOption oddCount(std::initializer_list<int> allowed) {
    return counts(allowed, true, SelectedDigits::Unrestricted);
}

using C2 = ClassOption;
using C3 = ClassOptionThree;
using P = Pattern;
using E = Extreme;

// The options of each star count in panel order, as the panel captions them.
constexpr std::array<OptionEntry, 10> kBigSmallTwo = {{
    {"大数", C2::AllClass},
    {"小数", C2::AllOther},
    {"大 小", C2::ClassOther},
    {"小 大", C2::OtherClass},
    {"含大", C2::AnyClass},
    {"含小", C2::AnyOther},
    {"最大值", E::NotAbove},
    {"最小值", E::NotBelow},
    {"胆最大", E::LargestIs},
    {"胆最小", E::SmallestIs},
}};
constexpr std::array<OptionEntry, 11> kBigSmallThree = {{
    {"大数", C3::AllClass},
    {"小数", C3::AllOther},
    {"大 = 2", C3::TwoClass},
    {"小 = 2", C3::TwoOther},
    {"含大", C3::AnyClass},
    {"含小", C3::AnyOther},
    {"最大值", E::NotAbove},
    {"最小值", E::NotBelow},
    {"胆最大", E::LargestIs},
    {"胆最小", E::SmallestIs},
    {"胆居中", E::Between},
}};
constexpr std::array<OptionEntry, 16> kBigSmallFour = {{
    {"大数", bigCount({4})},
    {"小数", counts({0}, false, SelectedDigits::InOther)},
    {"大中小", P::HighMidLow},
    {"大小中", P::HighLowMid},
    {"大 = 3", counts({3}, true, SelectedDigits::InClass)},
    {"小 = 3", counts({1}, true, SelectedDigits::InOther)},
    {"小中大", P::LowMidHigh},
    {"小大中", P::LowHighMid},
    {"大 = 2", counts({2}, true, SelectedDigits::InClass)},
    {"胆居中", E::Between},
    {"中大小", P::MidHighLow},
    {"中小大", P::MidLowHigh},
    {"最大值", E::NotAbove},
    {"最小值", E::NotBelow},
    {"胆最大", E::LargestIs},
    {"胆最小", E::SmallestIs},
}};
constexpr std::array<OptionEntry, 22> kBigSmallFive = {{
    {"大数", bigCount({5})},         {"小数", counts({0}, false, SelectedDigits::InOther)},
    {"最大值", E::NotAbove},         {"最小值", E::NotBelow},
    {"1大4小", bigCount({1})},       {"2大3小", bigCount({2})},
    {"3大2小", bigCount({3})},       {"4大1小", bigCount({4})},
    {"1大3小", bigCount({1, 2})},    {"2大2小", bigCount({2, 3})},
    {"3大1小", bigCount({3, 4})},    {"胆居中", E::Between},
    {"大中小", P::HighMidLow},       {"大小中", P::HighLowMid},
    {"小中大", P::LowMidHigh},       {"胆最大", E::LargestIs},
    {"小大中", P::LowHighMid},       {"中大小", P::MidHighLow},
    {"中小大", P::MidLowHigh},       {"胆最小", E::SmallestIs},
    {"1大2小", bigCount({1, 2, 3})}, {"2大1小", bigCount({2, 3, 4})},
}};

constexpr std::array<OptionEntry, 6> kOddEvenTwo = {{
    {"单数", C2::AllClass},
    {"双数", C2::AllOther},
    {"单 双", C2::ClassOther},
    {"双 单", C2::OtherClass},
    {"含单", C2::AnyClass},
    {"含双", C2::AnyOther},
}};
constexpr std::array<OptionEntry, 6> kOddEvenThree = {{
    {"单数", C3::AllClass},
    {"双数", C3::AllOther},
    {"单 = 2", C3::TwoClass},
    {"双 = 2", C3::TwoOther},
    {"含单", C3::AnyClass},
    {"含双", C3::AnyOther},
}};
constexpr std::array<OptionEntry, 7> kOddEvenFour = {{
    {"单数", EveryDigitOfParity{true}},
    {"双数", EveryDigitOfParity{false}},
    {"单 = 3", counts({3}, true, SelectedDigits::InClass)},
    {"双 = 3", counts({1}, true, SelectedDigits::InOther)},
    {"2单2双", counts({2}, true, SelectedDigits::Unrestricted)},
    {"2单1双", counts({2, 3}, true, SelectedDigits::Unrestricted)},
    {"1单2双", counts({1, 2}, true, SelectedDigits::Unrestricted)},
}};
constexpr std::array<OptionEntry, 11> kOddEvenFive = {{
    {"单数", oddCount({5})},
    {"双数", oddCount({0})},
    {"1单2双", oddCount({1, 2, 3})},
    {"2单1双", oddCount({2, 3, 4})},
    {"1单4双", oddCount({1})},
    {"2单3双", oddCount({2})},
    {"3单2双", oddCount({3})},
    {"4单1双", oddCount({4})},
    {"1单3双", oddCount({1, 2})},
    {"2单2双", oddCount({2, 3})},
    {"3单1双", oddCount({3, 4})},
}};

std::span<const OptionEntry> optionTable(DigitClass c, int stars) {
    switch (stars) {
    case 2:
        return c == DigitClass::Big ? std::span<const OptionEntry>(kBigSmallTwo) : kOddEvenTwo;
    case 3:
        return c == DigitClass::Big ? std::span<const OptionEntry>(kBigSmallThree) : kOddEvenThree;
    case 4:
        return c == DigitClass::Big ? std::span<const OptionEntry>(kBigSmallFour) : kOddEvenFour;
    case 5:
        return c == DigitClass::Big ? std::span<const OptionEntry>(kBigSmallFive) : kOddEvenFive;
    default:
        return {};
    }
}

constexpr auto kBigSmallTwoCaptions = captionsOf(kBigSmallTwo);
constexpr auto kBigSmallThreeCaptions = captionsOf(kBigSmallThree);
constexpr auto kBigSmallFourCaptions = captionsOf(kBigSmallFour);
constexpr auto kBigSmallFiveCaptions = captionsOf(kBigSmallFive);
constexpr auto kOddEvenTwoCaptions = captionsOf(kOddEvenTwo);
constexpr auto kOddEvenThreeCaptions = captionsOf(kOddEvenThree);
constexpr auto kOddEvenFourCaptions = captionsOf(kOddEvenFour);
constexpr auto kOddEvenFiveCaptions = captionsOf(kOddEvenFive);

StarSet runOption(const OptionRule& rule, DigitClass c, const Selection& s) {
    if (const auto* o = std::get_if<ClassOption>(&rule)) {
        return twoStarClassFilter(*o, c, s);
    }
    if (const auto* o = std::get_if<ClassOptionThree>(&rule)) {
        return threeStarClassFilter(*o, c, s);
    }
    if (const auto* o = std::get_if<CountOption>(&rule)) {
        return countFilter(*o, c, s);
    }
    if (const auto* p = std::get_if<Pattern>(&rule)) {
        return s.stars == 4 ? patternFilter<4>(*p, s) : patternFilter<5>(*p, s);
    }
    if (const auto* e = std::get_if<Extreme>(&rule)) {
        switch (s.stars) {
        case 2:
            return twoStarExtremeFilter(*e, s);
        case 3:
            return threeStarExtremeFilter(*e, s);
        case 4:
            return fourFiveStarExtremeFilter<4>(*e, s);
        default:
            return fourFiveStarExtremeFilter<5>(*e, s);
        }
    }
    return oddEvenFourStarsAll(std::get<EveryDigitOfParity>(rule).odd, s);
}

StarSet filterByOption(DigitClass c, int stars, std::string_view option, std::string_view positions,
                       std::string_view values) {
    for (const OptionEntry& entry : optionTable(c, stars)) {
        if (writtenAs(option, entry.caption)) {
            return runOption(entry.rule, c, Selection(stars, positions, values));
        }
    }
    return {};
}

} // namespace

std::span<const std::string_view> bigSmallOptions(int stars) {
    switch (stars) {
    case 2:
        return kBigSmallTwoCaptions;
    case 3:
        return kBigSmallThreeCaptions;
    case 4:
        return kBigSmallFourCaptions;
    case 5:
        return kBigSmallFiveCaptions;
    default:
        return {};
    }
}

std::span<const std::string_view> oddEvenOptions(int stars) {
    switch (stars) {
    case 2:
        return kOddEvenTwoCaptions;
    case 3:
        return kOddEvenThreeCaptions;
    case 4:
        return kOddEvenFourCaptions;
    case 5:
        return kOddEvenFiveCaptions;
    default:
        return {};
    }
}

StarSet filterBigSmall(int stars, std::string_view option, std::string_view positions,
                       std::string_view values) {
    return filterByOption(DigitClass::Big, stars, option, positions, values);
}

StarSet filterOddEven(int stars, std::string_view option, std::string_view positions,
                      std::string_view values) {
    return filterByOption(DigitClass::Odd, stars, option, positions, values);
}

} // namespace zorvane

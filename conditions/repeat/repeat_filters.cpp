#include "conditions/repeat/repeat_filters.h"

#include "conditions/repeat/digit_selection.h"
#include "engine/number_enumeration.h"

#include <bit>

namespace zorvane {

using namespace repeat_detail;

namespace {

// Repeat pattern values besides 0 and the group sizes 2 ... 5.
constexpr int kTwoPairs = -1;
constexpr int kThreeAndPair = -2;

// The repeat pattern of a number (0, the size of its one group, kTwoPairs or kThreeAndPair) and
// its repeated digits, the digits that occur more than once.
struct RepeatPattern {
    int value = 0;
    DigitMask repeated = 0;
};

RepeatPattern repeatPatternOf(const Digits& d, int stars) {
    // The digits seen once and those seen again: no counters to clear per number.
    DigitMask seen = 0;
    DigitMask again = 0;
    for (int k = 0; k < stars; ++k) {
        const DigitMask bit = bitOf(d[k]);
        again = static_cast<DigitMask>(again | (seen & bit));
        seen = static_cast<DigitMask>(seen | bit);
    }
    RepeatPattern p;
    p.repeated = again;
    if (again == 0) {
        return p;
    }
    const int different = std::popcount(seen);
    if ((again & (again - 1)) == 0) {
        // One repeated digit, every other digit once.
        p.value = stars - different + 1;
    } else {
        // Two repeated digits: 2 + 2 (+ 1) with three or two different digits at five stars,
        // or 3 + 2 with two.
        p.value = stars == 5 && different == 2 ? kThreeAndPair : kTwoPairs;
    }
    return p;
}

bool equalDigits(int a, int b) {
    return a == b;
}

// The value rule of the three- to five-star filters: a repeated digit must be selected; a number
// without one needs at least one selected digit.
bool valuesHold(const Selection& s, const RepeatPattern& p, const Digits& d, int stars) {
    if (!s.hasValues()) {
        return true;
    }
    return s.anyInValues(p.repeated != 0 ? p.repeated : digitMaskOf(d, stars));
}

StarSet twoStars(int c, const Selection& s) {
    return filterNumbers(2, [&](const Digits& d) {
        const int r = d[0] == d[1] ? 2 : 0;
        if (r == 2 && s.hasValues() && !s.inValues(d[0])) {
            return false;
        }
        if (r != c) {
            return false;
        }
        return !s.hasValues() || s.inValues(d[0]) || s.inValues(d[1]);
    });
}

StarSet threeStars(int c, const Selection& s) {
    return filterNumbers(3, [&](const Digits& d) {
        if (c == 0 && s.hasPositions()) {
            return !selectedDigitRelated(d, 3, s.positions, equalDigits);
        }
        const RepeatPattern p = repeatPatternOf(d, 3);
        if (!valuesHold(s, p, d, 3)) {
            return false;
        }
        if (c == 4 ? p.value == 0 : p.value != c) {
            return false;
        }
        for (int pos : s.positions) {
            if (d[pos] != d[(pos + 1) % 3] && d[pos] != d[(pos + 2) % 3]) {
                return false;
            }
        }
        return true;
    });
}

bool countHolds(int c, int r, int stars) {
    if (stars == 4 && c == 5) {
        return r != 0;
    }
    if (c == 2) {
        return r == 2 || r == kTwoPairs;
    }
    return r == c;
}

// Four and five stars share one shape; only the position test differs: at five stars a selected
// digit must also be a selected value.
template <int Stars> StarSet fourOrFiveStars(int c, const Selection& s) {
    return filterNumbers(Stars, [&](const Digits& d) {
        if (c == 0 && s.hasPositions()) {
            return !selectedDigitRelated(d, Stars, s.positions, equalDigits);
        }
        const RepeatPattern p = repeatPatternOf(d, Stars);
        if (!valuesHold(s, p, d, Stars)) {
            return false;
        }
        if (!countHolds(c, p.value, Stars)) {
            return false;
        }
        if (p.repeated != 0) {
            for (int pos : s.positions) {
                if ((p.repeated & bitOf(d[pos])) == 0) {
                    return false;
                }
                if (Stars == 5 && s.hasValues() && !s.inValues(d[pos])) {
                    return false;
                }
            }
        }
        return true;
    });
}

} // namespace

StarSet repeatFilter(const RepeatArgs& args) {
    return filterByStarCount(args, {twoStars, threeStars, fourOrFiveStars<4>, fourOrFiveStars<5>});
}

} // namespace zorvane

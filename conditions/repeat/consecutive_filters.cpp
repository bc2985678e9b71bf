/*
 * Selects the 连号 numbers of 2 ... 5 stars for a row's count code. consecutiveFilter reads the
 * selection once, and filterByStarCount hands it to that star count's function, which gives
 * filterNumbers a test for each number. Two digits are consecutive when they differ by 1 on the
 * circle, so 9 and 0 count. Positive codes are run sizes and negative codes name patterns of
 * separate runs. Code 0 with positions asks that no selected digit be consecutive with any other
 * digit. Values and positions then narrow which run digits must be selected.
 */
#include "conditions/repeat/digit_selection.h"
#include "conditions/repeat/repeat_filters.h"
#include "engine/number_enumeration.h"

#include <array>

namespace zorvane {

using namespace repeat_detail;

namespace {

// Count codes of the two patterns of separate runs.
constexpr int kTwoRunsOfTwo = -1;
// Used only at five stars: five different digits as one run of three and one run of two.
constexpr int kThreeAndTwo = -2;

// Wraps consecutive as the relation that selectedDigitRelated tests for code 0 with positions.
bool consecutiveDigits(int a, int b) {
    return consecutive(a, b);
}

// The selected positions as written, followed digit to digit: every selected digit is one of
// the run digits and, from the second position on, consecutive with the digit before it.
bool positionsFollowRun(const Digits& d, const std::vector<int>& positions, DigitMask run) {
    // Example: digits 3 4 5 8 with run {3,4,5}. Positions written "12" give 3 then 4, both run
    // digits and consecutive, so the test passes. Written "14", it fails at 8.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int digit = d[positions[i]];
        if ((run & bitOf(digit)) == 0) {
            return false;
        }
        if (i > 0 && !consecutive(digit, d[positions[i - 1]])) {
            return false;
        }
    }
    return true;
}

StarSet twoStars(int c, const Selection& s) {
    return filterNumbers(2, [&](const Digits& d) {
        // At two stars the only codes that select anything are 2 (the digits are consecutive) and
        // 0 (they are not).
        const int r = consecutive(d[0], d[1]) ? 2 : 0;
        if (r != c) {
            return false;
        }
        if (!s.hasValues()) {
            return true;
        }
        // With positions, some selected position must hold a selected value. Without positions,
        // either digit may.
        if (s.hasPositions()) {
            for (int p : s.positions) {
                if (s.inValues(d[p])) {
                    return true;
                }
            }
            return false;
        }
        return s.inValues(d[0]) || s.inValues(d[1]);
    });
}

StarSet threeStars(int c, const Selection& s) {
    DigitMask positionSet = 0;
    for (int p : s.positions) {
        positionSet = static_cast<DigitMask>(positionSet | bitOf(p));
    }
    // All three positions select nothing more than no position does.
    constexpr DigitMask kAllThree = 0b111;
    const bool positionTest = positionSet != 0 && positionSet != kAllThree;
    // With positionSet nonzero, this is true when exactly one position is set. It is read only
    // when positionTest holds.
    const bool single = (positionSet & (positionSet - 1)) == 0;
    // For a single position p the two others; for a pair, the pair.
    int first = 0;
    int second = 0;
    int third = 0;
    if (positionTest) {
        std::array<int, 3> found{};
        int n = 0;
        int rest = 0;
        for (int p = 0; p < 3; ++p) {
            if ((positionSet & bitOf(p)) != 0) {
                found[n++] = p;
            } else {
                rest = p;
            }
        }
        first = found[0];
        // Example: position 2 alone gives set 0b010, so first=1, second=2, third=0. Positions 1
        // and 3 give 0b101, so first=0, second=2, third=1 (the rest).
        second = single ? (first + 1) % 3 : found[1];
        third = single ? (first + 2) % 3 : rest;
    }

    return filterNumbers(3, [&, first, second, third](const Digits& d) {
        if (c == 0 && s.hasPositions()) {
            // With positions, code 0 keeps the numbers whose selected digits are consecutive with
            // no other digit.
            return !selectedDigitRelated(d, 3, s.positions, consecutiveDigits);
        }
        const int r = kRunsOfMask[digitMaskOf(d, 3)].runValue;
        // At three stars, code 4 means any run (largest run of at least 2). Other codes need the
        // largest run to be exactly that size, so 0 means no two digits are consecutive.
        if (c == 4 ? r == 0 : r != c) {
            return false;
        }
        if (positionTest) {
            if (single) {
                // One position: its digit must be consecutive with one of the other two, and must
                // be a selected value if values are given. Two positions: those two digits must be
                // consecutive, and one of them a value.
                return (consecutive(d[first], d[second]) || consecutive(d[first], d[third])) &&
                       (!s.hasValues() || s.inValues(d[first]));
            }
            return consecutive(d[first], d[second]) &&
                   (!s.hasValues() || s.inValues(d[first]) || s.inValues(d[second]));
        }
        if (!s.hasValues()) {
            return true;
        }
        // The first consecutive pair in the order (1,2), (2,3), (1,3) carries the value.
        if (consecutive(d[0], d[1])) {
            // Example: for 3 5 4, the pair (1,2) holds 3 and 5, which are not consecutive. The
            // pair (2,3) holds 5 and 4, so only 5 and 4 are tested against the values.
            return s.inValues(d[0]) || s.inValues(d[1]);
        }
        if (consecutive(d[1], d[2])) {
            return s.inValues(d[1]) || s.inValues(d[2]);
        }
        if (consecutive(d[0], d[2])) {
            return s.inValues(d[0]) || s.inValues(d[2]);
        }
        // When no pair is consecutive, any digit may carry the value.
        return s.inValues(d[0]) || s.inValues(d[1]) || s.inValues(d[2]);
    });
}

StarSet fourStars(int c, const Selection& s) {
    return filterNumbers(4, [&](const Digits& d) {
        if (c == 0 && s.hasPositions()) {
            return !selectedDigitRelated(d, 4, s.positions, consecutiveDigits);
        }
        const DigitMask digits = digitMaskOf(d, 4);
        const Runs& runs = kRunsOfMask[digits];
        DigitMask run = 0;
        if (c == kTwoRunsOfTwo) {
            // Four different digits in exactly two runs of two, e.g. 1 2 6 7. Every digit is then
            // a run digit.
            if (runs.digitCount != 4 || runs.runsOfTwo != 2) {
                return false;
            }
            run = digits;
        } else {
            // The run digits are those linked to another digit. Code 5 means any run; other codes
            // need the largest run to be exactly that size.
            run = runs.linked;
            if (c == 5 ? runs.runValue == 0 : runs.runValue != c) {
                return false;
            }
        }
        // With code 0 no digit is linked, so the values are tested against all the digits.
        if (s.hasValues() && !s.anyInValues(c != 0 ? run : digits)) {
            return false;
        }
        if (!s.hasPositions()) {
            return true;
        }
        // One position must hold a run digit. Two or three positions must follow the run in the
        // order written. More than three add no test.
        switch (s.positions.size()) {
        case 1:
            return (run & bitOf(d[s.positions[0]])) != 0;
        case 2:
        case 3:
            return positionsFollowRun(d, s.positions, run);
        default:
            return true;
        }
    });
}

StarSet fiveStars(int c, const Selection& s) {
    return filterNumbers(5, [&](const Digits& d) {
        if (c == 0 && s.hasPositions()) {
            return !selectedDigitRelated(d, 5, s.positions, consecutiveDigits);
        }
        const DigitMask digits = digitMaskOf(d, 5);
        const Runs& runs = kRunsOfMask[digits];
        DigitMask run = 0;
        if (c == kThreeAndTwo) {
            // Five different digits split into one run of three and one run of two, e.g. 1 2 3 7
            // 8.
            if (runs.digitCount != 5 || runs.runsOfThree != 1 || runs.runsOfTwo != 1) {
                return false;
            }
            run = digits;
        } else if (c == kTwoRunsOfTwo) {
            // The number has either exactly two runs, both of two digits (e.g. 1 1 2 5 6), or five
            // different digits as two pairs and one single. In both cases the run digits are those
            // of the pairs only.
            const bool twoRuns = runs.runCount == 2 && runs.runsOfTwo == 2;
            const bool twoRunsAndOne =
                runs.digitCount == 5 && runs.runsOfTwo == 2 && runs.runsOfOne == 1;
            if (!twoRuns && !twoRunsAndOne) {
                return false;
            }
            run = runs.inRunsOfTwo;
        } else {
            // Other codes compare against the ascending-walk value. For example, 2 3 4 7 9 has the
            // steps 2 to 3 to 4, giving value 3 with digits {2,3,4}.
            if (runs.ascendingRunValue != c) {
                return false;
            }
            run = runs.ascendingRunDigits;
        }
        if (!s.hasValues()) {
            return true; // positions alone add no test
        }
        // Every selected position must hold a selected value, and the positions must follow the
        // run as written.
        if (s.hasPositions()) {
            for (int p : s.positions) {
                if (!s.inValues(d[p])) {
                    return false;
                }
            }
            return positionsFollowRun(d, s.positions, run);
        }
        // Otherwise some run digit must be a value, or, with code 0, any digit.
        return s.anyInValues(c != 0 ? run : digits);
    });
}

} // namespace

StarSet consecutiveFilter(const RepeatArgs& args) {
    // The functions are listed for 2, 3, 4 and 5 stars in that order, as filterByStarCount indexes
    // them.
    return filterByStarCount(args, {twoStars, threeStars, fourStars, fiveStars});
}

} // namespace zorvane

#pragma once
// Pieces shared by the repeat and consecutive filters: the selected positions and values as the
// filters test them, how a row reaches the filter of its star count, and the runs of consecutive
// digits of every set of digits.

#include "conditions/repeat/repeat_filters.h"
#include "engine/number_enumeration.h"
#include "engine/number_list.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zorvane::repeat_detail {

// A set of digits: bit d stands for the digit d.
using DigitMask = std::uint16_t;

constexpr DigitMask bitOf(int digit) {
    return static_cast<DigitMask>(1U << digit);
}

// The positions (0-based, in the order written) and the values of a condition.
struct Selection {
    std::vector<int> positions;
    DigitMask values = 0;
    bool valid = true; // false when the position string names a position the number lacks

    bool hasPositions() const { return !positions.empty(); }
    bool hasValues() const { return values != 0; }
    bool inValues(int digit) const { return (values & bitOf(digit)) != 0; }
    bool anyInValues(DigitMask digits) const { return (values & digits) != 0; }
};

inline Selection readSelection(const RepeatArgs& args) {
    Selection s;
    for (char c : args.values) {
        if (c >= '0' && c <= '9') {
            s.values = static_cast<DigitMask>(s.values | bitOf(c - '0'));
        }
    }
    s.positions.reserve(args.positions.size());
    for (char c : args.positions) {
        if (c < '1' || c > '0' + args.stars) {
            s.valid = false;
            s.positions.clear();
            break;
        }
        s.positions.push_back(c - '1');
    }
    return s;
}

// The filter of one star count: the numbers matching the count code and the selection.
using StarCountFilter = StarSet (*)(int countCode, const Selection& s);

// A row's numbers: its selection read once and handed to the filter of its star count, given for
// 2 ... 5 stars in that order. A position the number lacks or a star count outside 2 ... 5
// selects no number.
inline StarSet
filterByStarCount(const RepeatArgs& args,
                  const std::array<StarCountFilter, kMaxStars - kMinStars + 1>& byStarCount) {
    const Selection s = readSelection(args);
    if (!s.valid || !isValidStarCount(args.stars)) {
        return {};
    }
    return byStarCount[static_cast<std::size_t>(args.stars - kMinStars)](args.countCode, s);
}

// Which digits the first `stars` places hold, one bit a digit.
inline DigitMask digitMaskOf(const Digits& d, int stars) {
    DigitMask m = 0;
    for (int k = 0; k < stars; ++k) {
        m = static_cast<DigitMask>(m | bitOf(d[k]));
    }
    return m;
}

constexpr bool consecutive(int a, int b) {
    const int diff = a > b ? a - b : b - a;
    return diff == 1 || diff == 9;
}

// True when the digit at some selected position stands in `related` to the digit at another
// position ("0 重": equal, "0 连": consecutive).
template <class Related>
bool selectedDigitRelated(const Digits& d, int stars, const std::vector<int>& positions,
                          Related related) {
    for (int p : positions) {
        for (int q = 0; q < stars; ++q) {
            if (q != p && related(d[p], d[q])) {
                return true;
            }
        }
    }
    return false;
}

// How a set of different digits splits into runs on the circle 0 ... 9, 0.
struct Runs {
    std::uint8_t digitCount = 0; // m, the number of different digits
    std::uint8_t runValue = 0;   // the largest run's size when at least 2, else 0
    std::uint8_t runCount = 0;   // runs of any size, single digits included
    std::uint8_t runsOfOne = 0;
    std::uint8_t runsOfTwo = 0;
    std::uint8_t runsOfThree = 0;
    DigitMask linked = 0;      // digits consecutive with another digit of the set
    DigitMask inRunsOfTwo = 0; // the digits of the runs of exactly two
    // The run as the five-star filter finds it: walking the digits in ascending order, the
    // longest stretch of steps (the first when several are equally long), lengthened through
    // the link from 9 to 0 when both occur. Its value (steps + 1, or 0) and its digits.
    std::uint8_t ascendingRunValue = 0;
    DigitMask ascendingRunDigits = 0;
};

constexpr Runs runsOf(DigitMask mask) {
    Runs r;
    const auto has = [mask](int digit) { return (mask & bitOf(digit)) != 0; };
    for (int d = 0; d < 10; ++d) {
        if (has(d)) {
            ++r.digitCount;
            if (has((d + 1) % 10) || has((d + 9) % 10)) {
                r.linked = static_cast<DigitMask>(r.linked | bitOf(d));
            }
        }
    }
    if (r.digitCount == 10) {
        r.runValue = 10;
        r.runCount = 1;
    } else {
        int start = 0; // a digit of the circle after a gap, so that no run is split
        while (!has(start) || has((start + 9) % 10)) {
            if (++start == 10) {
                start = -1; // no digit at all
                break;
            }
        }
        for (int i = 0; start >= 0 && i < 10;) {
            const int first = (start + i) % 10;
            if (!has(first)) {
                ++i;
                continue;
            }
            int size = 0;
            DigitMask members = 0;
            while (i < 10 && has((start + i) % 10)) {
                members = static_cast<DigitMask>(members | bitOf((start + i) % 10));
                ++size;
                ++i;
            }
            ++r.runCount;
            r.runsOfOne = static_cast<std::uint8_t>(r.runsOfOne + (size == 1));
            r.runsOfThree = static_cast<std::uint8_t>(r.runsOfThree + (size == 3));
            if (size == 2) {
                ++r.runsOfTwo;
                r.inRunsOfTwo = static_cast<DigitMask>(r.inRunsOfTwo | members);
            }
            if (size >= 2 && size > r.runValue) {
                r.runValue = static_cast<std::uint8_t>(size);
            }
        }
    }

    // The ascending walk.
    std::array<int, 10> t{};
    int m = 0;
    for (int d = 0; d < 10; ++d) {
        if (has(d)) {
            t[m++] = d;
        }
    }
    if (m <= 1) {
        return r;
    }
    int best = 0;
    int bestEnd = 0;
    for (int i = 1, stretch = 0; i < m; ++i) {
        stretch = t[i] == t[i - 1] + 1 ? stretch + 1 : 0;
        if (stretch > best) {
            best = stretch;
            bestEnd = i;
        }
    }
    DigitMask digits = 0;
    for (int i = bestEnd - best; best > 0 && i <= bestEnd; ++i) {
        digits = static_cast<DigitMask>(digits | bitOf(t[i]));
    }
    if (t[0] == 0 && t[m - 1] == 9) {
        const bool up = t[1] == t[0] + 1;
        const bool down = t[m - 1] == t[m - 2] + 1;
        if (best == 0) {
            best = 1;
            digits = static_cast<DigitMask>(bitOf(0) | bitOf(9));
        } else if (up || down) {
            best += (up ? 1 : 0) + (down ? 1 : 0);
            // The run through 9 and 0: up from 0 and down from 9 while the digits follow.
            digits = static_cast<DigitMask>(bitOf(0) | bitOf(9));
            for (int d = 1; d < 9 && has(d); ++d) {
                digits = static_cast<DigitMask>(digits | bitOf(d));
            }
            for (int d = 8; d > 0 && has(d); --d) {
                digits = static_cast<DigitMask>(digits | bitOf(d));
            }
        }
    }
    r.ascendingRunValue = static_cast<std::uint8_t>(best > 0 ? best + 1 : 0);
    r.ascendingRunDigits = digits;
    return r;
}

// The runs of every set of digits, computed once at compile time.
inline constexpr std::array<Runs, 1024> kRunsOfMask = [] {
    std::array<Runs, 1024> table{};
    for (int mask = 0; mask < 1024; ++mask) {
        table[mask] = runsOf(static_cast<DigitMask>(mask));
    }
    return table;
}();

} // namespace zorvane::repeat_detail

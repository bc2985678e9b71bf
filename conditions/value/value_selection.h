#pragma once
// The reading of a condition's selected positions and values, shared by the value kinds. The
// digit classes they filter by are the engine's (engine/digit_classes.h).
//
// The selections are held as bit masks so that a filter tests a candidate with a few integer
// operations: bit k of a position mask stands for position k + 1, bit v of a value mask for the
// digit v.

#include "engine/digit_classes.h"

#include <string_view>

namespace zorvane {

constexpr bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The selected values of a value string ("057"). Characters other than digits are ignored, so a
// hand-written text can narrow a condition but never make it read out of range.
struct ValueSelection {
    unsigned mask = 0; // bit v: the digit v is selected
    int smallest = 0;  // the first digit of the string, 0 when it holds none
    int largest = 0;   // the last digit of the string, 0 when it holds none

    bool empty() const { return mask == 0; }
    bool holds(int digit) const { return ((mask >> digit) & 1u) != 0; }

    static ValueSelection read(std::string_view values) {
        ValueSelection s;
        bool first = true;
        for (char c : values) {
            if (!isDigitChar(c)) {
                continue;
            }
            const int v = c - '0';
            s.mask |= 1u << v;
            if (first) {
                s.smallest = v;
                first = false;
            }
            s.largest = v;
        }
        return s;
    }
};

// The selected positions of a position string ("13") for a star count. Positions outside
// 1 ... stars and characters other than digits are ignored.
inline unsigned positionMask(std::string_view positions, int stars) {
    unsigned mask = 0;
    for (char c : positions) {
        if (c >= '1' && c < '1' + stars) {
            mask |= 1u << (c - '1');
        }
    }
    return mask;
}

// The mask of every position of a star count.
constexpr unsigned allPositions(int stars) {
    return (1u << stars) - 1u;
}

} // namespace zorvane

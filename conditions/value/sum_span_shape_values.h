#pragma once
// How the sum, sum-tail, span and shape filters read their selected values and positions.
//
// 和值 writes its values as whole numbers separated by ";" ("5;10;15"); 合尾, 跨度 and 异形态
// write single digits without separators ("057"). Hand-written texts are read the same way:
// anything that is not a value simply matches nothing, and nothing is read past the text's end.

#include "engine/number_enumeration.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zorvane {

// The largest value any of these filters compares (a three-digit sum).
constexpr int kLargestComparedValue = 27;

struct SelectedValues {
    std::uint64_t members = 0; // bit x set when the value x (0 ... 63) is selected
    int smallest = 0;          // the first selected value; 0 when none is written
    int largest = 0;           // the last selected value; 0 when none is written

    bool empty() const { return members == 0; }
    bool holds(int x) const { return x >= 0 && x < 64 && ((members >> x) & 1U) != 0; }
};

// 和值: x is selected when ";" + text + ";" contains ";x;" (so 1 matches neither 10 nor 15).
// The smallest and largest are the first and last ";" entries read as whole numbers (leading
// spaces skipped, then decimal digits; no digits read as 0).
SelectedValues readSumValues(std::string_view text);

// 合尾, 跨度, 异形态: a digit is selected when its character occurs in the text; the smallest
// and largest are the first and last characters read as digits (a non-digit reads as 0).
SelectedValues readDigitValues(std::string_view text);

// The selected positions (1 ... stars) as 0-based digit indexes, in the order they are written,
// each once. Characters that name no position of the star count are skipped.
struct SelectedPositions {
    std::array<int, kMaxStars> index{};
    int count = 0;
    std::uint32_t mask = 0; // bit i set when digit index i is selected
};

SelectedPositions readPositions(std::string_view text, int stars);

} // namespace zorvane

/*
 * Reads the value and position strings of the sum, sum-tail, span and shape filters into bit masks
 * plus first and last values. Characters that name no value or position are skipped, so no text
 * reads past its end or sets a bit outside the masks.
 */
#include "conditions/value/sum_span_shape_values.h"

#include <string>

namespace zorvane {

namespace {

constexpr int kMembershipRange = 64;

int digitOf(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Leading spaces skipped, then decimal digits; capped so that no text can overflow it.
int wholeNumberAtStart(std::string_view entry) {
    std::size_t i = 0;
    while (i < entry.size() && entry[i] == ' ') {
        ++i;
    }
    int value = 0;
    for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i) {
        // Past 1000000 further digits are still consumed but dropped, so the result stays below
        // 10000000.
        if (value < 1000000) {
            value = value * 10 + (entry[i] - '0');
        }
    }
    return value;
}

} // namespace

SelectedValues readSumValues(std::string_view text) {
    SelectedValues values;
    if (text.empty()) {
        return values;
    }
    const std::string framed = ";" + std::string(text) + ";";
    // Example: "5;10;15" becomes ";5;10;15;", which holds ";10;" but not ";1;", so 1 stays
    // unselected.
    for (int x = 0; x < kMembershipRange; ++x) {
        if (framed.find(";" + std::to_string(x) + ";") != std::string::npos) {
            values.members |= std::uint64_t{1} << x;
        }
    }
    // Without a ";" both finds give npos, and the whole text serves as both first and last entry.
    const std::size_t firstSeparator = text.find(';');
    const std::size_t lastSeparator = text.rfind(';');
    values.smallest = wholeNumberAtStart(text.substr(0, firstSeparator));
    values.largest = wholeNumberAtStart(
        lastSeparator == std::string_view::npos ? text : text.substr(lastSeparator + 1));
    return values;
}

SelectedValues readDigitValues(std::string_view text) {
    SelectedValues values;
    if (text.empty()) {
        return values;
    }
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            values.members |= std::uint64_t{1} << (c - '0');
        }
    }
    values.smallest = digitOf(text.front());
    values.largest = digitOf(text.back());
    return values;
}

SelectedPositions readPositions(std::string_view text, int stars) {
    SelectedPositions positions;
    for (char c : text) {
        // Non-digits fall outside 1 ... 9 and are skipped like '0'; the mask stops repeats, so
        // "313" at three stars gives index {2, 0} and count 2.
        const int position = c - '0';
        if (position < 1 || position > stars || position > kMaxStars) {
            continue;
        }
        const std::uint32_t bit = 1U << (position - 1);
        if ((positions.mask & bit) == 0) {
            positions.mask |= bit;
            positions.index[positions.count++] = position - 1;
        }
    }
    return positions;
}

} // namespace zorvane

#pragma once
// The one loop every condition filter is built on: visit each number of a star count in
// ascending order (leftmost digit slowest), test it, and append the accepted ones to a buffer
// sized once for the whole space.

#include "engine/number_list.h"

#include <array>
#include <cstring>
#include <string>

namespace zorvane {

// The digits d[0] ... d[stars-1] of a candidate number, d[0] the leftmost.
using Digits = std::array<int, kMaxStars>;

// Calls `accept(digits)` for every number of the star count in ascending order and returns the
// list of those it accepted. `accept` must be a pure test of the digits.
template <class Accept> std::string filterNumbers(int stars, Accept&& accept) {
    if (!isValidStarCount(stars)) {
        return {};
    }
    const int total = numbersOfStarCount(stars);
    const std::size_t record = static_cast<std::size_t>(stars) + 1;
    // Sized once for the whole space, plus slack so that every record is written as one 8-byte
    // move; the bytes past the last record are cut off at the end.
    constexpr std::size_t kSlack = 8;
    std::string out(static_cast<std::size_t>(total) * record + kSlack, ' ');
    char* o = out.data();
    Digits d{};
    std::array<char, 8> text{};
    text.fill(' ');
    for (int k = 0; k < stars; ++k) {
        text[static_cast<std::size_t>(k)] = '0';
    }
    for (int n = 0; n < total; ++n) {
        if (accept(static_cast<const Digits&>(d))) {
            std::memcpy(o, text.data(), kSlack);
            o += record;
        }
        // Odometer step: no division per number.
        for (int k = stars - 1; k >= 0; --k) {
            const auto at = static_cast<std::size_t>(k);
            if (++d[at] < 10) {
                ++text[at];
                break;
            }
            d[at] = 0;
            text[at] = '0';
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

} // namespace zorvane

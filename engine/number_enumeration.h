#pragma once
// The one loop every condition filter is built on: visit each number of a star count in
// ascending order (leftmost digit slowest), test it, and append the accepted ones to a buffer
// sized once for the whole space.

#include "engine/number_list.h"

#include <array>
#include <string>

namespace zorvane {

// The digits d[0] ... d[stars-1] of a candidate number, d[0] the leftmost.
using Digits = std::array<int, kMaxStars>;

// Calls `accept(digits)` for every number of the star count in ascending order and returns the
// list of those it accepted. `accept` must be a pure test of the digits.
template <class Accept> std::string filterNumbers(int stars, Accept&& accept) {
    std::string out;
    if (!isValidStarCount(stars)) {
        return out;
    }
    const int total = numbersOfStarCount(stars);
    out.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(stars + 1));
    Digits d{};
    std::array<char, kMaxStars + 1> text{};
    for (int k = 0; k < stars; ++k) {
        text[k] = '0';
    }
    text[stars] = ' ';
    for (int n = 0; n < total; ++n) {
        if (accept(static_cast<const Digits&>(d))) {
            out.append(text.data(), static_cast<std::size_t>(stars + 1));
        }
        // Odometer step: no division per number.
        for (int k = stars - 1; k >= 0; --k) {
            if (++d[k] < 10) {
                text[k] = static_cast<char>('0' + d[k]);
                break;
            }
            d[k] = 0;
            text[k] = '0';
        }
    }
    return out;
}

} // namespace zorvane

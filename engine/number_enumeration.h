#pragma once
// The one loop every condition filter is built on: visit each number of a star count in
// ascending order (leftmost digit slowest), test it, and keep the accepted ones in a set.

#include "engine/number_list.h"
#include "engine/star_set.h"

#include <array>
#include <span>

namespace zorvane {

// The digits d[0] ... d[stars-1] of a candidate number, d[0] the leftmost.
using Digits = std::array<int, kMaxStars>;

// The digits of `number` written with `stars` digits, leading zeros included.
inline Digits digitsOf(int number, int stars) {
    Digits d{};
    for (int k = stars - 1; k >= 0; --k, number /= 10) {
        d[static_cast<std::size_t>(k)] = number % 10;
    }
    return d;
}

// Calls `accept(digits)` for every number of the star count in ascending order and returns the
// set of those it accepted. `accept` must be a pure test of the digits. The set is filled a word
// of 64 numbers at a time, so nothing is allocated or written per number.
template <class Accept> StarSet filterNumbers(int stars, Accept&& accept) {
    StarSet out(stars);
    const int total = out.universe();
    const std::span<StarSet::Word> words = out.words();
    Digits d{};
    StarSet::Word word = 0;
    for (int n = 0; n < total; ++n) {
        word |= StarSet::Word{accept(static_cast<const Digits&>(d)) ? 1u : 0u} << (n % 64);
        if (n % 64 == 63) {
            words[static_cast<std::size_t>(n / 64)] = word;
            word = 0;
        }
        // Odometer step: no division per number.
        for (int k = stars - 1; k >= 0; --k) {
            const auto at = static_cast<std::size_t>(k);
            if (++d[at] < 10) {
                break;
            }
            d[at] = 0;
        }
    }
    if (total % 64 != 0) {
        words[static_cast<std::size_t>(total / 64)] = word;
    }
    return out;
}

} // namespace zorvane

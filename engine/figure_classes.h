#pragma once
// The classes players sort numbers into, named as they name them: the 形态 of a number at each
// star count, and ratio captions such as "3:2" or "2:2:1". The 形态, 012路 and 质合 kinds filter
// by them and the statistics count by them, so both read them here.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The number of equal digit pairs tells every pattern apart (a pair 1, two pairs 2, three of a
// kind 3, three and a pair 4, four of a kind 6, five 10), so each star count maps it to a class.
struct PatternTable {
    std::array<std::string_view, 7> names{};
    std::size_t count = 0;
    std::array<int, 11> classOfPairs{};
};

constexpr PatternTable patternTable(int stars) {
    switch (stars) {
    case 2:
        return {{"对子", "非对子"}, 2, {1, 0}};
    case 3:
        return {{"组六", "组三", "豹子"}, 3, {0, 1, 0, 2}};
    case 4:
        return {{"组24", "组12", "组6", "组4", "豹子"}, 5, {0, 1, 2, 3, 0, 0, 4}};
    default:
        return {{"组120", "组60", "组30", "组20", "组10", "组5", "豹子"},
                7,
                {0, 1, 2, 3, 4, 0, 5, 0, 0, 0, 6}};
    }
}

// How many pairs of the first `stars` digits are equal.
template <class DigitArray> constexpr int equalDigitPairs(const DigitArray& d, int stars) {
    int pairs = 0;
    for (int i = 0; i < stars; ++i) {
        for (int j = i + 1; j < stars; ++j) {
            pairs += d[static_cast<std::size_t>(i)] == d[static_cast<std::size_t>(j)] ? 1 : 0;
        }
    }
    return pairs;
}

namespace detail {
inline void ratiosFrom(int left, int parts, const std::string& written,
                       std::vector<std::string>& out) {
    if (parts == 1) {
        out.push_back(written + std::to_string(left));
        return;
    }
    for (int k = left; k >= 0; --k) {
        ratiosFrom(left - k, parts - 1, written + std::to_string(k) + ":", out);
    }
}
} // namespace detail

// The ratio captions of `parts` counts adding up to `stars`, from "stars:0..." down to
// "...0:stars": with two parts, the caption of a first count c is at index stars - c.
inline std::vector<std::string> ratioCaptions(int stars, int parts) {
    std::vector<std::string> out;
    detail::ratiosFrom(stars, parts, {}, out);
    return out;
}

} // namespace zorvane

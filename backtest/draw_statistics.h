#pragma once
// Statistics of a number's digits, and how they spread over a history against how they spread
// over all numbers of the star count.

#include <cstddef>
#include <string>
#include <vector>

namespace zorvane {

enum class DrawStatistic { Sum, Span, BigSmall, OddEven, Shape };

// 和值, 跨度, 大小比, 单双比, 形态.
std::string statisticName(DrawStatistic statistic);
const std::vector<DrawStatistic>& allStatistics();

struct StatisticBin {
    std::string label;       // "12" for a sum, "3:2" for a ratio, "一对" for a shape
    std::size_t history = 0; // draws of the history in this bin
    std::size_t all = 0;     // numbers of the star count in this bin
};

// One bin per value the statistic can take at `stars` digits, in the value's natural order:
// sums and spans ascending, ratios from the most big (odd) digits down, shapes from all digits
// different to all digits equal. `numbers` are the numbers the history's draws stand for.
std::vector<StatisticBin> statisticDistribution(DrawStatistic statistic, int stars,
                                                const std::vector<int>& numbers);

} // namespace zorvane

/*
 * Sorts every number of a star count into the bins of one digit statistic and counts a history
 * against that spread. binOf() gives a number's bin index and binLabels() lists the labels in the
 * same index order, so statisticDistribution() can label its bins first and then count into them
 * by index. Every number of the star count goes into the all fields and each history number into
 * the history fields. Only after both counts are shape bins that no number reaches dropped.
 */
#include "backtest/draw_statistics.h"

#include "engine/digit_classes.h"
#include "engine/number_enumeration.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace zorvane {

namespace {

// The shapes by how often each digit repeats, counts sorted descending.
struct Shape {
    const char* name;
    std::vector<int> counts; // the repeats before padding with ones
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> kShapes = {
        {"全不同", {}}, {"一对", {2}},        {"两对", {2, 2}},
        {"三同", {3}},  {"三同一对", {3, 2}}, {"四同", {4}},
    };
    return kShapes;
}

// The bin index of a number: sums 0 ... 9n, spans 0 ... 9, ratios by (n - count of big or odd
// digits), shapes by their place in shapes() or one past for all digits equal.
std::size_t binOf(DrawStatistic statistic, int number, int stars) {
    const Digits d = digitsOf(number, stars);
    const auto begin = d.begin();
    const auto end = d.begin() + stars;
    switch (statistic) {
    case DrawStatistic::Sum: {
        int sum = 0;
        for (auto it = begin; it != end; ++it) {
            sum += *it;
        }
        return static_cast<std::size_t>(sum);
    }
    case DrawStatistic::Span:
        return static_cast<std::size_t>(*std::max_element(begin, end) -
                                        *std::min_element(begin, end));
    case DrawStatistic::BigSmall:
        // Counts the small digits, so the bin runs from 0 for all big up to stars for none;
        // binLabels() lists the ratios from stars:0 downwards to match. At three stars, two big
        // digits give bin 1, labelled 2:1.
        return static_cast<std::size_t>(stars - std::count_if(begin, end, isBig));
    case DrawStatistic::OddEven:
        return static_cast<std::size_t>(stars - std::count_if(begin, end, isOdd));
    case DrawStatistic::Shape: {
        // Counts each digit's repeats, keeps those above one and sorts them descending to compare
        // with the table: 112 at three stars gives {2}, which is bin 1. When one digit fills every
        // place, the first count equals stars and the bin is one past the table, the label
        // binLabels() appends. So 777 gives {3} and bin 6, even though {3} is in the table.
        std::array<int, 10> repeats{};
        for (auto it = begin; it != end; ++it) {
            ++repeats[static_cast<std::size_t>(*it)];
        }
        std::vector<int> counts;
        for (int r : repeats) {
            if (r > 1) {
                counts.push_back(r);
            }
        }
        std::sort(counts.rbegin(), counts.rend());
        if (!counts.empty() && counts.front() == stars) {
            return shapes().size();
        }
        for (std::size_t s = 0; s < shapes().size(); ++s) {
            if (shapes()[s].counts == counts) {
                return s;
            }
        }
        throw std::logic_error("a shape with no name");
    }
    }
    return 0;
}

std::vector<std::string> binLabels(DrawStatistic statistic, int stars) {
    std::vector<std::string> labels;
    switch (statistic) {
    case DrawStatistic::Sum:
        for (int s = 0; s <= 9 * stars; ++s) {
            labels.push_back(std::to_string(s));
        }
        break;
    case DrawStatistic::Span:
        for (int s = 0; s <= 9; ++s) {
            labels.push_back(std::to_string(s));
        }
        break;
    case DrawStatistic::BigSmall:
    case DrawStatistic::OddEven:
        for (int k = stars; k >= 0; --k) {
            labels.push_back(std::to_string(k) + ":" + std::to_string(stars - k));
        }
        break;
    case DrawStatistic::Shape:
        for (const Shape& s : shapes()) {
            labels.push_back(s.name);
        }
        labels.push_back("豹子");
        break;
    }
    return labels;
}

} // namespace

std::string statisticName(DrawStatistic statistic) {
    switch (statistic) {
    case DrawStatistic::Sum:
        return "和值";
    case DrawStatistic::Span:
        return "跨度";
    case DrawStatistic::BigSmall:
        return "大小比";
    case DrawStatistic::OddEven:
        return "单双比";
    case DrawStatistic::Shape:
        return "形态";
    }
    return {};
}

const std::vector<DrawStatistic>& allStatistics() {
    static const std::vector<DrawStatistic> kAll = {DrawStatistic::Sum, DrawStatistic::Span,
                                                    DrawStatistic::BigSmall, DrawStatistic::OddEven,
                                                    DrawStatistic::Shape};
    return kAll;
}

std::vector<StatisticBin> statisticDistribution(DrawStatistic statistic, int stars,
                                                const std::vector<int>& numbers) {
    if (stars < 2 || stars > 5) {
        throw std::invalid_argument("star count must be 2 to 5");
    }
    const std::vector<std::string> labels = binLabels(statistic, stars);
    std::vector<StatisticBin> bins(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        bins[i].label = labels[i];
    }
    // universe is 10^stars, every number of that many digits with leading zeros included; each is
    // counted once into all, so the all fields sum to universe.
    int universe = 1;
    for (int i = 0; i < stars; ++i) {
        universe *= 10;
    }
    for (int v = 0; v < universe; ++v) {
        ++bins[binOf(statistic, v, stars)].all;
    }
    for (int v : numbers) {
        // A history number outside [0, universe) is refused rather than counted, so the history
        // fields sum to the size of numbers.
        if (v < 0 || v >= universe) {
            throw std::invalid_argument("a number outside the star count");
        }
        ++bins[binOf(statistic, v, stars)].history;
    }
    if (statistic == DrawStatistic::Shape) {
        // Shapes that cannot occur at this star count (两对 at three stars) are no bins.
        std::erase_if(bins, [](const StatisticBin& b) { return b.all == 0; });
    }
    return bins;
}

} // namespace zorvane

#pragma once
// The 走势图: one row per draw, and column groups for each position's digits 0-9, for 和值, 跨度
// and 形态. A cell holds 0 where the draw has the column's value, and elsewhere its omission up
// to that draw (the draws since the value last appeared, counting from the window's start).
//
// Made in one pass; any range of rows is then answered from each column's list of hit rows, so a
// view of 50,000 draws asks only for the rows on screen and no table of every cell is kept.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zorvane::stats {

struct TrendGroup {
    std::string name;                // "一位" ... for the positions, then 和值, 跨度, 形态
    std::vector<std::string> values; // the column captions
    std::size_t firstColumn = 0;
};

// Per column: 出现次数, 平均遗漏, 最大遗漏 (counting the open run at the end) and 最大连出 (the
// longest run of consecutive hits).
struct TrendFooter {
    std::vector<std::size_t> hits;
    std::vector<double> mean;
    std::vector<std::size_t> longest;
    std::vector<std::size_t> longestStreak;
};

class Trend {
public:
    // `numbers`: the window's numbers (each below 10^stars), oldest first.
    Trend(std::span<const int> numbers, int stars);

    int stars() const { return stars_; }
    std::size_t rows() const { return numbers_.size(); }
    std::size_t columns() const { return hitRows_.size(); }
    const std::vector<TrendGroup>& groups() const { return groups_; }
    int number(std::size_t row) const { return numbers_[row]; }
    // The column of `row` each group hits, as an index into its values.
    std::size_t hitValue(std::size_t row, std::size_t group) const;

    // The cells of rows first ... first + count - 1 (cut at the last row), row by row, columns()
    // per row.
    std::vector<std::uint32_t> cells(std::size_t first, std::size_t count) const;

    const TrendFooter& footer() const { return footer_; }

private:
    int stars_;
    std::vector<int> numbers_;
    std::vector<TrendGroup> groups_;
    std::vector<std::uint8_t> hitValues_; // rows() x groups(): the value each group hits
    std::vector<std::vector<std::uint32_t>> hitRows_; // per column, ascending
    TrendFooter footer_;
};

} // namespace zorvane::stats

/*
 * Builds a trend table of draws: one ten-column group per digit position, then one group per
 * category in kTrendCategories, captioned by that category's classes. The constructor walks the
 * draws once. For each row it records the value each group hits, for each column the ascending
 * rows it was hit on, and the footer counts. cells() later rebuilds the omissions of any row range
 * from those hit lists, so the rows-by-columns table is never stored.
 */
#include "stats/trend.h"

#include "stats/draw_figures.h"

#include <algorithm>
#include <array>

namespace zorvane::stats {

namespace {

// Category groups follow the position groups in this order, so category c is group stars + c in
// the row loop.
constexpr std::array kTrendCategories = {Category::Sum, Category::Span, Category::Pattern};

} // namespace

Trend::Trend(std::span<const int> numbers, int stars)
    : stars_(stars), numbers_(numbers.begin(), numbers.end()) {
    for (int p = 0; p < stars; ++p) {
        // firstColumn is the column count so far, so groups sit side by side: at three stars the
        // positions start at columns 0, 10 and 20.
        TrendGroup g{std::string(positionName(static_cast<std::size_t>(p))), {}, columns()};
        for (int d = 0; d < 10; ++d) {
            g.values.push_back(std::to_string(d));
        }
        hitRows_.resize(hitRows_.size() + g.values.size());
        groups_.push_back(std::move(g));
    }
    std::vector<const CategoryClasses*> classes;
    for (Category c : kTrendCategories) {
        // classes[c] pairs with group stars + c when each row's class is read below.
        classes.push_back(&categoryClasses(stars, c));
        TrendGroup g{std::string(categoryName(c)), classes.back()->values, columns()};
        hitRows_.resize(hitRows_.size() + g.values.size());
        groups_.push_back(std::move(g));
    }

    const std::size_t groupCount = groups_.size();
    hitValues_.resize(rows() * groupCount);
    const std::size_t columnCount = columns();
    std::vector<std::size_t> streak(columnCount, 0);
    footer_.hits.assign(columnCount, 0);
    footer_.longest.assign(columnCount, 0);
    footer_.longestStreak.assign(columnCount, 0);
    // -1 stands for no hit yet, so a first hit at row r records a leading gap of r.
    std::vector<long> last(columnCount, -1);
    for (std::size_t row = 0; row < rows(); ++row) {
        const int number = numbers_[row];
        std::uint8_t* values = &hitValues_[row * groupCount];
        int rest = number;
        // Digits are taken from the right, so position 0 is the leading digit: 395 at three stars
        // gives 3, 9, 5, and 7 gives 0, 0, 7.
        for (int p = stars - 1; p >= 0; --p, rest /= 10) {
            values[p] = static_cast<std::uint8_t>(rest % 10);
        }
        for (std::size_t c = 0; c < classes.size(); ++c) {
            values[static_cast<std::size_t>(stars) + c] =
                classes[c]->classOf[static_cast<std::size_t>(number)];
        }
        for (std::size_t g = 0; g < groupCount; ++g) {
            const std::size_t column = groups_[g].firstColumn + values[g];
            const auto at = static_cast<long>(row);
            // The gap since the previous hit: hits at rows 2 and 6 give 6 - 2 - 1 = 3 missed rows.
            footer_.longest[column] =
                std::max(footer_.longest[column], static_cast<std::size_t>(at - last[column] - 1));
            streak[column] = last[column] == at - 1 ? streak[column] + 1 : 1;
            footer_.longestStreak[column] = std::max(footer_.longestStreak[column], streak[column]);
            last[column] = at;
            ++footer_.hits[column];
            hitRows_[column].push_back(static_cast<std::uint32_t>(row));
        }
    }
    footer_.mean.resize(columnCount);
    for (std::size_t column = 0; column < columnCount; ++column) {
        // The run still open after the last hit counts too; a column never hit gets rows().
        footer_.longest[column] =
            std::max(footer_.longest[column],
                     static_cast<std::size_t>(static_cast<long>(rows()) - last[column] - 1));
        // Misses spread over hits + 1 gaps: 10 rows with 2 hits give 8 / 3, about 2.67, and a
        // column with no hits divides by 1.
        footer_.mean[column] = static_cast<double>(rows() - footer_.hits[column]) /
                               static_cast<double>(footer_.hits[column] + 1);
    }
}

std::size_t Trend::hitValue(std::size_t row, std::size_t group) const {
    return hitValues_[row * groups_.size() + group];
}

std::vector<std::uint32_t> Trend::cells(std::size_t first, std::size_t count) const {
    if (first >= rows()) {
        return {};
    }
    count = std::min(count, rows() - first);
    const std::size_t columnCount = columns();
    // Where each column last hit before `first`: its omission then runs on row by row.
    std::vector<std::uint32_t> omission(columnCount);
    for (std::size_t column = 0; column < columnCount; ++column) {
        const std::vector<std::uint32_t>& hits = hitRows_[column];
        const auto after = std::lower_bound(hits.begin(), hits.end(), first);
        // The hit before lower_bound's result sets the omission at row first - 1: a hit at row 3
        // with first = 5 gives 1. With no earlier hit the value is first, counting from the
        // window's start.
        omission[column] = after == hits.begin()
                               ? static_cast<std::uint32_t>(first)
                               : static_cast<std::uint32_t>(first - *(after - 1) - 1);
    }
    std::vector<std::uint32_t> out(count * columnCount);
    const std::size_t groupCount = groups_.size();
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t row = first + r;
        // Every column gains one per row, then the columns hit on that row reset to 0: the column
        // above reads 2 at row 5.
        for (std::uint32_t& o : omission) {
            ++o;
        }
        for (std::size_t g = 0; g < groupCount; ++g) {
            omission[groups_[g].firstColumn + hitValues_[row * groupCount + g]] = 0;
        }
        std::copy(omission.begin(), omission.end(),
                  out.begin() + static_cast<long>(r * columnCount));
    }
    return out;
}

} // namespace zorvane::stats

// The statistics: a small history worked out by hand, properties over random histories, the
// chi-square p-value against tabulated values, and the 走势图's cells.

#include "stats/chi_square.h"
#include "stats/draw_figures.h"
#include "stats/trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace zorvane::stats {
namespace {

// Builds a draw book with consecutive issues from 2026001, so the twelve draws below run from
// 2026001 to 2026012. Each entry is marked imported and its third field is left empty.
std::vector<draws::DrawEntry> bookOf(const std::vector<std::string>& numbers) {
    std::vector<draws::DrawEntry> book;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        book.push_back({std::to_string(2026001 + i), numbers[i], {}, draws::Source::Imported});
    }
    return book;
}

// Twelve draws; at three stars 后 they stand for
// 345 000 765 223 555 908 345 012 899 399 670 345.
const std::vector<draws::DrawEntry> kTwelve =
    bookOf({"12345", "00000", "98765", "11223", "55555", "10908", "34345", "77012", "88899",
            "12399", "45670", "90345"});

// Searches linearly for a value's figures. A value string that isn't there throws
// std::out_of_range, so a mistyped entry in a table fails the test instead of checking some other
// value.
const ValueFigure& valueOf(const Figures& f, Category category, const std::string& value) {
    for (const CategoryFigures& c : f.categories) {
        if (c.category == category) {
            for (const ValueFigure& v : c.values) {
                if (v.value == value) {
                    return v;
                }
            }
        }
    }
    throw std::out_of_range(value);
}

// One hand-worked row: the draws that hold the value, the run of misses since its last draw, the
// longest such run, and its share of all numbers at that star count.
struct Expected {
    Category category;
    std::string value;
    std::size_t hits, current, longest;
    double share;
};

TEST(Stats, TwelveDrawsWorkedByHand) {
    // Three stars at draw position 2 means the last three digits of each draw, so 12345 counts as
    // 345.
    const auto f = figuresOf(kTwelve, 3, 2);
    ASSERT_TRUE(f.ok()) << f.reason();
    EXPECT_EQ(f->draws, 12U);
    EXPECT_EQ(f->first, "2026001");
    EXPECT_EQ(f->last, "2026012");
    ASSERT_EQ(f->positions.size(), 3U);

    // 百位: 3 0 7 2 5 9 3 0 8 3 6 3.
    const PositionFigures& hundreds = f->positions[0];
    // Digit 3 falls at draws 1, 7, 10 and 12, so the miss runs are 0, 5, 2, 1 and 0. That gives
    // longest 5, current 0, and a mean of 8/5 over hits-plus-one runs. Expected is 12 draws × 0.1
    // = 1.2, the deviation is 4 − 1.2, and the chance of a current run of 0 is 0.9^0 = 1.
    const DigitFigure& three = hundreds.digits[3];
    EXPECT_EQ(three.omissions.hits, 4U);
    EXPECT_EQ(three.omissions.current, 0U);
    EXPECT_EQ(three.omissions.longest, 5U);
    EXPECT_DOUBLE_EQ(three.mean, 8.0 / 5.0);
    EXPECT_DOUBLE_EQ(three.expected, 1.2);
    EXPECT_DOUBLE_EQ(three.deviation, 4 - 1.2);
    EXPECT_DOUBLE_EQ(three.chanceOfCurrent, 1.0);
    // Digit 0 falls at draws 2 and 8, giving runs of 1, 5 and 4. The mean is 10/3, and 0.9^4 is
    // the chance of missing four draws in a row.
    const DigitFigure& zero = hundreds.digits[0];
    EXPECT_EQ(zero.omissions.current, 4U);
    EXPECT_EQ(zero.omissions.longest, 5U);
    EXPECT_DOUBLE_EQ(zero.mean, 10.0 / 3.0);
    EXPECT_DOUBLE_EQ(zero.chanceOfCurrent, std::pow(0.9, 4));
    const DigitFigure& one = hundreds.digits[1]; // never drawn
    // A single run covers all 12 draws, so current and longest are both 12, and the mean of that
    // one run is 12.
    EXPECT_EQ(one.omissions.hits, 0U);
    EXPECT_EQ(one.omissions.current, 12U);
    EXPECT_EQ(one.omissions.longest, 12U);
    // A run that reaches back to the window's start may be longer: "≥", never for a run that
    // began after a draw of the value.
    EXPECT_TRUE(one.omissions.currentOpen && one.omissions.longestOpen);
    EXPECT_EQ(omissionText(one.omissions.current, one.omissions.currentOpen), "≥12");
    EXPECT_FALSE(zero.omissions.currentOpen || zero.omissions.longestOpen);
    EXPECT_EQ(omissionText(zero.omissions.current, zero.omissions.currentOpen), "4");
    const DigitFigure& eight = hundreds.digits[8]; // first drawn eighth: its longest run is open
    // Eight misses precede its one draw and reach back to the window's start. The 3 misses after
    // it close the window but began after a draw, so only the longest run is open.
    EXPECT_EQ(eight.omissions.longest, 8U);
    EXPECT_TRUE(eight.omissions.longestOpen);
    EXPECT_FALSE(eight.omissions.currentOpen);
    const DigitFigure& seven = hundreds.digits[7]; // 2 before, 9 after its one draw
    EXPECT_EQ(seven.omissions.longest, 9U);
    EXPECT_FALSE(seven.omissions.longestOpen);
    EXPECT_DOUBLE_EQ(one.mean, 12.0);
    EXPECT_EQ(hundreds.digits[7].omissions.longest, 9U); // drawn once, third
    // Counts 2 0 1 4 0 1 1 1 1 1 against 1.2 each.
    EXPECT_NEAR(hundreds.chiSquare, 11.6 / 1.2, 1e-12);
    EXPECT_NEAR(hundreds.p, chiSquarePValue(11.6 / 1.2, 9), 1e-12);
    // The line under the table, as the window and the page show it.
    const std::string notes = figuresNotes(*f);
    // Positions are named 一位, 二位, 三位 in order, with χ² shown to two places; three stars give no
    // 四位.
    EXPECT_TRUE(notes.starts_with("卡方检验（9个自由度）：一位 χ²=9.67 p=")) << notes;
    EXPECT_NE(notes.find("；三位 χ²="), std::string::npos) << notes;
    EXPECT_EQ(notes.find("四位"), std::string::npos) << notes;

    // 个位: 5 0 5 3 5 8 5 2 9 9 0 5.
    const DigitFigure& five = f->positions[2].digits[5];
    EXPECT_EQ(five.omissions.hits, 5U);
    EXPECT_EQ(five.omissions.current, 0U);
    EXPECT_EQ(five.omissions.longest, 4U);

    // Shares are fractions of the 1000 three-digit numbers. Sums 27 and 0 hold only 999 and 000,
    // so each is 0.001, and span 0 holds the ten 豹子, so 0.01. 大小比 1:2 is 3 × 0.5³ = 0.375. 012路比
    // 1:1:1 is 6 × 0.4 × 0.3 × 0.3 = 0.216, since four digits fall in route 0.
    const std::vector<Expected> expected = {
        // 和值 12 0 18 7 15 17 12 3 26 21 13 12
        {Category::Sum, "12", 3, 0, 5, 0.073},
        {Category::Sum, "27", 0, 12, 12, 0.001},
        {Category::Sum, "0", 1, 10, 10, 0.001},
        // 跨度 2 0 2 1 0 9 2 2 1 6 7 2
        {Category::Span, "2", 5, 0, 3, 0.096},
        {Category::Span, "0", 2, 7, 7, 0.01},
        {Category::Span, "9", 1, 6, 6, 0.054},
        // 形态 六 豹 六 三 豹 六 六 六 三 三 六 六
        {Category::Pattern, "组六", 7, 0, 2, 0.72},
        {Category::Pattern, "组三", 3, 2, 4, 0.27},
        {Category::Pattern, "豹子", 2, 7, 7, 0.01},
        // 大小比 1:2 0:3 3:0 0:3 3:0 2:1 1:2 0:3 3:0 2:1 2:1 1:2
        {Category::BigSmall, "1:2", 3, 0, 5, 0.375},
        {Category::BigSmall, "0:3", 3, 4, 4, 0.125},
        {Category::BigSmall, "2:1", 3, 1, 5, 0.375},
        // 奇偶比 2:1 0:3 2:1 1:2 3:0 1:2 2:1 1:2 2:1 3:0 1:2 2:1
        {Category::OddEven, "3:0", 2, 2, 4, 0.125},
        {Category::OddEven, "2:1", 5, 0, 3, 0.375},
        // 质合比 2:1 0:3 2:1 3:0 3:0 0:3 2:1 2:1 0:3 1:2 1:2 2:1
        {Category::PrimeComposite, "3:0", 2, 7, 7, 0.125},
        {Category::PrimeComposite, "2:1", 5, 0, 3, 0.375},
        {Category::PrimeComposite, "0:3", 3, 3, 3, 0.125},
        // 012路比 111 300 111 102 003 201 111 111 201 300 210 111
        {Category::Routes, "1:1:1", 5, 0, 3, 0.216},
        {Category::Routes, "3:0:0", 2, 2, 7, 0.064},
        {Category::Routes, "0:0:3", 1, 7, 7, 0.027},
        {Category::Routes, "0:3:0", 0, 12, 12, 0.027},
        // 和尾 2 0 8 7 5 7 2 3 6 1 3 2
        {Category::SumTail, "2", 3, 0, 5, 0.1},
        {Category::SumTail, "7", 2, 6, 6, 0.1},
        {Category::SumTail, "4", 0, 12, 12, 0.1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(categoryName(e.category)) + " " + e.value);
        const ValueFigure& v = valueOf(*f, e.category, e.value);
        EXPECT_EQ(v.omissions.hits, e.hits);
        EXPECT_EQ(v.omissions.current, e.current);
        EXPECT_EQ(v.omissions.longest, e.longest);
        EXPECT_NEAR(v.share, e.share, 1e-12);
        EXPECT_NEAR(v.expected, 12 * e.share, 1e-12);
    }
}

TEST(Stats, EveryValueIsListedInItsOrder) {
    // Pattern names run from all digits differing to all digits equal. Sums run from 0 to 9 ×
    // stars, which makes 9 × stars + 1 values.
    const std::map<int, std::vector<std::string>> patterns = {
        {2, {"对子", "非对子"}},
        {3, {"组六", "组三", "豹子"}},
        {4, {"组24", "组12", "组6", "组4", "豹子"}},
        {5, {"组120", "组60", "组30", "组20", "组10", "组5", "豹子"}}};
    for (const auto& [stars, names] : patterns) {
        EXPECT_EQ(categoryClasses(stars, Category::Pattern).values, names);
        EXPECT_EQ(categoryClasses(stars, Category::Sum).values.size(),
                  static_cast<std::size_t>(9 * stars + 1));
    }
    EXPECT_EQ(categoryClasses(2, Category::BigSmall).values,
              (std::vector<std::string>{"2:0", "1:1", "0:2"}));
    EXPECT_EQ(categoryClasses(2, Category::Routes).values,
              (std::vector<std::string>{"2:0:0", "1:1:0", "1:0:1", "0:2:0", "0:1:1", "0:0:2"}));
    // A window with no draws still lists every value, each never seen.
    const Figures empty = computeFigures({}, 4);
    for (const CategoryFigures& c : empty.categories) {
        EXPECT_EQ(c.values.size(), categoryClasses(4, c.category).values.size());
    }
    // With no draws, a position's χ² test reports p of exactly 1.
    EXPECT_EQ(empty.positions[0].p, 1.0);
}

TEST(Stats, WindowsOfTheBook) {
    // A count takes the last draws, so 5 of twelve start at 2026008. A count beyond the book, or
    // no choice at all, takes the whole book.
    auto window = chooseWindow(kTwelve, {5, {}, {}});
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window->size(), 5U);
    EXPECT_EQ(window->front().issue, "2026008");
    EXPECT_EQ(chooseWindow(kTwelve, {100, {}, {}})->size(), 12U);
    EXPECT_EQ(chooseWindow(kTwelve, {})->size(), 12U);
    window = chooseWindow(kTwelve, {0, "2026003", "2026005"});
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window->size(), 3U);
    EXPECT_EQ(window->back().issue, "2026005");
    // Issues the book lacks bound the range all the same; 26003 is 2026003.
    EXPECT_EQ(chooseWindow(kTwelve, {0, "2025001", "26003"})->size(), 3U);

    // Refusals are compared in full: a reversed range, a range with no draws, an unreadable issue,
    // and only one end given.
    const std::vector<std::pair<WindowChoice, std::string>> refused = {
        {{0, "2026009", "2026002"}, "起始期号 2026009 在结束期号 2026002 之后"},
        {{0, "2027001", "2027009"}, "期号 2027001 至 2027009 之间没有开奖"},
        {{0, "abc", "2026002"}, "期号无效：“abc”"},
        {{0, "2026001", ""}, "期号范围须同时给出起始期号和结束期号"},
    };
    for (const auto& [choice, reason] : refused) {
        const auto r = chooseWindow(kTwelve, choice);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), reason);
    }
    EXPECT_EQ(chooseWindow({}, {}).reason(), "开奖数据中没有开奖");
    // A draw whose number is not five digits refuses the whole window and names its issue, even
    // though only two stars are counted.
    const auto bad = figuresOf(bookOf({"12345", "1234"}), 2, 3);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.reason(), "第 2026002 期的开奖号码不是5位数字：“1234”");
}

TEST(Stats, DrawPositionsPickTheDigits) {
    // 前, 中 and 后 of three stars over 12345: 123, 234, 345.
    const auto book = bookOf({"12345"});
    EXPECT_EQ(windowNumbers(book, 3, 0)->front(), 123);
    EXPECT_EQ(windowNumbers(book, 3, 1)->front(), 234);
    EXPECT_EQ(windowNumbers(book, 3, 2)->front(), 345);
    EXPECT_EQ(windowNumbers(book, 5, 0)->front(), 12345);
}

// Omissions recomputed by scanning, for the properties below.
Omissions scanned(const std::vector<bool>& hit) {
    Omissions o;
    // A hit resets the run to 0 and a miss adds one. The longest is taken after every draw, so a
    // run at the start counts like any other, and the run left at the end is the current one. Open
    // flags and means are not computed here.
    std::size_t run = 0;
    for (bool h : hit) {
        run = h ? 0 : run + 1;
        o.hits += h ? 1 : 0;
        o.longest = std::max(o.longest, run);
    }
    o.current = run;
    return o;
}

TEST(Stats, RandomHistoriesAgreeWithAScan) {
    std::mt19937 random(29);
    for (int round = 0; round < 40; ++round) {
        const int stars = 2 + round % 4;
        const int universe = static_cast<int>(std::pow(10, stars));
        // Star counts cycle from 2 to 5, with up to 199 draws, none included.
        std::vector<int> numbers(random() % 200);
        // Narrow draws now and then, so that long runs and unseen values occur.
        const int spread = round % 3 == 0 ? universe / 10 : universe;
        for (int& n : numbers) {
            n = static_cast<int>(random() % static_cast<unsigned>(spread));
        }
        const std::size_t n = numbers.size();
        SCOPED_TRACE("stars " + std::to_string(stars) + ", draws " + std::to_string(n));
        const Figures f = computeFigures(numbers, stars);
        for (int p = 0; p < stars; ++p) {
            std::size_t hits = 0;
            for (int d = 0; d < 10; ++d) {
                std::vector<bool> hit;
                for (int number : numbers) {
                    // Position p counts from the left: at three stars, p 0 divides by 100 and p 2
                    // by 1.
                    hit.push_back(number / static_cast<int>(std::pow(10, stars - 1 - p)) % 10 == d);
                }
                const Omissions& o = f.positions[static_cast<std::size_t>(p)]
                                         .digits[static_cast<std::size_t>(d)]
                                         .omissions;
                const Omissions s = scanned(hit);
                EXPECT_EQ(o.hits, s.hits);
                EXPECT_EQ(o.current, s.current);
                EXPECT_EQ(o.longest, s.longest);
                EXPECT_LE(o.current, o.longest);
                EXPECT_LE(o.longest, n);
                hits += o.hits;
            }
            // Each draw holds exactly one digit per position, so the ten digits' hits add up to
            // the number of draws.
            EXPECT_EQ(hits, n);
        }
        for (const CategoryFigures& c : f.categories) {
            const CategoryClasses& classes = categoryClasses(stars, c.category);
            double shares = 0;
            std::size_t hits = 0;
            for (std::size_t v = 0; v < c.values.size(); ++v) {
                std::vector<bool> hit;
                for (int number : numbers) {
                    // classOf gives each number the index of its value in the category. Each draw
                    // therefore hits exactly one value, and the shares over all values sum to 1.
                    hit.push_back(classes.classOf[static_cast<std::size_t>(number)] == v);
                }
                const Omissions s = scanned(hit);
                EXPECT_EQ(c.values[v].omissions.hits, s.hits);
                EXPECT_EQ(c.values[v].omissions.current, s.current);
                EXPECT_EQ(c.values[v].omissions.longest, s.longest);
                shares += c.values[v].share;
                hits += s.hits;
            }
            EXPECT_NEAR(shares, 1.0, 1e-12);
            EXPECT_EQ(hits, n);
        }
    }
}

// The shares by an enumeration of every number, counted here digit by digit.
TEST(Stats, SharesMatchAnEnumeration) {
    for (int stars = 2; stars <= 5; ++stars) {
        const int universe = static_cast<int>(std::pow(10, stars));
        std::map<std::string, std::map<std::string, int>> counted;
        for (int number = 0; number < universe; ++number) {
            std::vector<int> d;
            for (int k = 0, rest = number; k < stars; ++k, rest /= 10) {
                d.push_back(rest % 10);
            }
            int sum = 0, big = 0, odd = 0, prime = 0, r0 = 0, r1 = 0, equalPairs = 0;
            for (std::size_t i = 0; i < d.size(); ++i) {
                sum += d[i];
                big += d[i] >= 5;
                odd += d[i] % 2;
                // 1 is counted as prime here, making five of the ten digits prime. That matches
                // the 质合比 shares of 0.375 and 0.125 at three stars.
                prime += d[i] == 1 || d[i] == 2 || d[i] == 3 || d[i] == 5 || d[i] == 7;
                r0 += d[i] % 3 == 0;
                r1 += d[i] % 3 == 1;
                for (std::size_t j = i + 1; j < d.size(); ++j) {
                    equalPairs += d[i] == d[j];
                }
            }
            const auto ratio = [stars](int a) {
                return std::to_string(a) + ":" + std::to_string(stars - a);
            };
            ++counted["和值"][std::to_string(sum)];
            ++counted["和尾"][std::to_string(sum % 10)];
            ++counted["跨度"][std::to_string(*std::max_element(d.begin(), d.end()) -
                                             *std::min_element(d.begin(), d.end()))];
            ++counted["大小比"][ratio(big)];
            ++counted["奇偶比"][ratio(odd)];
            ++counted["质合比"][ratio(prime)];
            ++counted["012路比"][std::to_string(r0) + ":" + std::to_string(r1) + ":" +
                                 std::to_string(stars - r0 - r1)];
            // 形态 is keyed by the number of equal digit pairs rather than by name, so only its two
            // ends are compared below.
            ++counted["形态"][std::to_string(equalPairs)];
        }
        // 形态 by equal pairs: none is 组六 / 组24 / 组120 / 非对子, all is 豹子 / 对子.
        const std::string allEqual = std::to_string(stars * (stars - 1) / 2);
        const std::size_t allEqualAt =
            stars == 2 ? 0 : categoryClasses(stars, Category::Pattern).values.size() - 1;
        for (Category category : kCategories) {
            const CategoryClasses& classes = categoryClasses(stars, category);
            const auto& expected = counted[std::string(categoryName(category))];
            int total = 0;
            for (std::size_t v = 0; v < classes.values.size(); ++v) {
                total += static_cast<int>(classes.numbers[v]);
                // Patterns still add to the total, so every category's classes must together cover
                // the universe exactly once.
                if (category == Category::Pattern) {
                    continue;
                }
                const auto found = expected.find(classes.values[v]);
                EXPECT_EQ(static_cast<int>(classes.numbers[v]),
                          found == expected.end() ? 0 : found->second)
                    << categoryName(category) << " " << classes.values[v];
            }
            EXPECT_EQ(total, universe);
        }
        const CategoryClasses& patterns = categoryClasses(stars, Category::Pattern);
        EXPECT_EQ(static_cast<int>(patterns.numbers[allEqualAt]), counted["形态"][allEqual]);
        EXPECT_EQ(static_cast<int>(patterns.numbers[stars == 2 ? 1 : 0]), counted["形态"]["0"]);
    }
}

TEST(Stats, ChiSquarePValuesMatchTheTables) {
    const std::vector<std::pair<double, double>> nineDegrees = {
        {0.0, 1.0},     {8.343, 0.50},   {14.684, 0.10}, {16.919, 0.05},
        {21.666, 0.01}, {27.877, 0.001}, {2.088, 0.99},
    };
    for (const auto& [value, p] : nineDegrees) {
        // The tolerance is relative, 2e-4 of p, but never below 2e-6, which covers the smallest
        // tabulated p.
        EXPECT_NEAR(chiSquarePValue(value, 9), p, 2e-4 * std::max(p, 0.01)) << value;
    }
    // Two degrees: exactly e^(-x/2).
    for (double x : {0.5, 3.0, 40.0}) {
        EXPECT_NEAR(chiSquarePValue(x, 2), std::exp(-x / 2), 1e-13) << x;
    }
    // With a = 1 the regularized upper incomplete gamma is e^(−x), so at x = 1 it is e^(−1).
    EXPECT_NEAR(upperGammaRatio(1.0, 1.0), std::exp(-1.0), 1e-14);
}

TEST(Stats, TrendCellsAreOmissionsUpToEachDraw) {
    const std::vector<int> numbers = *windowNumbers(kTwelve, 3, 2);
    const Trend trend(numbers, 3);
    ASSERT_EQ(trend.groups().size(), 6U);
    EXPECT_EQ(trend.groups()[3].name, "和值");
    EXPECT_EQ(trend.groups()[5].values, (std::vector<std::string>{"组六", "组三", "豹子"}));
    const std::size_t columns = trend.columns();
    // Three positions of ten digits, 28 sums from 0 to 27, ten columns for group 4, and three
    // patterns.
    EXPECT_EQ(columns, 30U + 28U + 10U + 3U);
    // Cells come row by row, each row columns wide; a count past the end is cut to the 12 rows
    // there are.
    const std::vector<std::uint32_t> all = trend.cells(0, 100);
    ASSERT_EQ(all.size(), 12 * columns);
    const auto column = [&](std::size_t c) {
        std::vector<std::uint32_t> out;
        for (std::size_t r = 0; r < 12; ++r) {
            out.push_back(all[r * columns + c]);
        }
        return out;
    };
    // 百位 3 and 1, 个位 9, 和值 12, 形态 豹子.
    EXPECT_EQ(column(3), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 0, 1, 2, 0, 1, 0}));
    EXPECT_EQ(column(1), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(column(29), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 1, 2}));
    EXPECT_EQ(column(30 + 12), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 0}));
    // Pattern column 2, 豹子, falls on 000 and 555 at rows 1 and 4.
    EXPECT_EQ(column(30 + 28 + 10 + 2),
              (std::vector<std::uint32_t>{1, 0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 7}));

    const TrendFooter& footer = trend.footer();
    // The footer for 百位 3 matches its figures: 4 hits, longest 5, mean 8/5 = 1.6. longestStreak
    // counts draws in a row that hold the value: 2 for 个位 9, and 0 for a value never drawn.
    EXPECT_EQ(footer.hits[3], 4U);
    EXPECT_EQ(footer.longest[3], 5U);
    EXPECT_DOUBLE_EQ(footer.mean[3], 1.6);
    EXPECT_EQ(footer.longestStreak[3], 1U);
    EXPECT_EQ(footer.longestStreak[29], 2U);
    EXPECT_EQ(footer.longest[1], 12U);
    EXPECT_EQ(footer.longestStreak[1], 0U);

    // Any range gives the rows of the whole, and a range past the end is cut.
    for (std::size_t first = 0; first <= 12; ++first) {
        const std::vector<std::uint32_t> part = trend.cells(first, 4);
        // From first = 12 no rows remain, and the part is empty.
        const std::size_t rows = std::min<std::size_t>(4, 12 - first);
        ASSERT_EQ(part.size(), rows * columns);
        EXPECT_TRUE(
            std::equal(part.begin(), part.end(), all.begin() + static_cast<long>(first * columns)));
    }
}

} // namespace
} // namespace zorvane::stats

// --- cells of a table turned into conditions ---

#include "conditions/condition_kinds.h"
#include "editing/editor.h"

namespace zorvane::editing {
namespace {

// The numbers the editor's run keeps after `action`; empty when the action added no row.
std::optional<StarSet> runAfter(int stars, const AddFigureRow& action, std::string* warning) {
    // The warning is copied whether or not a row was added. The run job must be taken after
    // StartRun, computed with the condition kinds, and applied back before result() is read.
    Editor editor;
    editor.apply(SetStars{stars});
    const Reply reply = editor.apply(action);
    if (warning != nullptr) {
        *warning = reply.warning;
    }
    if (editor.snapshot().rows.empty()) {
        return std::nullopt;
    }
    editor.apply(StartRun{});
    editor.apply(runJob(*editor.takeRunJob(), conditionKinds()));
    return editor.result()->numbers;
}

TEST(FigureRows, EachCategoryKeepsOrDropsExactlyTheSelectedValues) {
    for (int stars = 2; stars <= 5; ++stars) {
        const int universe = StarSet(stars).universe();
        for (stats::Category category : stats::kCategories) {
            const stats::CategoryClasses& classes = stats::categoryClasses(stars, category);
            const std::size_t count = classes.values.size();
            // Selections are the first, middle and last value, plus two adjacent values when there
            // are more than two. Both ends at once are also tried, except for span at four or five
            // stars.
            std::vector<std::vector<std::size_t>> selections = {{0}, {count / 2}, {count - 1}};
            if (count > 2) {
                selections.push_back({1, 2});
            }
            if (category != stats::Category::Span || stars < 4) {
                selections.push_back({0, count - 1});
            }
            for (const auto& selection : selections) {
                for (bool retain : {true, false}) {
                    AddFigureRow action{category, {}, {}, retain};
                    std::vector<bool> chosen(count, false);
                    for (std::size_t v : selection) {
                        action.values.push_back(classes.values[v]);
                        chosen[v] = true;
                    }
                    std::string warning;
                    const auto kept = runAfter(stars, action, &warning);
                    SCOPED_TRACE(std::to_string(stars) + "星 " +
                                 std::string(stats::categoryName(category)) + " " +
                                 action.values.front() + (retain ? " 保留" : " 排除"));
                    // At four or five stars, dropping a span selection that neither starts at the
                    // first value nor ends at the last is refused with a warning and adds no row.
                    // A middle value or {1, 2} reaches this case.
                    if (category == stats::Category::Span && stars >= 4 && !retain &&
                        selection.front() != 0 && selection.back() != count - 1) {
                        EXPECT_EQ(warning, "四星、五星的跨度只能排除从 0 或到 9 的一段");
                        EXPECT_FALSE(kept);
                        continue;
                    }
                    ASSERT_TRUE(kept) << warning;
                    int wrong = 0;
                    for (int n = 0; n < universe; ++n) {
                        // A number is right when being kept agrees with its class being chosen
                        // when keeping, or not chosen when dropping.
                        const bool in = chosen[classes.classOf[static_cast<std::size_t>(n)]];
                        wrong += kept->contains(n) != (in == retain) ? 1 : 0;
                    }
                    EXPECT_EQ(wrong, 0);
                }
            }
        }
    }
}

TEST(FigureRows, PositionDigitsGiveAPositionalRow) {
    // Every position chosen: a 复式 row; some: every chosen position must hold its digits.
    const std::vector<std::vector<FigureDigit>> selections = {
        {{1, 3}, {1, 5}, {2, 0}, {3, 9}}, {{2, 4}}, {{1, 0}, {3, 7}, {3, 8}}};
    for (const auto& digits : selections) {
        for (bool retain : {true, false}) {
            const auto kept = runAfter(3, {std::nullopt, {}, digits, retain}, nullptr);
            ASSERT_TRUE(kept);
            int wrong = 0;
            for (int n = 0; n < 1000; ++n) {
                bool every = true;
                for (int p = 1; p <= 3; ++p) {
                    const int digit = n / (p == 1 ? 100 : p == 2 ? 10 : 1) % 10;
                    bool asked = false, holds = false;
                    for (const FigureDigit& d : digits) {
                        asked = asked || d.position == p;
                        holds = holds || (d.position == p && d.digit == digit);
                    }
                    // Positions not asked for are free; an asked position must hold one of its
                    // chosen digits.
                    every = every && (!asked || holds);
                }
                wrong += kept->contains(n) != (every == retain) ? 1 : 0;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(FigureRows, TheRowIsThePanelsAndUndoTakesItBack) {
    Editor editor;
    editor.apply(SetStars{5});
    // The panel's kinds are clicked by their 1-based number, found here by the caption 形 态.
    for (int i = 0; i < editor.panel().kindCount(); ++i) {
        if (editor.panel().kindLabels[static_cast<std::size_t>(i)].caption == "形 态") {
            editor.apply(ClickKind{i + 1});
        }
    }
    editor.apply(ClickValue{2}); // 组60: the labels hold the patterns in order
    editor.apply(AddFromPanel{true});
    editor.apply(AddFigureRow{stats::Category::Pattern, {"组60"}, {}, true});
    auto rows = editor.snapshot().rows;
    ASSERT_EQ(rows.size(), 2U);
    // Adding through the panel and through AddFigureRow must give the same row.
    EXPECT_EQ(rows[0].row, rows[1].row);
    EXPECT_EQ(rows[1].row.text, "形态 值 =组60");

    editor.apply(AddFigureRow{stats::Category::Sum, {"20", "21"}, {}, false});
    rows = editor.snapshot().rows;
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2].row.text, "总和 值 =20;21");
    EXPECT_FALSE(rows[2].row.retain);
    editor.apply(Undo{});
    EXPECT_EQ(editor.snapshot().rows.size(), 2U);

    const Reply refused = editor.apply(AddFigureRow{stats::Category::Sum, {"99"}, {}, true});
    // Sums at five stars run from 0 to 45, so 99 is refused and no row is added.
    EXPECT_EQ(refused.warning, "和值没有值 99");
    EXPECT_EQ(editor.snapshot().rows.size(), 2U);

    // A value chosen twice counts once; cells counted at other stars are refused by name.
    editor.apply(AddFigureRow{stats::Category::Sum, {"10", "10"}, {}, true, 5});
    rows = editor.snapshot().rows;
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2].row.text, "总和 值 =10");
    const Reply otherStars = editor.apply(AddFigureRow{stats::Category::Sum, {"20"}, {}, true, 3});
    EXPECT_EQ(otherStars.warning, "走势按 3 星统计，当前方案是 5 星：请先选同样的星数");
    EXPECT_EQ(editor.snapshot().rows.size(), 3U);
}

} // namespace
} // namespace zorvane::editing

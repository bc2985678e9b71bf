// 大小 (501) and 单双 (601): filters per star count, panel content and builders.

#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "conditions/value/big_small_odd_even_filters.h"
#include "conditions/value/big_small_odd_even_panel.h"
#include "core/test_support.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"
#include "engine/star_set.h"
#include "panel/panel_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace zorvane {
namespace {

using test::holds;
using test::numbersOf;
using test::sizeOf;

constexpr int kBigSmallLabel = 5;
constexpr int kOddEvenLabel = 6;

// A condition as a builder writes it, run through the star worker's cutting and the filter.
std::string run(int kindCode, int stars, const std::string& text) {
    return numberList(evaluateCondition(ConditionRecord{text, kindCode, true}, stars));
}

// --- filters: counts that follow from the rules by plain counting ---

struct CountCase {
    int kindCode;
    int stars;
    const char* text;
    int expected;
};

class FilterCount : public testing::TestWithParam<CountCase> {};

TEST_P(FilterCount, SelectsTheExpectedNumberOfNumbers) {
    const CountCase& c = GetParam();
    const std::string list = run(c.kindCode, c.stars, c.text);
    EXPECT_EQ(sizeOf(list), c.expected) << c.text;
    EXPECT_EQ(count(list, c.stars), c.expected) << "malformed list for " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    TwoStars, FilterCount,
    testing::Values(
        CountCase{501, 2, "大数", 25}, CountCase{501, 2, "大小", 25}, CountCase{501, 2, "含大", 75},
        CountCase{501, 2, "含小 值 =9", 10}, // 9x or x9, x small
        // Positions without values have no effect.
        CountCase{501, 2, "大数 位置 =2", 25},
        // 最大值 / 最小值 read the largest value; a position asks its digit to be in V.
        CountCase{501, 2, "最大值 值 =3", 16}, CountCase{501, 2, "最大值 位置 =1 值 =2,3", 8},
        CountCase{501, 2, "最小值", 100}, CountCase{501, 2, "最小值 值 =1,7", 9},
        // 胆最小 reads the largest value at two stars: smaller digit 7 -> 77 78 79 87 97.
        CountCase{501, 2, "胆最小 值 =3,7", 5},
        CountCase{501, 2, "胆最大", 1}, // no values: the largest reads 0
        CountCase{601, 2, "单数", 25}, CountCase{601, 2, "双单", 25}, CountCase{601, 2, "含双", 75},
        CountCase{601, 2, "含单 位置 =1 值 =3,4", 15})); // 3x (10) plus 4 and an odd (5)

INSTANTIATE_TEST_SUITE_P(
    ThreeStars, FilterCount,
    testing::Values(
        CountCase{501, 3, "大数 位置 =2", 500}, CountCase{501, 3, "大=2", 375},
        // A typical request: two big digits, and 5 or 7 at position 1 or 3.
        CountCase{501, 3, "大=2 位置 =1,3 值 =5,7", 180},
        CountCase{501, 3, "小=2 位置 =2", 250}, // middle small, one more small among two
        CountCase{501, 3, "含大 位置 =1", 500}, CountCase{501, 3, "含大 位置 =1,2", 250},
        // Two positions with values: one of them in V and one of them big.
        CountCase{501, 3, "含大 位置 =1,2 值 =5", 190},
        CountCase{501, 3, "含小 位置 =1,2 值 =5", 100}, // the other of d1, d2 small
        // 最大值 / 最小值 / 胆最小 / 胆居中 read the smallest value at three stars.
        CountCase{501, 3, "最大值 值 =3,7", 64}, CountCase{501, 3, "最小值 位置 =3 值 =8,9", 200},
        CountCase{501, 3, "胆最大 值 =3,7", 296}, CountCase{501, 3, "胆最小 值 =7,9", 26},
        CountCase{501, 3, "胆居中 值 =5", 120}, CountCase{501, 3, "胆居中 位置 =1 值 =5", 40},
        CountCase{601, 3, "单数", 125}, CountCase{601, 3, "双=2 值 =1", 75}, // 1 is the odd one
        CountCase{601, 3, "含单 位置 =1,2", 250}));

INSTANTIATE_TEST_SUITE_P(
    FourStars, FilterCount,
    testing::Values(
        CountCase{501, 4, "大数", 625}, CountCase{501, 4, "大=3", 2500},
        CountCase{501, 4, "大=2", 3750},
        // Positions: every selected digit of the class and, with values, in V.
        CountCase{501, 4, "大=3 位置 =1 值 =5,6", 750}, CountCase{501, 4, "小数 位置 =2,3", 2500},
        // 最大值, 最小值, 胆最大 and 胆居中 read the largest value, 胆最小 the smallest.
        CountCase{501, 4, "最大值 值 =1,5", 1296}, CountCase{501, 4, "最小值 值 =1,5", 625},
        CountCase{501, 4, "胆最大 值 =5", 671}, CountCase{501, 4, "胆最小 值 =3,5", 1105},
        CountCase{501, 4, "胆居中 值 =5", 2400}, CountCase{501, 4, "最大值 位置 =1 值 =5", 216},
        CountCase{601, 4, "单=3", 2500}, CountCase{601, 4, "2单2双", 3750},
        CountCase{601, 4, "2单1双", 6250}, CountCase{601, 4, "2单2双 位置 =1", 3750},
        CountCase{601, 4, "2单2双 位置 =1 值 =1", 375},
        CountCase{601, 4, "单数 位置 =1 值 =2", 125},
        CountCase{601, 4, "单数 位置 =1,2 值 =1,2", 25}, CountCase{601, 4, "双数 位置 =2", 5000},
        CountCase{601, 4, "双数 值 =0", 369}));

INSTANTIATE_TEST_SUITE_P(
    FiveStars, FilterCount,
    testing::Values(
        CountCase{501, 5, "大数", 3125}, CountCase{501, 5, "1大3小", 46875},
        CountCase{501, 5, "1大3小 位置 =3", 50000}, // the count is not tested with positions
        CountCase{501, 5, "2大1小 值 =0", 29625}, CountCase{501, 5, "最大值 值 =4", 3125},
        CountCase{501, 5, "最大值 位置 =1 值 =4", 625}, CountCase{501, 5, "胆最大 值 =9", 40951},
        CountCase{501, 5, "胆最小 值 =8,9", 31}, CountCase{501, 5, "胆居中 值 =9", 0},
        // 单双: the count always; positions only pick which digits must be in V.
        CountCase{601, 5, "2单3双", 31250}, CountCase{601, 5, "2单3双 位置 =1,4", 31250},
        CountCase{601, 5, "单数 值 =1", 2101}, CountCase{601, 5, "单数 位置 =1,2 值 =1,3", 500}));

// --- filters: exact lists and membership ---

TEST(BigSmallFilter, TwoStarExactLists) {
    EXPECT_EQ(run(501, 2, "小数"), "00 01 02 03 04 10 11 12 13 14 20 21 22 23 24 30 31 32 33 34 "
                                   "40 41 42 43 44 ");
    EXPECT_EQ(run(501, 2, "大数 位置 =2 值 =5,6"), "55 56 65 66 75 76 85 86 95 96 ");
    EXPECT_EQ(run(501, 2, "胆最大 值 =3"), "03 13 23 30 31 32 33 ");
    EXPECT_EQ(run(601, 2, "单双 值 =1"), "10 12 14 16 18 ");
}

TEST(BigSmallFilter, ThreeStarMiddleHoldsOneBelowTheValueAndOneAbove) {
    const std::string list = run(501, 3, "胆居中 值 =5");
    for (const std::string& n : numbersOf(list)) {
        std::string sorted = n;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_LT(sorted[0], '5') << n;
        EXPECT_EQ(sorted[1], '5') << n;
        EXPECT_GT(sorted[2], '5') << n;
    }
    EXPECT_TRUE(holds(list, "951"));
    EXPECT_TRUE(holds(list, "159"));
}

// Positions and values read only the first triple (in position order) that shows the pattern.
TEST(BigSmallFilter, OrderPatternsUseTheFirstMatchingTriple) {
    struct Case {
        int stars;
        const char* text;
        const char* number;
        bool kept;
    };
    const std::vector<Case> cases = {
        {4, "大中小", "9510", true},
        {4, "大中小 位置 =4", "9510", false}, // triple 123, although 234 descends too
        {4, "大中小 位置 =4", "0321", true},  // only 234 descends
        {4, "大中小 值 =0", "0321", false},   // 0 lies outside the matching triple
        {4, "大中小 值 =3", "0321", true},
        {4, "大中小", "5555", false}, // equal digits never form a pattern
        {4, "大小中", "9052", true},  // 9 > 5 > 0
        {4, "小大中", "1932", true},  // 1 < 3 < 9
        {4, "中大小", "5920", true},  // 2 < 5 < 9
        {4, "中小大", "5290", true},  // 2 < 5 < 9
        {5, "小中大", "01234", true},
        {5, "小中大 位置 =5", "01234", false},
        {5, "小中大 位置 =5", "00012", true}, // first match is 145
        {5, "小中大 位置 =1,4,5 值 =2", "00012", true},
        {5, "小中大 值 =9", "00012", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds(run(501, c.stars, c.text), c.number), c.kept)
            << c.text << " on " << c.number;
    }
}

// --- filters: every number against the option's rule, written out plainly ---
// At the boundaries: a digit equal to the value, equal digits in an order pattern, a count one
// off. One value makes the smallest and the largest selected value the same.

using test::DigitsOf;

struct RuleCase {
    int kindCode;
    int stars;
    const char* text;
    bool (*rule)(const DigitsOf&);
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.stars << " stars, " << c.text;
}

class FilterRule : public testing::TestWithParam<RuleCase> {};

TEST_P(FilterRule, GivesExactlyTheNumbersTheRuleAccepts) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(
        test::listDifference(run(c.kindCode, c.stars, c.text), test::listWhere(c.stars, c.rule)),
        "")
        << c.stars << " stars, " << c.text;
}

int largest(const DigitsOf& d) {
    return *std::max_element(d.begin(), d.end());
}
int smallest(const DigitsOf& d) {
    return *std::min_element(d.begin(), d.end());
}
bool has(const DigitsOf& d, int digit) {
    return std::find(d.begin(), d.end(), digit) != d.end();
}
int bigCount(const DigitsOf& d) {
    return static_cast<int>(std::count_if(d.begin(), d.end(), [](int x) { return x >= 5; }));
}
int oddCount(const DigitsOf& d) {
    return static_cast<int>(std::count_if(d.begin(), d.end(), [](int x) { return x % 2 == 1; }));
}
// Some three digits, left to right, stand in the order: 大 the largest, 中 the middle, 小 the
// smallest, all different.
template <int High, int Mid, int Low> bool someTripleInOrder(const DigitsOf& d) {
    return test::someSubset(d, 3,
                            [](const DigitsOf& t) { return t[High] > t[Mid] && t[Mid] > t[Low]; });
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, FilterRule,
    testing::Values(
        RuleCase{501, 2, "最大值 值 =5", [](const DigitsOf& d) { return largest(d) <= 5; }},
        RuleCase{501, 2, "最小值 值 =5", [](const DigitsOf& d) { return smallest(d) >= 5; }},
        RuleCase{501, 2, "胆最大 值 =5", [](const DigitsOf& d) { return largest(d) == 5; }},
        RuleCase{501, 2, "胆最小 值 =5", [](const DigitsOf& d) { return smallest(d) == 5; }},
        RuleCase{501, 3, "最大值 值 =5", [](const DigitsOf& d) { return largest(d) <= 5; }},
        RuleCase{501, 3, "最小值 值 =5", [](const DigitsOf& d) { return smallest(d) >= 5; }},
        RuleCase{501, 3, "胆最大 值 =5",
                 [](const DigitsOf& d) { return largest(d) <= 5 && has(d, 5); }},
        RuleCase{501, 3, "胆最小 值 =5",
                 [](const DigitsOf& d) { return smallest(d) >= 5 && has(d, 5); }},
        RuleCase{501, 3, "胆居中 值 =5",
                 [](const DigitsOf& d) { return smallest(d) < 5 && largest(d) > 5 && has(d, 5); }},
        RuleCase{501, 4, "最大值 值 =5", [](const DigitsOf& d) { return largest(d) <= 5; }},
        RuleCase{501, 4, "最小值 值 =5", [](const DigitsOf& d) { return smallest(d) >= 5; }},
        RuleCase{501, 4, "胆最大 值 =5", [](const DigitsOf& d) { return largest(d) == 5; }},
        RuleCase{501, 5, "胆最小 值 =5", [](const DigitsOf& d) { return smallest(d) == 5; }},
        RuleCase{501, 5, "胆居中 值 =5", [](const DigitsOf& d) {
                     return smallest(d) < 5 && largest(d) > 5 && has(d, 5);
                 }}));

INSTANTIATE_TEST_SUITE_P(
    Counts, FilterRule,
    testing::Values(RuleCase{501, 3, "大=2", [](const DigitsOf& d) { return bigCount(d) == 2; }},
                    RuleCase{501, 3, "小=2", [](const DigitsOf& d) { return bigCount(d) == 1; }},
                    RuleCase{601, 3, "单=2", [](const DigitsOf& d) { return oddCount(d) == 2; }},
                    RuleCase{601, 3, "双=2", [](const DigitsOf& d) { return oddCount(d) == 1; }},
                    RuleCase{501, 4, "大=3", [](const DigitsOf& d) { return bigCount(d) == 3; }},
                    RuleCase{501, 4, "小=3", [](const DigitsOf& d) { return bigCount(d) == 1; }},
                    RuleCase{601, 4, "单=3", [](const DigitsOf& d) { return oddCount(d) == 3; }},
                    RuleCase{601, 4, "2单2双", [](const DigitsOf& d) { return oddCount(d) == 2; }},
                    RuleCase{501, 5, "2大3小", [](const DigitsOf& d) { return bigCount(d) == 2; }},
                    RuleCase{601, 5, "4单1双",
                             [](const DigitsOf& d) { return oddCount(d) == 4; }}));

INSTANTIATE_TEST_SUITE_P(OrderPatterns, FilterRule,
                         testing::Values(RuleCase{501, 4, "大中小", someTripleInOrder<0, 1, 2>},
                                         RuleCase{501, 4, "大小中", someTripleInOrder<0, 2, 1>},
                                         RuleCase{501, 4, "小中大", someTripleInOrder<2, 1, 0>},
                                         RuleCase{501, 4, "小大中", someTripleInOrder<1, 2, 0>},
                                         RuleCase{501, 5, "中大小", someTripleInOrder<1, 0, 2>},
                                         RuleCase{501, 5, "中小大", someTripleInOrder<2, 0, 1>}));

TEST(OddEvenFilter, FourStarOddWithAPositionAndAValue) {
    const std::string list = run(601, 4, "单数 位置 =1 值 =2");
    EXPECT_TRUE(holds(list, "2135"));
    EXPECT_FALSE(holds(list, "2134"));
    EXPECT_FALSE(holds(list, "1135"));
}

TEST(OddEvenFilter, FivePositionsWithoutValuesHaveNoEffect) {
    for (const char* option : {"单数", "双数", "1单4双", "2单2双", "2单1双"}) {
        const std::string plain = run(601, 5, option);
        EXPECT_EQ(run(601, 5, std::string(option) + " 位置 =2,5"), plain) << option;
        EXPECT_FALSE(plain.empty()) << option;
    }
}

TEST(BigSmallFilter, ResultsAreFullAndAscending) {
    // Options that split the digits into complementary classes cover every number once.
    EXPECT_EQ(unionOf(run(501, 3, "含大"), run(501, 3, "小数")), fullList(3));
    EXPECT_EQ(sizeOf(run(501, 4, "大=2")) + sizeOf(run(501, 4, "大=3")) +
                  sizeOf(run(501, 4, "小=3")) + sizeOf(run(501, 4, "大数")) +
                  sizeOf(run(501, 4, "小数")),
              10000);
    const std::string five = run(601, 5, "2单1双");
    EXPECT_EQ(sortList(five), five);
}

// Texts no builder writes: unknown options, letters among digits, empty pieces.
// Hand-written texts no panel writes are refused with a reason before any run (they used to
// read as some list, bad characters and empty parts ignored); what a panel writes still reads.
TEST(BigSmallFilter, HandWrittenTextsAreRefusedUnlessAPanelWritesThem) {
    const std::vector<std::tuple<int, int, const char*, const char*>> refused = {
        {501, 2, "大 小", "未知的选项 大 小"},
        {501, 3, "大数abc", "未知的选项 大数abc"},
        {601, 5, "", "条件为空"},
        {501, 4, "中中中", "未知的选项 中中中"},
        {601, 2, "大数", "未知的选项 大数"},     // an option of the other kind
        {501, 3, "大=3", "未知的选项 大=3"},     // a four-star option at three stars
        {501, 3, "大 = 2", "未知的选项 大 = 2"}, // the panel writes the caption without spaces
        {501, 2, "胆最大 值 =", "值为空"},
        {501, 3, "大数 位置 =x9 值 =a", "位置中有无效的字符 x"},
        {501, 4, "胆最大 值 =x5y", "值中有无效的字符 x"},
        {501, 5, "大中小 位置 =0123456789 值 =", "位置 0123456789 不在 1 到 5 之间"},
        {601, 4, "单数 位置 =9 值 =?", "位置 9 不在 1 到 4 之间"},
        {601, 3, "含单 位置 =", "位置为空"},
        {601, 3, "含单 位置 =1,1", "位置 1 重复"},
        {601, 3, "含单 值 =1 位置 =2", "无法读取的条件 含单 值 =1 位置 =2"},
    };
    for (const auto& [kindCode, stars, text, why] : refused) {
        const ReadCondition read = readCondition({text, kindCode, true}, stars);
        EXPECT_FALSE(read.readable()) << text;
        EXPECT_EQ(read.error, why) << text;
    }
    EXPECT_EQ(sizeOf(run(501, 2, "小数 位置 =1")), 25);
    EXPECT_EQ(numberList(filterBigSmall(6, "大数", "", "")), "");
    EXPECT_EQ(numberList(filterOddEven(1, "单数", "", "")), "");
}

// --- panel content ---

PanelModel panelWith(int kindLabel, int stars) {
    PanelModel panel(kindPanels());
    panel.setStars(stars);
    panel.clickKind(kindLabel);
    return panel;
}

std::vector<std::string> shownOptions(const PanelModel& panel) {
    std::vector<std::string> out;
    for (const SelectorLabel& o : panel.optionLabels) {
        if (o.shown) {
            out.push_back(o.caption);
        }
    }
    return out;
}

TEST(BigSmallPanel, FourStarsLayoutAndRows) {
    PanelModel panel(kindPanels());
    panel.clickValue(15); // a selection left over from the banker panel
    panel.weightBoxShown = true;
    panel.hitFrame.shown = true;
    panel.setStars(4);
    panel.clickKind(kBigSmallLabel);

    EXPECT_EQ(panel.layout.positionTop, 31);
    EXPECT_EQ(panel.layout.positionHeight, 37);
    EXPECT_EQ(panel.layout.valueTop, 67);
    EXPECT_EQ(panel.layout.valueHeight, 37);
    EXPECT_EQ(panel.layout.optionTop, 103);
    EXPECT_EQ(panel.layout.optionHeight, 176);

    EXPECT_FALSE(panel.weightBoxShown);
    EXPECT_FALSE(panel.hitFrame.shown);
    EXPECT_TRUE(panel.valueAreaShown);
    EXPECT_TRUE(panel.optionAreaShown);
    for (int i = 0; i < kPositionLabels; ++i) {
        EXPECT_EQ(panel.positionLabels[i].shown, i < 4) << i;
        EXPECT_FALSE(panel.positionLabels[i].selected) << i;
    }
    EXPECT_EQ(panel.rowLabels[0].caption, "值");
    EXPECT_TRUE(panel.rowLabels[0].shown);
    EXPECT_TRUE(panel.rowButtons[0].shown);
    for (int r = 1; r < kRowLabels; ++r) {
        EXPECT_FALSE(panel.rowLabels[r].shown) << r;
        EXPECT_FALSE(panel.rowButtons[r].shown) << r;
    }
    for (int i = 0; i < kValueLabels; ++i) {
        EXPECT_EQ(panel.valueLabels[i].shown, i < 10) << i;
        EXPECT_FALSE(panel.valueLabels[i].selected) << i;
    }
    EXPECT_EQ(shownOptions(panel).size(), 16u);
}

TEST(BigSmallPanel, OptionCountsFollowTheStarCount) {
    const std::vector<std::pair<int, std::vector<std::size_t>>> expected = {
        {kBigSmallLabel, {10, 11, 16, 22}}, {kOddEvenLabel, {6, 6, 7, 11}}};
    for (const auto& [label, sizes] : expected) {
        PanelModel panel = panelWith(label, 2);
        for (int stars = 2; stars <= 5; ++stars) {
            panel.clickOption(1);
            panel.clickPosition(1);
            panel.setStars(stars); // rebuilds the panel with nothing selected
            EXPECT_EQ(shownOptions(panel).size(), sizes[stars - 2]) << label << "/" << stars;
            EXPECT_FALSE(panel.optionLabels[0].selected);
            EXPECT_FALSE(panel.positionLabels[0].selected);
        }
    }
}

// Every caption the panel offers, spaces removed, is an option its filter knows.
TEST(BigSmallPanel, EveryOfferedOptionReachesItsFilter) {
    for (int label : {kBigSmallLabel, kOddEvenLabel}) {
        for (int stars = 2; stars <= 5; ++stars) {
            PanelModel panel = panelWith(label, stars);
            panel.clickValue(5); // 4 and 5: one small and one big, one even and one odd
            panel.clickValue(6);
            const int options = static_cast<int>(shownOptions(panel).size());
            for (int i = 1; i <= options; ++i) {
                panel.clickOption(i);
                const BuildResult r = kindPanels()[label - 1].build(panel);
                ASSERT_TRUE(r.added());
                EXPECT_FALSE(run(r.kindCode, stars, r.text).empty()) << stars << " " << r.text;
            }
        }
    }
}

// --- builders ---

struct BuildCase {
    int kindLabel;
    int stars;
    int option; // 0: none selected
    std::vector<int> positions;
    std::vector<int> values; // digits
    const char* text;
    int kindCode;
    const char* warning;
};

class Builder : public testing::TestWithParam<BuildCase> {};

TEST_P(Builder, WritesTheConditionText) {
    const BuildCase& c = GetParam();
    PanelModel panel = panelWith(c.kindLabel, c.stars);
    if (c.option > 0) {
        panel.clickOption(c.option);
    }
    for (int p : c.positions) {
        panel.clickPosition(p);
    }
    for (int v : c.values) {
        panel.clickValue(v + 1);
    }
    const BuildResult r = c.kindLabel == kBigSmallLabel ? bigSmallKind().panel.build(panel)
                                                        : oddEvenKind().panel.build(panel);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.warning, c.warning);
    if (r.added()) {
        EXPECT_EQ(r.kindCode, c.kindCode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Builder,
    testing::Values(
        BuildCase{kBigSmallLabel, 3, 3, {3, 1}, {7, 5}, "大=2 位置 =1,3 值 =5,7", 501, ""},
        BuildCase{kBigSmallLabel, 2, 1, {}, {}, "大数", 501, ""},
        BuildCase{kBigSmallLabel, 2, 0, {1}, {3}, "", 0, "请选择组号条件！"},
        BuildCase{kOddEvenLabel, 5, 0, {}, {}, "", 0, "请选择组号条件！"},
        // Every position selected writes no position part.
        BuildCase{kBigSmallLabel, 3, 1, {1, 2, 3}, {0}, "大数 值 =0", 501, ""},
        BuildCase{kOddEvenLabel, 2, 3, {2}, {}, "单双 位置 =2", 601, ""},
        BuildCase{kOddEvenLabel, 4, 5, {4, 2}, {9, 0, 4}, "2单2双 位置 =2,4 值 =0,4,9", 601, ""},
        BuildCase{kBigSmallLabel, 5, 22, {}, {}, "2大1小", 501, ""},
        BuildCase{kBigSmallLabel, 4, 9, {1, 2, 3}, {}, "大=2 位置 =1,2,3", 501, ""}));

TEST(Builder, LeavesTheSelectionAsItWas) {
    PanelModel panel = panelWith(kOddEvenLabel, 3);
    panel.clickPosition(2);
    panel.clickValue(4);
    const BuildResult none = oddEvenKind().panel.build(panel);
    EXPECT_FALSE(none.added());
    EXPECT_TRUE(panel.positionLabels[1].selected);
    EXPECT_TRUE(panel.valueLabels[3].selected);
    panel.clickOption(6);
    EXPECT_EQ(oddEvenKind().panel.build(panel).text, "含双 位置 =2 值 =3");
}

} // namespace
} // namespace zorvane

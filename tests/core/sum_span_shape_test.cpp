// 和值 (701), 合尾 (801), 跨度 (901) and 异形态 (1001): filters through the star worker's cutting,
// panel contents and condition-text builders.

#include "conditions/condition_kinds.h"
#include "conditions/kind_codes.h"
#include "conditions/kind_table.h"
#include "conditions/value/sum_span_shape_filters.h"
#include "conditions/value/sum_span_shape_panel.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"
#include "filter_cases.h"
#include "panel/kind_panel.h"
#include "panel/panel_model.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zorvane {
namespace {

// Counts are derived by counting digit combinations by hand, e.g. three digits summing to 10
// (63) or 11 (69); numbers with at least two zeros among four digits (10^4 - 9^4 - 4*9^3).
const FilterCase kSumCases[] = {
    {"two_sum_1_and_10", 701, 2, "和值 值 =1;10", 11, {"01", "10", "19", "91"}, {"00", "29"}},
    {"two_max_sum", 701, 2, "最大和 值 =3;9", 55, {"00", "09", "45"}, {"46", "99"}},
    {"two_min_sum", 701, 2, "最小和 值 =3;9", 94, {"03", "12", "99"}, {"02", "11"}},
    {"two_positions_ignored", 701, 2, "和值 位置 =1 值 =18", 1, {"99"}, {}},
    {"three_total_10_11", 701, 3, "三码和 值 =10;11", 132, {"019", "902", "551"}, {"009", "660"}},
    {"three_total_27", 701, 3, "三码和 值 =27", 1, {"999"}, {}},
    {"three_total_positions_ignored", 701, 3, "三码和 位置 =1,2 值 =18", 55, {"099", "666"}, {}},
    {"three_total_max", 701, 3, "三码最大 值 =0;1", 4, {"000", "010"}, {"011"}},
    {"three_total_min", 701, 3, "三码最小 值 =26;27", 4, {"899", "999"}, {"889"}},
    {"three_pair_one_position",
     701,
     3,
     "二码和 位置 =1 值 =9",
     190,
     {"090", "009", "450"},
     {"045"}},
    {"three_pair_two_positions", 701, 3, "二码和 位置 =1,2 值 =9", 100, {"180"}, {"108"}},
    {"three_pair_any", 701, 3, "二码和 值 =0", 28, {"000", "100", "001"}, {"011"}},
    {"three_pair_max", 701, 3, "二码最大 值 =1", 4, {"000", "001", "100"}, {"011"}},
    {"three_pair_min_one_position",
     701,
     3,
     "二码最小 位置 =2 值 =17;18",
     5,
     {"999", "989", "899"},
     {"799"}},
    {"four_pair_23", 701, 4, "二码和 位置 =2,3 值 =5", 600, {"5230", "0050"}, {"2314"}},
    {"four_pair_any_zero", 701, 4, "二码和 值 =0", 523, {"0090", "1000", "1020"}, {"1023"}},
    {"five_max_sum", 701, 5, "最大和 值 =0;1", 6, {"00000", "00010"}, {"01010"}},
    {"five_pair_third_position",
     701,
     5,
     "二码和 位置 =3 值 =18",
     3439,
     {"00909", "99900"},
     {"99000"}},
    {"five_min_sum_smallest", 701, 5, "最小和 值 =17;18", 6, {"99999", "89999"}, {"88999"}},
};
// With sums 1 and 10 at two stars the count is 2 + 9 = 11: 01 and 10, then 19, 28 up to 91. The
// two-star bounds use the looser selected value: 最大和 with 3;9 keeps sums up to 9 (1 + 2 + ... + 10
// = 55), and 最小和 with 3;9 keeps sums from 3 (100 minus the 6 pairs summing 0, 1 or 2 = 94). With
// one position, 二码和 takes any pair containing it: 100 + 100 - 10 = 190 for position 1 and sum 9.
INSTANTIATE_TEST_SUITE_P(Sum, FilterCases, ::testing::ValuesIn(kSumCases), caseName<FilterCase>);

const FilterCase kTailCases[] = {
    {"two_tail_0", 801, 2, "合值 值 =0", 10, {"00", "19", "55"}, {"01"}},
    {"two_max_tail", 801, 2, "最大合 值 =2,6", 70, {"06", "97"}, {"07", "99"}},
    {"two_min_tail", 801, 2, "最小合 值 =2,6", 80, {"02", "09"}, {"01", "55"}},
    {"three_total_tail", 801, 3, "三码尾 值 =0", 100, {"000", "299"}, {"001"}},
    {"three_total_max", 801, 3, "三码最大 值 =4", 500, {"004", "995"}, {"005"}},
    {"three_total_min", 801, 3, "三码最小 值 =4", 600, {"004", "009"}, {"003", "995"}},
    {"three_pair_13", 801, 3, "二码尾 位置 =1,3 值 =5", 100, {"005", "689"}, {"050"}},
    {"four_pair_23", 801, 4, "二码合 位置 =2,3 值 =5", 1000, {"0230", "0780"}, {"2314"}},
    // A value or position written with two digits is that number, not its two digits.
    {"four_pair_written_with_zeros",
     801,
     4,
     "二码合 位置 =02,3 值 =05",
     1000,
     {"0230", "0780"},
     {"2314", "0000"}},
    {"four_max_tail",
     801,
     4,
     "最大合 值 =1,3",
     kUnchecked,
     {"0000", "0003", "1002", "1111"},
     {"0004", "2200"}},
    // At four stars the lower bound is the largest selected value: 1111 (tails 2) is out.
    {"four_min_tail_largest", 801, 4, "最小合 值 =1,3", kUnchecked, {"2222"}, {"1111", "0000"}},
};
// Tails at two stars: 最大合 with 2,6 keeps tails 0 to 6, 7 × 10 = 70 numbers, and 最小合 with 2,6 keeps
// tails 2 to 9, 8 × 10 = 80. Three-digit tails 0 to 4 give 5 × 100 = 500. Tail values are
// separated by commas, whereas sum values use semicolons (a comma in a sum value is refused
// below).
INSTANTIATE_TEST_SUITE_P(SumTail, FilterCases, ::testing::ValuesIn(kTailCases),
                         caseName<FilterCase>);

const FilterCase kSpanCases[] = {
    {"two_span_0", 901, 2, "二码跨 值 =0", 10, {"00", "99"}, {"01"}},
    {"two_max_span", 901, 2, "最大跨 值 =1", 28, {"01", "98"}, {"02"}},
    {"two_min_span", 901, 2, "最小跨 值 =9", 2, {"09", "90"}, {"18"}},
    {"three_whole_9", 901, 3, "大小跨 值 =9", 54, {"009", "905", "099"}, {"018"}},
    {"three_whole_positions_ignored", 901, 3, "大小跨 位置 =1 值 =0", 10, {"777"}, {}},
    {"three_pair_one_position", 901, 3, "二码跨 位置 =2 值 =0", 190, {"110", "011"}, {"101"}},
    {"three_pair_max", 901, 3, "二码最大 值 =0", 10, {"555"}, {"556"}},
    {"three_pair_min_two_positions",
     901,
     3,
     "二码最小 位置 =1,3 值 =9",
     20,
     {"009", "990"},
     {"090", "959"}},
    {"four_max_span", 901, 4, "最大跨 值 =4", 2470, {"5123", "0404"}, {"5139"}},
    {"four_min_span", 901, 4, "最小跨 值 =3", 24, {"0369", "9630"}, {"0258"}},
    {"four_pair_14", 901, 4, "二码跨 位置 =1,4 值 =9", 200, {"0009", "9550"}, {"0900"}},
    {"five_min_span", 901, 5, "最小跨 值 =1", 30240, {"01234", "98765"}, {"01231"}},
    {"five_max_span", 901, 5, "最大跨 值 =0", 10, {"33333"}, {"33334"}},
};
// Worked spans: two digits at most 1 apart are 10 equal pairs plus 2 × 9 neighbours = 28. Three
// digits containing both 0 and 9 number 1000 - 2 × 729 + 512 = 54. Four digits all at least 3
// apart can only be 0, 3, 6, 9 in some order, 4! = 24. Five pairwise distinct digits give 10 × 9 ×
// 8 × 7 × 6 = 30240.
INSTANTIATE_TEST_SUITE_P(Span, FilterCases, ::testing::ValuesIn(kSpanCases), caseName<FilterCase>);

// Shape counts: peaks at three stars are sum m^2 = 285; rising runs are C(10, k).
const FilterCase kShapeCases[] = {
    {"three_peak", 1001, 3, "凸形", 285, {"121", "090"}, {"111", "122"}},
    {"three_peak_with_value", 1001, 3, "凸形 值 =9", 81, {"090", "898"}, {"121"}},
    {"three_valley", 1001, 3, "凹形", 285, {"101", "909"}, {"110"}},
    {"three_rising_value", 1001, 3, "小中大 值 =5", 36, {"015", "456"}, {"012"}},
    {"three_orders", 1001, 3, "大小中", 120, {"201", "902"}, {"210"}},
    {"three_middle_big_small", 1001, 3, "中大小", 120, {"120"}, {"210"}},
    {"four_rising", 1001, 4, "上山型", 210, {"0123", "6789"}, {"0122"}},
    {"four_falling", 1001, 4, "下山型", 210, {"3210"}, {"3201"}},
    {"four_n_position_2_value_7", 1001, 4, "N型 位置 =2 值 =7", 294, {"0716"}, {"0817"}},
    {"four_valley_not_at_shape_position", 1001, 4, "凹型3 值 =0", kUnchecked, {}, {"5160"}},
    {"four_peak_every_position", 1001, 4, "凸型3 值 =0", kUnchecked, {"1600"}, {}},
    {"four_rising_triple_any", 1001, 4, "上山型3", kUnchecked, {"0213", "2013"}, {"3210", "1100"}},
    {"five_rising", 1001, 5, "上山型", 252, {"01234"}, {}},
    {"five_rising_triple", 1001, 5, "上山型3", kUnchecked, {"91823"}, {"98765"}},
    {"five_n4", 1001, 5, "N型4", kUnchecked, {"01020", "10102"}, {"11111"}},
    {"five_positions_decide", 1001, 5, "上山型3 位置 =1 值 =9", kUnchecked, {"91823"}, {"01239"}},
};
// A shape value is a digit the shape contains: rising triples holding a 5 are C(9, 2) = 36, and
// peaks holding a 9 must have it in the middle, 9 × 9 = 81. For N型 with 7 at position 2, the first
// digit is 0 to 6 (7 ways), and the third and fourth digits d2 < d3 with d2 ≤ 6 give 9 + 8 + ... +
// 3 = 42 ways, so 7 × 42 = 294. In five_positions_decide, 91823 passes although its 9 is in no
// rising triple, and 01239 fails.
INSTANTIATE_TEST_SUITE_P(Shape, FilterCases, ::testing::ValuesIn(kShapeCases),
                         caseName<FilterCase>);

// --- every number against the kind's rule, written out plainly ---
// Boundaries matter here: equal digits are no step of a shape, and a bound is reached when a
// value equals it. One value makes the smallest and the largest selected value the same.

using test::DigitsOf;

// One filter checked against a predicate over every number of the given star count; `rule` is a
// plain function pointer, so the table can hold only captureless lambdas or free functions.
struct RuleCase {
    const char* name;
    int kindCode;
    int stars;
    const char* text;
    bool (*rule)(const DigitsOf&);
};

// gtest prints a parameter with this overload, so a failing case shows its name and not the raw
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class RuleCases : public ::testing::TestWithParam<RuleCase> {};

// listDifference gives "" only when the strings match exactly, so run must give listWhere's
// format: ascending numbers, each followed by one space. Otherwise the message reports the sizes
// and the first number where the lists part.
TEST_P(RuleCases, GiveExactlyTheNumbersTheRuleAccepts) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(
        test::listDifference(run(c.kindCode, c.stars, c.text), test::listWhere(c.stars, c.rule)),
        "")
        << c.stars << " stars, " << c.text;
}

// Every pair of digits (left one first) satisfies `holds`.
template <class Holds> bool everyPair(const DigitsOf& d, Holds holds) {
    // j starts after i, so each pair of positions is visited once, left digit first; for the order
    // tests in rising and falling this is what makes "every pair" mean "strictly ordered". With
    // fewer than two digits the result is true.
    for (std::size_t i = 0; i < d.size(); ++i) {
        for (std::size_t j = i + 1; j < d.size(); ++j) {
            if (!holds(d[i], d[j])) {
                return false;
            }
        }
    }
    return true;
}
// Two digits sum to at most 18, the largest value the pair-sum panels offer.
int pairSum(int a, int b) {
    return a + b;
}
// The tail is the last digit of the sum: 9 + 8 = 17 gives 7.
int pairTail(int a, int b) {
    return (a + b) % 10;
}
// Absolute difference, so the pair order does not matter: 2 and 7 give 5 either way.
int pairSpan(int a, int b) {
    return a > b ? a - b : b - a;
}
// Three digits sum to at most 27, the top of the three-star sum range.
int digitSum(const DigitsOf& d) {
    int sum = 0;
    for (int x : d) {
        sum += x;
    }
    return sum;
}
// Equal digits fail a < b, so 0122 is not rising; every pair is compared, not only neighbours,
// although for a strict order the neighbours would decide it.
bool rising(const DigitsOf& d) {
    return everyPair(d, [](int a, int b) { return a < b; });
}
bool falling(const DigitsOf& d) {
    return everyPair(d, [](int a, int b) { return a > b; });
}
// Reads only the first three digits, so callers must pass at least three; equal neighbours make no
// peak (111 and 122 are rejected).
bool peak(const DigitsOf& d) {
    return d[0] < d[1] && d[1] > d[2];
}
bool valley(const DigitsOf& d) {
    return d[0] > d[1] && d[1] < d[2];
}
// Picks any three positions, kept in left-to-right order, not only adjacent ones.
bool someTriple(const DigitsOf& d, bool (*shape)(const DigitsOf&)) {
    return test::someSubset(d, 3, shape);
}

// The same option word means different tests by star count: 最大和 at two stars bounds the one pair,
// at four stars every pair, while 三码最大 bounds the total of three digits. For
// tail_three_whole_at_least, the tail is that of the whole sum, digitSum % 10.
const RuleCase kRuleCases[] = {
    {"sum_two_at_most", 701, 2, "最大和 值 =9", [](const DigitsOf& d) { return d[0] + d[1] <= 9; }},
    {"sum_two_at_least", 701, 2, "最小和 值 =9",
     [](const DigitsOf& d) { return d[0] + d[1] >= 9; }},
    {"sum_three_pairs_at_most", 701, 3, "二码最大 值 =9",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSum(a, b) <= 9; });
     }},
    {"sum_three_pairs_at_least", 701, 3, "二码最小 值 =9",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSum(a, b) >= 9; });
     }},
    {"sum_three_whole_at_most", 701, 3, "三码最大 值 =13",
     [](const DigitsOf& d) { return digitSum(d) <= 13; }},
    {"sum_three_whole_at_least", 701, 3, "三码最小 值 =13",
     [](const DigitsOf& d) { return digitSum(d) >= 13; }},
    {"sum_four_at_most", 701, 4, "最大和 值 =9",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSum(a, b) <= 9; });
     }},
    {"sum_five_at_least", 701, 5, "最小和 值 =9",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSum(a, b) >= 9; });
     }},
    {"tail_two_at_most", 801, 2, "最大合 值 =4",
     [](const DigitsOf& d) { return pairTail(d[0], d[1]) <= 4; }},
    {"tail_two_at_least", 801, 2, "最小合 值 =4",
     [](const DigitsOf& d) { return pairTail(d[0], d[1]) >= 4; }},
    {"tail_three_pairs_at_most", 801, 3, "二码最大 值 =4",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairTail(a, b) <= 4; });
     }},
    {"tail_three_whole_at_least", 801, 3, "三码最小 值 =4",
     [](const DigitsOf& d) { return digitSum(d) % 10 >= 4; }},
    {"tail_four_at_most", 801, 4, "最大合 值 =4",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairTail(a, b) <= 4; });
     }},
    {"tail_five_at_least", 801, 5, "最小合 值 =4",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairTail(a, b) >= 4; });
     }},
    {"span_two_at_most", 901, 2, "最大跨 值 =4",
     [](const DigitsOf& d) { return pairSpan(d[0], d[1]) <= 4; }},
    {"span_two_at_least", 901, 2, "最小跨 值 =4",
     [](const DigitsOf& d) { return pairSpan(d[0], d[1]) >= 4; }},
    {"span_three_pairs_at_most", 901, 3, "二码最大 值 =4",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSpan(a, b) <= 4; });
     }},
    {"span_three_pairs_at_least", 901, 3, "二码最小 值 =4",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSpan(a, b) >= 4; });
     }},
    {"span_four_at_least", 901, 4, "最小跨 值 =2",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSpan(a, b) >= 2; });
     }},
    {"span_five_at_most", 901, 5, "最大跨 值 =4",
     [](const DigitsOf& d) {
         return everyPair(d, [](int a, int b) { return pairSpan(a, b) <= 4; });
     }},
    {"shape_three_low_mid_high", 1001, 3, "小中大",
     [](const DigitsOf& d) { return d[0] < d[1] && d[1] < d[2]; }},
    {"shape_three_high_mid_low", 1001, 3, "大中小",
     [](const DigitsOf& d) { return d[0] > d[1] && d[1] > d[2]; }},
    {"shape_three_low_high_mid", 1001, 3, "小大中",
     [](const DigitsOf& d) { return d[0] < d[2] && d[2] < d[1]; }},
    {"shape_three_high_low_mid", 1001, 3, "大小中",
     [](const DigitsOf& d) { return d[1] < d[2] && d[2] < d[0]; }},
    {"shape_three_mid_high_low", 1001, 3, "中大小",
     [](const DigitsOf& d) { return d[2] < d[0] && d[0] < d[1]; }},
    {"shape_three_mid_low_high", 1001, 3, "中小大",
     [](const DigitsOf& d) { return d[1] < d[0] && d[0] < d[2]; }},
    {"shape_three_peak", 1001, 3, "凸形", peak},
    {"shape_three_valley", 1001, 3, "凹形", valley},
    {"shape_four_n", 1001, 4, "N型",
     [](const DigitsOf& d) { return d[0] < d[1] && d[1] > d[2] && d[2] < d[3]; }},
    {"shape_four_reverse_n", 1001, 4, "反N型",
     [](const DigitsOf& d) { return d[0] > d[1] && d[1] < d[2] && d[2] > d[3]; }},
    {"shape_four_rising", 1001, 4, "上山型", rising},
    {"shape_four_falling", 1001, 4, "下山型", falling},
    {"shape_four_peak_of_three", 1001, 4, "凸型3",
     [](const DigitsOf& d) {
         // Only the two runs of adjacent positions count at four stars, so 1330 is left out: its
         // one peak 1, 3, 0 uses positions 1, 3 and 4. At five stars someTriple takes any three
         // positions.
         return peak({d[0], d[1], d[2]}) || peak({d[1], d[2], d[3]});
     }},
    {"shape_four_valley_of_three", 1001, 4, "凹型3",
     [](const DigitsOf& d) {
         // Adjacent runs only, as for the peaks above: a valley whose digits skip a position does
         // not count here.
         return valley({d[0], d[1], d[2]}) || valley({d[1], d[2], d[3]});
     }},
    {"shape_four_rising_triple", 1001, 4, "上山型3",
     [](const DigitsOf& d) { return someTriple(d, rising); }},
    {"shape_four_falling_triple", 1001, 4, "下山型3",
     [](const DigitsOf& d) { return someTriple(d, falling); }},
    {"shape_five_w", 1001, 5, "W型",
     [](const DigitsOf& d) { return d[0] > d[1] && d[1] < d[2] && d[2] > d[3] && d[3] < d[4]; }},
    {"shape_five_m", 1001, 5, "M型",
     [](const DigitsOf& d) { return d[0] < d[1] && d[1] > d[2] && d[2] < d[3] && d[3] > d[4]; }},
    {"shape_five_rising", 1001, 5, "上山型", rising},
    {"shape_five_falling", 1001, 5, "下山型", falling},
    {"shape_five_n_of_four", 1001, 5, "N型4",
     [](const DigitsOf& d) {
         // Four of the five positions in their order, so 01020 qualifies through 0, 1, 0, 2.
         return test::someSubset(
             d, 4, [](const DigitsOf& q) { return q[0] < q[1] && q[1] > q[2] && q[2] < q[3]; });
     }},
    {"shape_five_reverse_n_of_four", 1001, 5, "反N型4",
     [](const DigitsOf& d) {
         return test::someSubset(
             d, 4, [](const DigitsOf& q) { return q[0] > q[1] && q[1] < q[2] && q[2] > q[3]; });
     }},
    {"shape_five_peak_of_three", 1001, 5, "凸型3",
     [](const DigitsOf& d) { return someTriple(d, peak); }},
    {"shape_five_valley_of_three", 1001, 5, "凹型3",
     [](const DigitsOf& d) { return someTriple(d, valley); }},
    {"shape_five_rising_triple", 1001, 5, "上山型3",
     [](const DigitsOf& d) { return someTriple(d, rising); }},
    {"shape_five_falling_triple", 1001, 5, "下山型3",
     [](const DigitsOf& d) { return someTriple(d, falling); }},
};
// Each rule case runs over all 10^stars numbers, so a five-star case compares 100000 numbers
// against the filter.
INSTANTIATE_TEST_SUITE_P(Rules, RuleCases, ::testing::ValuesIn(kRuleCases), caseName<RuleCase>);

// No panel offers these options at these star counts: refused (they used to read as the empty
// list).
TEST(SumSpanShapeFilters, ShapeAtTwoStarsAndUnknownOptionsAreRefused) {
    // Two stars offer no shape options, so a shape text is refused when read.
    EXPECT_EQ(run(kind::kShape, 2, "凸形"), kRefused);
    // Called directly at two stars, the shape filter gives the empty list instead of a refusal.
    EXPECT_EQ(numberList(shapeFilter(2, "凸形", "", "")), "");
    // A kind refuses another kind's option word at every star count from 2 to 5.
    for (int stars = 2; stars <= 5; ++stars) {
        EXPECT_EQ(run(kind::kSum, stars, "大小跨 值 =1"), kRefused) << stars;
        EXPECT_EQ(run(kind::kSpan, stars, "和值 值 =1"), kRefused) << stars;
        EXPECT_EQ(run(kind::kSumTail, stars, "凸形"), kRefused) << stars;
    }
    // Options of another star count are not offered.
    EXPECT_EQ(run(kind::kSum, 2, "三码和 值 =9"), kRefused);
    EXPECT_EQ(run(kind::kShape, 3, "上山型"), kRefused);
    EXPECT_EQ(run(kind::kShape, 4, "凸形"), kRefused);
}

// At three stars a shape covers all three digits, so a position adds nothing, both when the text
// is read and when the filter is called directly.
TEST(SumSpanShapeFilters, ThreeStarShapeIgnoresPositions) {
    EXPECT_EQ(run(kind::kShape, 3, "凸形 位置 =1 值 =9"), run(kind::kShape, 3, "凸形 值 =9"));
    EXPECT_EQ(numberList(shapeFilter(3, "凸形", "1", "9")),
              numberList(shapeFilter(3, "凸形", "", "9")));
}

// Positions matter for shapes only together with a value; alone they change nothing.
TEST(SumSpanShapeFilters, PositionsWithoutValuesHaveNoEffectOnShapes) {
    EXPECT_EQ(run(kind::kShape, 5, "W型 位置 =1,2"), run(kind::kShape, 5, "W型"));
    EXPECT_EQ(run(kind::kShape, 4, "凹型3 位置 =4"), run(kind::kShape, 4, "凹型3"));
}

// 55 sums to 10 and 01 sums to 1: a value is compared as a whole number, not as a prefix of
// another.
TEST(SumSpanShapeFilters, SumValuesMatchWholeEntriesOnly) {
    // 1 matches neither 10 nor 11, and 10 does not match 1.
    EXPECT_FALSE(holds(run(kind::kSum, 2, "和值 值 =1"), "55"));
    EXPECT_FALSE(holds(run(kind::kSum, 2, "和值 值 =10"), "01"));
    // The sums 5, 10 and 15 listed together must equal the union of each one alone, so no value is
    // lost or merged when several are read.
    const std::string apart =
        unionOf(unionOf(run(kind::kSum, 2, "和值 值 =5"), run(kind::kSum, 2, "和值 值 =10")),
                run(kind::kSum, 2, "和值 值 =15"));
    EXPECT_EQ(run(kind::kSum, 2, "和值 值 =5;10;15"), apart);
}

// Texts no builder writes: a list (possibly empty) of the right star count, never a crash.
// Hand-written texts no panel writes are refused with a reason (they used to read as some list,
// bad characters ignored).
TEST(SumSpanShapeFilters, HandWrittenTextsAreRefused) {
    // Each row holds kind code, stars, text and the exact error. A twenty-digit value is reported
    // as out of range, not as an overflow; 4321 is read as one position, not as four; when
    // position and value are both bad (9 and z), the position's error is given; the first bad
    // character is named.
    const std::vector<std::tuple<int, int, const char*, const char*>> cases = {
        {701, 3, "三码和 值 =a;b", "值中有无效的字符 a"},
        {701, 3, "三码和 值 =a;27", "值中有无效的字符 a"},
        {701, 3, "三码和 值 =;;", "值中有空项"},
        {701, 3, "三码和 值 =10,11", "值中有无效的字符 ,"},
        {701, 3, "三码最大 值 =28", "值 28 不在 0 到 27 之间"},
        {701, 4, "二码和 值 =19", "值 19 不在 0 到 18 之间"},
        {701, 3, "三码最大 值 =99999999999999999999", "值 99999999999999999999 不在 0 到 27 之间"},
        {701, 2, "和值 值 =", "值为空"},
        {701, 5, "二码和 位置 =9x 值 =18", "位置中有无效的字符 x"},
        {801, 4, "最小合 值 =", "值为空"},
        {801, 3, "二码尾 位置 = 值 =5", "位置为空"},
        {901, 3, "大小跨 值 =abc", "值中有无效的字符 a"},
        {901, 5, "最小跨 值 =\xe5", "值中有无效的字符 \xe5"},
        {901, 4, "二码跨 位置 =4321 值 =9", "位置 4321 不在 1 到 4 之间"},
        {1001, 4, "凹型3 位置 =9 值 =z", "位置 9 不在 1 到 4 之间"},
        {1001, 5, "凸型3 位置 =0 值 =", "位置 0 不在 1 到 5 之间"},
        {1001, 3, "", "条件为空"},
        {1001, 5, "值 =", "未知的选项 值 ="},
        {701, 2, "位置 =", "未知的选项 位置 ="},
        {901, 2, " ", "未知的选项  "},
    };
    // Only the error string is compared, so its wording must stay exactly as written in the table.
    for (const auto& [kindCode, stars, text, why] : cases) {
        EXPECT_EQ(readCondition({text, kindCode, true}, stars).error, why) << text;
    }
}

// --- panels and builders ---

// A panel with the kind chosen and the star count set, as the window shows it.
PanelModel panelFor(int kindIndex, int stars) {
    // The panel is built from the shared kind panels, then given its star count and kind as a user
    // would; each call gives a fresh panel with nothing selected.
    PanelModel panel(kindPanels());
    panel.setStars(stars);
    panel.clickKind(kindIndex);
    return panel;
}

// Kind indexes count from 1: BuilderCases reads the panel at kindIndex - 1, so kSumKind is the
// seventh entry of kindPanels().
constexpr int kSumKind = 7;
constexpr int kSumTailKind = 8;
constexpr int kSpanKind = 9;
constexpr int kShapeKind = 10;

// A hidden option becomes "-" so later options keep their places, as in the three-star sum list
// where the fourth slot is empty; trailing "-" entries are dropped so a list ends at its last
// shown option.
std::vector<std::string> shownOptions(const PanelModel& panel) {
    std::vector<std::string> out;
    for (const SelectorLabel& o : panel.optionLabels) {
        out.push_back(o.shown ? o.caption : "-");
    }
    while (!out.empty() && out.back() == "-") {
        out.pop_back();
    }
    return out;
}

// Returns how many value labels are shown, and records a failure unless they form an unbroken run
// from the first label: 28 means labels 0 to 27 are shown.
int lastShownValue(const PanelModel& panel) {
    int last = 0;
    for (int i = 0; i < kValueLabels; ++i) {
        if (panel.valueLabels[i].shown) {
            EXPECT_EQ(last, i) << "shown value labels are 1 ... N";
            last = i + 1;
        }
    }
    return last;
}

// Three digits sum to 0..27, so 28 value labels fill three rows, the third captioned 值; the
// position area keeps height 37.
TEST(SumSpanShapePanels, SumOffersEveryThreeDigitSumAtThreeStars) {
    const PanelModel three = panelFor(kSumKind, 3);
    EXPECT_EQ(lastShownValue(three), 28);
    EXPECT_EQ(three.valueLabels[27].caption, "27");
    EXPECT_EQ(three.valueLabels[10].caption, "10");
    for (int row = 1; row <= kRowLabels; ++row) {
        EXPECT_EQ(three.rowLabels[row - 1].shown, row <= 3) << row;
        EXPECT_EQ(three.rowButtons[row - 1].shown, row <= 3) << row;
    }
    EXPECT_EQ(three.rowLabels[2].caption, "值");
    EXPECT_THAT(shownOptions(three), ::testing::ElementsAre("二码和", "二码最大", "二码最小", "-",
                                                            "三码和", "三码最大", "三码最小"));
    EXPECT_EQ(three.layout.positionHeight, 37);
    EXPECT_EQ(three.layout.valueHeight, 150);

    // Pair sums run 0..18, 19 labels, so the third row stays hidden. At two stars the position
    // area shrinks to height 1; two-star sums ignore positions, as two_positions_ignored shows.
    for (int stars : {2, 4, 5}) {
        const PanelModel other = panelFor(kSumKind, stars);
        EXPECT_EQ(lastShownValue(other), 19) << stars;
        EXPECT_FALSE(other.rowLabels[2].shown) << stars;
        EXPECT_TRUE(other.rowLabels[1].shown) << stars;
        EXPECT_EQ(other.layout.positionHeight, stars == 2 ? 1 : 37);
    }
    // At five stars 总和 takes the slot where other star counts offer 三码和 or nothing.
    EXPECT_THAT(shownOptions(panelFor(kSumKind, 2)),
                ::testing::ElementsAre("和值", "最大和", "最小和"));
    EXPECT_THAT(shownOptions(panelFor(kSumKind, 5)),
                ::testing::ElementsAre("二码和", "最大和", "最小和", "总和"));
}

// Tails and spans are single digits 0..9, so ten labels fit in one row and the value area is 37
// high like the position area.
TEST(SumSpanShapePanels, SumTailAndSpanShowOneRowOfDigits) {
    for (int kindIndex : {kSumTailKind, kSpanKind}) {
        const PanelModel panel = panelFor(kindIndex, 3);
        EXPECT_EQ(lastShownValue(panel), 10);
        EXPECT_TRUE(panel.rowLabels[0].shown);
        EXPECT_FALSE(panel.rowLabels[1].shown);
        EXPECT_EQ(panel.layout.valueHeight, 37);
        EXPECT_EQ(panel.layout.positionHeight, 37);
        EXPECT_EQ(panelFor(kindIndex, 2).layout.positionHeight, 1);
    }
    EXPECT_THAT(shownOptions(panelFor(kSumTailKind, 3)),
                ::testing::ElementsAre("二码尾", "二码最大", "二码最小", "-", "三码尾", "三码最大",
                                       "三码最小"));
    EXPECT_THAT(shownOptions(panelFor(kSumTailKind, 4)),
                ::testing::ElementsAre("二码合", "最大合", "最小合", "总尾"));
    EXPECT_THAT(shownOptions(panelFor(kSpanKind, 3)),
                ::testing::ElementsAre("二码跨", "二码最大", "二码最小", "大小跨"));
    EXPECT_THAT(shownOptions(panelFor(kSpanKind, 2)),
                ::testing::ElementsAre("二码跨", "最大跨", "最小跨"));
}

// At two stars the shape panel shows no option, value or row, and building gives the same warning
// as when no option is chosen.
TEST(SumSpanShapePanels, ShapeOffersNothingAtTwoStars) {
    PanelModel panel = panelFor(kShapeKind, 2);
    EXPECT_TRUE(shownOptions(panel).empty());
    EXPECT_EQ(lastShownValue(panel), 0);
    EXPECT_FALSE(panel.rowLabels[0].shown);
    EXPECT_FALSE(panel.optionCaptionShown);
    EXPECT_EQ(shapeKind().panel.build(panel).warning, "请选择组号条件！");

    // Changing the star count on an open panel lays it out again without clicking the kind.
    panel.setStars(3);
    EXPECT_TRUE(panel.optionCaptionShown);
    EXPECT_EQ(lastShownValue(panel), 10);
    // Three-star shapes ignore positions (see ThreeStarShapeIgnoresPositions), so the position
    // area is height 1 there.
    EXPECT_EQ(panel.layout.positionHeight, 1);
    EXPECT_THAT(shownOptions(panel), ::testing::ElementsAre("小中大", "大中小", "小大中", "大小中",
                                                            "中大小", "中小大", "凸形", "凹形"));
    panel.setStars(5);
    EXPECT_EQ(panel.layout.positionHeight, 37);
    // Some captions carry a space ("W 型", "N 型4"); the built text drops it, as
    // shape_spaces_removed shows.
    EXPECT_THAT(shownOptions(panel),
                ::testing::ElementsAre("W 型", "M 型", "上山型", "下山型", "N 型4", "反N型4",
                                       "凸型3", "凹型3", "上山型3", "下山型3"));
    EXPECT_EQ(shownOptions(panelFor(kShapeKind, 4)).front(), "N 型");
}

// Panel 1 is the banker panel. Clicking labels 12 and 22 (values 11 and 21) disables labels there;
// ASSERT stops the test if that setup did not happen, so the checks below prove that switching
// kind enables and clears every value label.
TEST(SumSpanShapePanels, ValueLabelsLeftDisabledByTheBankerPanelBecomeUsable) {
    PanelModel panel = panelFor(1, 3);
    panel.clickValue(12); // a banker digit in row 2 disables the count labels of row 3
    panel.clickValue(22);
    ASSERT_FALSE(panel.valueLabels[10].enabled && panel.valueLabels[20].enabled);
    panel.clickKind(kSumKind);
    for (const SelectorLabel& v : panel.valueLabels) {
        EXPECT_TRUE(v.enabled);
        EXPECT_FALSE(v.selected);
    }
}

// `option` counts shown and hidden options from 1, so at three stars option 5 of the sum kind is
// 三码和, after the hidden fourth slot.
struct BuilderCase {
    const char* name;
    int kindIndex;
    int stars;
    int option;                 // option label, 0 for none
    std::vector<int> positions; // position labels
    std::vector<int> values;    // value labels (label i shows i - 1)
    const char* text;           // or the warning when kindCode is 0
    int kindCode;
};

void PrintTo(const BuilderCase& c, std::ostream* os) {
    *os << c.name;
}

class BuilderCases : public ::testing::TestWithParam<BuilderCase> {};

// kindCode 0 marks a case that must add nothing and give `text` as its warning; otherwise the
// built text and kind code must match with an empty warning.
TEST_P(BuilderCases, TextAndKindOrWarning) {
    const BuilderCase& c = GetParam();
    PanelModel panel = panelFor(c.kindIndex, c.stars);
    if (c.option != 0) {
        panel.clickOption(c.option);
    }
    for (int p : c.positions) {
        panel.clickPosition(p);
    }
    for (int v : c.values) {
        panel.clickValue(v);
    }
    // The panel is built by the kind at kindIndex - 1 because indexes count from 1.
    const BuildResult result = kindPanels()[c.kindIndex - 1].build(panel);
    if (c.kindCode == 0) {
        EXPECT_FALSE(result.added());
        EXPECT_EQ(result.warning, c.text);
    } else {
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.kindCode, c.kindCode);
        EXPECT_EQ(result.warning, "");
    }
}

// Worked cases: sum_typical clicks labels 11 and 12, values 10 and 11, joined by ";".
// tail_every_position selects all four positions, and the text then names no position; option 3 at
// four stars is 最小合, and labels 2 and 4 give 1,3. shape_five takes option 5, "N 型4", written
// without its space.
const BuilderCase kBuilderCases[] = {
    {"sum_typical", kSumKind, 3, 5, {}, {11, 12}, "三码和 值 =10;11", 701},
    {"sum_27_with_position", kSumKind, 3, 1, {1}, {1, 28}, "二码和 位置 =1 值 =0;27", 701},
    {"sum_two_stars", kSumKind, 2, 2, {}, {19}, "最大和 值 =18", 701},
    {"sum_no_value", kSumKind, 4, 1, {}, {}, "值条件不可为空", 0},
    {"sum_no_option", kSumKind, 3, 0, {}, {3}, "请选择组号条件！", 0},
    {"tail_positions", kSumTailKind, 4, 1, {2, 3}, {6}, "二码合 位置 =2,3 值 =5", 801},
    {"tail_every_position", kSumTailKind, 4, 3, {1, 2, 3, 4}, {2, 4}, "最小合 值 =1,3", 801},
    {"tail_no_value", kSumTailKind, 2, 1, {}, {}, "值条件不可为空", 0},
    {"span_whole", kSpanKind, 3, 4, {}, {1}, "大小跨 值 =0", 901},
    {"span_no_option", kSpanKind, 5, 0, {}, {}, "请选择组号条件！", 0},
    {"shape_bare", kShapeKind, 3, 7, {}, {}, "凸形", 1001},
    {"shape_spaces_removed", kShapeKind, 4, 1, {2}, {8}, "N型 位置 =2 值 =7", 1001},
    {"shape_five", kShapeKind, 5, 5, {}, {1, 10}, "N型4 值 =0,9", 1001},
    {"shape_no_option", kShapeKind, 4, 0, {}, {1}, "请选择组号条件！", 0},
};
INSTANTIATE_TEST_SUITE_P(Builders, BuilderCases, ::testing::ValuesIn(kBuilderCases),
                         caseName<BuilderCase>);

// Label 28 shows 27, and only 999 sums to 27, so the built three-star text yields the one-number
// list "999 ". The four-star N型 text with position 2 and label 8 (value 7) gives the 294 numbers
// worked out for four_n_position_2_value_7.
TEST(SumSpanShapePanels, BuiltTextsReachTheFilters) {
    PanelModel panel = panelFor(kSumKind, 3);
    panel.clickOption(5);
    panel.clickValue(28);
    const BuildResult built = sumKind().panel.build(panel);
    EXPECT_EQ(run(built.kindCode, 3, built.text), "999 ");

    PanelModel shape = panelFor(kShapeKind, 4);
    shape.clickOption(1);
    shape.clickPosition(2);
    shape.clickValue(8);
    const BuildResult n = shapeKind().panel.build(shape);
    EXPECT_EQ(sizeOf(run(n.kindCode, 4, n.text)), 294);
}

} // namespace
} // namespace zorvane

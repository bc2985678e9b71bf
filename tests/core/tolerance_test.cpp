/*
 * Checks generate's tolerance mode against a slow count done one number at a time. For each number
 * the count is the number of rows it fails, and the number is kept when that count lies in the
 * range. The runs also cover complement and group selection applied afterwards, the per-row
 * failure counts, counting without keeping each row's set, the zero-tolerance case, many-row
 * counters, empty input and the refusal of bad ranges.
 */
#include "conditions/condition_kinds.h"
#include "engine/generation.h"
#include "engine/number_list.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// Real rows of the product's kinds, retained and excluded, for three and five stars.
const std::vector<ConditionRecord> kThreeStarRows = {
    {"复式 0123456789,01234,56789", 201, true},
    {"三码和 值 =10;11", 701, false},
    {"两码合 5配0", 101, true},
    {"二码最小 值 =1", 901, false},
};
const std::vector<ConditionRecord> kFiveStarRows = {
    {"2大3小", 501, true},        {"3单2双 值 =1,3", 601, true}, {"二码和 值 =5;9;13", 701, false},
    {"最大跨 值 =3", 901, false}, {"凸型3", 1001, true},         {"两码合 13配579", 101, false},
};

// The error count of every number, one number at a time.
StarSet bruteForce(const std::vector<ConditionRecord>& rows, const std::vector<StarSet>& sets,
                   int stars, int low, int high) {
    // A row fails a number when membership in its set differs from retain: a kept row fails
    // numbers outside its set, and an excluded row fails numbers inside it. A number outside a
    // kept row and inside an excluded row scores 2.
    StarSet out(stars);
    for (int v = 0; v < numbersOfStarCount(stars); ++v) {
        int errors = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            errors += sets[r].contains(v) != rows[r].retain ? 1 : 0;
        }
        // Both ends of the range are inclusive, so {1, 1} keeps only numbers failed by exactly one
        // row.
        if (errors >= low && errors <= high) {
            out.insert(v);
        }
    }
    return out;
}

struct ToleranceCase {
    int stars;
    int low;
    int high;
    bool complement;
    bool group;
};

TEST(ToleranceTest, EveryRangeMatchesACountNumberByNumber) {
    const ToleranceCase cases[] = {
        {3, 0, 1, false, false}, {3, 1, 1, false, false}, {3, 2, 4, false, false},
        {3, 0, 4, false, false}, {3, 0, 1, true, false},  {3, 1, 2, false, true},
        {5, 0, 2, false, false}, {5, 3, 6, false, false}, {5, 1, 2, true, true},
    };
    for (const ToleranceCase& c : cases) {
        const auto& rows = c.stars == 3 ? kThreeStarRows : kFiveStarRows;
        // The second field stays off here; the refusal cases further down show it cannot be
        // combined with a nonzero range.
        GenerationOptions options{c.stars, false, c.complement, c.group, {c.low, c.high}};
        const GenerationResult result = generate(rows, options, conditionKinds(), RowSets::Kept);
        // The reference reuses the sets generate built for each row, so only the counting is
        // compared, not the condition readers.
        StarSet expected = bruteForce(rows, result.rowSets, c.stars, c.low, c.high);
        // The order is fixed: the tolerance filter first, then the complement, then group
        // selection. generate's numbers must match the same order.
        if (c.complement) {
            expected.complement();
        }
        if (c.group) {
            expected = groupSelection(expected);
        }
        const std::string name = std::to_string(c.stars) + " stars " + std::to_string(c.low) + "-" +
                                 std::to_string(c.high);
        EXPECT_EQ(result.numbers, expected) << name;
        EXPECT_EQ(result.count, static_cast<int>(expected.size())) << name;
        EXPECT_FALSE(result.numbers.empty()) << name << ": the case shows nothing";
        // Each row's failures within the result, counted the slow way.
        ASSERT_EQ(result.rowFailures.size(), rows.size()) << name;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::size_t fails = 0;
            // Failures are counted over the final numbers, after complement and group selection,
            // so rowFailures describes the shown result.
            expected.forEach(
                [&](int v) { fails += result.rowSets[r].contains(v) != rows[r].retain ? 1 : 0; });
            EXPECT_EQ(result.rowFailures[r], fails) << name << " row " << r;
        }
        // Counted again instead of kept: the same result and failures, and no set per row.
        const GenerationResult counted =
            generate(rows, options, conditionKinds(), RowSets::Counted);
        EXPECT_EQ(counted.numbers, result.numbers) << name;
        EXPECT_EQ(counted.rowFailures, result.rowFailures) << name;
        EXPECT_TRUE(counted.rowSets.empty()) << name;
    }
}

TEST(ToleranceTest, ZeroToZeroIsThePlainRun) {
    for (const auto& rows : {kThreeStarRows, kFiveStarRows}) {
        const int stars = rows == kThreeStarRows ? 3 : 5;
        for (bool complement : {false, true}) {
            const GenerationOptions plain{stars, false, complement};
            GenerationOptions zero = plain;
            zero.tolerance = {0, 0};
            const StarSet counted = numbersWithinTolerance(
                rows, generate(rows, plain, conditionKinds(), RowSets::Kept).rowSets, stars,
                {0, 0});
            const GenerationResult result = generate(rows, plain, conditionKinds());
            EXPECT_EQ(generate(rows, zero, conditionKinds()).numbers, result.numbers);
            // numbersWithinTolerance knows nothing of the complement, so it is compared only with
            // the plain runs.
            if (!complement) {
                EXPECT_EQ(counted, result.numbers) << stars;
            }
            // A run with no tolerance given reports no per-row failures at all.
            EXPECT_TRUE(result.rowFailures.empty());
        }
    }
}

// A many-row count needs counters wider than one bit per row; the tail past the universe stays
// clear even when every row is failed.
TEST(ToleranceTest, ManyRowsAndTheLastWord) {
    // Every row is excluded and its set is the whole two-star universe, so each of the 100 numbers
    // fails all 37 rows.
    std::vector<ConditionRecord> rows(37, ConditionRecord{"", 0, false});
    std::vector<StarSet> sets(37, StarSet::full(2));
    StarSet all = numbersWithinTolerance(rows, sets, 2, {37, 37});
    EXPECT_EQ(all, StarSet::full(2));
    EXPECT_TRUE(numbersWithinTolerance(rows, sets, 2, {0, 36}).empty());
    sets[5] = StarSet(2);
    sets[5].insert(42);
    // Only 42 is failed by all 37 rows now; every other number escapes row 5.
    EXPECT_EQ(numberList(numbersWithinTolerance(rows, sets, 2, {37, 37})), "42 ");
    // 99 is the 100 two-star numbers less 42.
    EXPECT_EQ(numbersWithinTolerance(rows, sets, 2, {0, 36}).size(), 99u);
}

TEST(ToleranceTest, NoRowsGiveNothing) {
    // Four stars with the complement on but no rows: the result stays empty rather than becoming
    // the whole universe.
    const GenerationResult result =
        generate(std::vector<ConditionRecord>{}, {4, false, true}, conditionKinds());
    EXPECT_TRUE(result.numbers.empty());
    EXPECT_EQ(result.countCaption, "0注");
}

TEST(ToleranceTest, RangesOutsideTheLimitsAreRefused) {
    struct Case {
        GenerationOptions options;
        std::size_t rows;
        const char* problem; // empty: accepted
    };
    const Case cases[] = {
        {{3, false, false, false, {0, 2}}, 2, ""},
        {{3, true, false, false, {0, 0}}, 2, ""},
        {{3, false, false, false, {0, 3}}, 2, "容错上限 3 超过条件行数 2"},
        {{3, false, false, false, {2, 1}}, 4, "不能是 2-1"},
        {{3, false, false, false, {-1, 1}}, 4, "不能是 -1-1"},
        {{3, true, false, false, {0, 1}}, 4, "并集出号与容错不能同时使用"},
    };
    for (const Case& c : cases) {
        // The row count is the upper limit: a high end above it, a low end above the high end, a
        // negative low end, and the second field combined with a nonzero range are each refused.
        // That field with {0, 0} passes.
        const std::string problem = optionsProblem(c.options, c.rows);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    // generate refuses the same combination by throwing GenerationFailure rather than returning a
    // message.
    EXPECT_THROW(generate(kThreeStarRows, {3, true, false, false, {0, 1}}, conditionKinds()),
                 GenerationFailure);
}

} // namespace
} // namespace zorvane

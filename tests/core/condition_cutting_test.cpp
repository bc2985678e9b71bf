/*
 * Checks the text helpers between, afterLast, beforeFirst and removeAll, then checks that
 * cutCondition splits a condition's text into the FilterArgs pieces its kind code calls for. A
 * parameterised suite drives one CutCase per kind and variant through the same field-by-field
 * assertions. Separate tests check that unknown kinds or variant words give no result or an error,
 * and check the numbers countCode reads from repeat and consecutive words at different star
 * counts.
 */
#include "conditions/condition_cutting.h"
#include "conditions/text_cutting.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// Each helper gives an empty string rather than the whole text when a delimiter is missing. For
// example, in "大=2 位置 =13" the left delimiter "位置 =" is found, but no space follows it, so between
// returns "". beforeFirst on "凸形" has no space and also returns "".
TEST(TextCuttingTest, BetweenAfterLastBeforeFirst) {
    EXPECT_EQ(between("a [x] b", "[", "]"), "x");
    EXPECT_EQ(between("a [] b", "[", "]"), "");
    EXPECT_EQ(between("a [x b", "[", "]"), "");
    EXPECT_EQ(between("a x] b", "[", "]"), "");
    EXPECT_EQ(between("] [x]", "[", "]"), "x"); // right is looked for after left
    EXPECT_EQ(between("大=2 位置 =13", "位置 =", " "), "");
    EXPECT_EQ(afterLast("a=1 b=2", "="), "2");
    EXPECT_EQ(afterLast("a", "="), "");
    EXPECT_EQ(beforeFirst("开奖号 1配2", " "), "开奖号");
    EXPECT_EQ(beforeFirst("凸形", " "), "");
    EXPECT_EQ(removeAll("1,3,5", ","), "135");
}

// One row of the parameterised suite. The name becomes the test's suffix, kind is the condition's
// type code, and stars is passed to cutCondition and must come back unchanged. The stars inside
// expected are not compared.
struct CutCase {
    const char* name;
    int kind;
    int stars;
    const char* text;
    FilterArgs expected;
};

class CutConditionTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutConditionTest, GivesTheFilterItsPieces) {
    const auto& c = GetParam();
    // The braced condition is its text, its kind code and a true flag. A result is required before
    // any piece is compared.
    const auto args = cutCondition({c.text, c.kind, true}, c.stars);
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(args->stars, c.stars);
    EXPECT_EQ(args->variant, c.expected.variant);
    EXPECT_EQ(args->first, c.expected.first);
    EXPECT_EQ(args->second, c.expected.second);
    EXPECT_EQ(args->weighted, c.expected.weighted);
    EXPECT_EQ(args->countCode, c.expected.countCode);
    EXPECT_EQ(args->positions, c.expected.positions);
    EXPECT_EQ(args->values, c.expected.values);
}

// Builds the expected pieces in FilterArgs' field order. stars is left at 0 because the test
// checks stars against the case's own field.
FilterArgs args(std::string variant, std::string first = {}, std::string second = {},
                bool weighted = false, int code = 0, std::string positions = {},
                std::string values = {}) {
    return FilterArgs{0,    std::move(variant),   std::move(first), std::move(second), weighted,
                      code, std::move(positions), std::move(values)};
}

// The rows show how text turns into pieces. Commas are dropped from positions ("1,3" becomes
// "13"), while values keep their own separator ("10;11"). Spaces go from the hit text ("1,2 = 1"
// becomes "1,2=1"). The count code comes from the word and the star count: "含重" gives 5 at 4 stars
// and 4 at 2 stars, "2+2重" at 4 stars gives -1, and "2+3连" at 5 stars gives -2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CutConditionTest,
    ::testing::Values(
        CutCase{"paired", 101, 2, "开奖号 1配2", args("开奖号", "1", "2")},
        CutCase{"counted", 102, 2, "开奖号 1 = 1 计重", args("开奖号", "1", "1 计重", true)},
        CutCase{"alone", 103, 2, "两码合 胆码 = 0", args("两码合", "0")},
        CutCase{"compound", 201, 3, "复式 1,23,4", args("", "1,23,4")},
        CutCase{"hits_plain", 202, 2, "定位 1,2 = 1", args("定位", "1,2=1")},
        CutCase{"hits_pair_sum", 202, 5, "两码合定位 0,,,, = 1", args("两码合", "0,,,,=1")},
        CutCase{"repeat_alone", 301, 2, "2重", args("", "", "", false, 2)},
        CutCase{"repeat_values", 301, 2, "0重 值 =3", args("", "", "", false, 0, "", "3")},
        CutCase{"repeat_two_pairs", 301, 4, "2+2重", args("", "", "", false, -1)},
        CutCase{"repeat_contains_four", 301, 4, "含重", args("", "", "", false, 5)},
        CutCase{"repeat_contains_two", 301, 2, "含重", args("", "", "", false, 4)},
        CutCase{"consecutive_two_three", 401, 5, "2+3连", args("", "", "", false, -2)},
        CutCase{"consecutive_positions_values", 401, 2, "2连 位置 =2 值 =5",
                args("", "", "", false, 2, "2", "5")},
        CutCase{"big_small_full", 501, 3, "大=2 位置 =1,3 值 =5,7",
                args("大=2", "", "", false, 0, "13", "57")},
        CutCase{"big_small_positions_only", 501, 3, "大=2 位置 =1,3",
                args("大=2", "", "", false, 0, "13", "")},
        CutCase{"big_small_values_only", 501, 2, "胆最大 值 =3",
                args("胆最大", "", "", false, 0, "", "3")},
        CutCase{"sum_multi_digit_values", 701, 3, "三码和 值 =10;11",
                args("三码和", "", "", false, 0, "", "10;11")},
        CutCase{"bare_shape", 1001, 3, "凸形", args("凸形")},
        CutCase{"shape_positions_at_four", 1001, 4, "上山型 位置 =1,2",
                args("上山型", "", "", false, 0, "12", "")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// cutCondition gives no result for an unknown kind (999), for a variant word its kind does not
// know ("开奖" for 101), and for empty text. readCondition instead returns an error text naming the
// kind, or an unreadable result for 501 at 7 stars. evaluateCondition throws invalid_argument on
// an unknown kind.
TEST(CutConditionTest, UnknownKindsAndVariantsAreRefused) {
    EXPECT_FALSE(cutCondition({"x", 999, true}, 2));
    EXPECT_FALSE(cutCondition({"开奖 1配2", 101, true}, 2));
    EXPECT_FALSE(cutCondition({"", 102, true}, 3));
    EXPECT_FALSE(cutCondition({"两码 = 1", 103, true}, 3));
    EXPECT_EQ(readCondition({"x", 999, true}, 2).error, "未知的条件类型 999");
    EXPECT_FALSE(readCondition({"大数", 501, true}, 7).readable());
    EXPECT_THROW(evaluateCondition({"x", 999, true}, 2), std::invalid_argument);
}

// The cases fix these values. A digit gives itself ("3重" gives 3), and no digit gives 0. "含连"
// gives 4 at 3 stars and 6 at 5 stars. "2+2连" gives 2 at 3 stars but -1 at 5 stars. "2+3重" at 4
// stars gives 2.
TEST(CountCodeTest, FirstDigitOrContainsOrPairs) {
    EXPECT_EQ(countCode("3重", 301, 5), 3);
    EXPECT_EQ(countCode("0 重", 301, 3), 0);
    EXPECT_EQ(countCode("重", 301, 3), 0);
    EXPECT_EQ(countCode("", 401, 3), 0);
    EXPECT_EQ(countCode("含连", 401, 3), 4);
    EXPECT_EQ(countCode("含连", 401, 5), 6);
    EXPECT_EQ(countCode("含重", 401, 5), 0); // the repeat word means nothing to 401
    EXPECT_EQ(countCode("2+2连", 401, 3), 2);
    EXPECT_EQ(countCode("2+2连", 401, 5), -1);
    EXPECT_EQ(countCode("2+3重", 301, 4), 2);
}

} // namespace
} // namespace zorvane

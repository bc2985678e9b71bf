/*
 * Tests list operations on space-separated fixed-width decimal numbers. The width is taken from
 * the first number, and tokens of another width or with a non-digit character are skipped.
 * intersection and difference write into a target and return false, leaving it unchanged, when
 * their operands give nothing to compute. unionOf and intersection return each number once in
 * ascending order, while difference keeps the first operand's order and drops repeats. The file
 * also covers complement, fullList, groupSelection, count, countCaption and sortList, plus numbers
 * wider than five digits checked against five-digit results.
 */
#include "engine/number_list.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

struct TwoOperandCase {
    const char* name;
    const char* first;
    const char* second;
    const char* expected;
};

class UnionTest : public ::testing::TestWithParam<TwoOperandCase> {};

TEST_P(UnionTest, HoldsEveryNumberOfEitherOnceAscending) {
    const auto& c = GetParam();
    // unionOf returns its result rather than writing into a target.
    EXPECT_EQ(unionOf(c.first, c.second), c.expected);
}

// In seven_is_not_zero_seven the width is 2 from "07", so "7" is skipped. In
// malformed_tokens_skipped only "12" is two digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnionTest,
    ::testing::Values(TwoOperandCase{"overlap", "01 02 ", "02 03 ", "01 02 03 "},
                      TwoOperandCase{"unsorted_first_without_trailing_space", "02 01", "03 ",
                                     "01 02 03 "},
                      TwoOperandCase{"empty_first_gives_second", "", "05 ", "05 "},
                      TwoOperandCase{"both_empty", "", "", ""},
                      TwoOperandCase{"repeats_inside_an_operand", "04 04 01 ", "01 ", "01 04 "},
                      TwoOperandCase{"seven_is_not_zero_seven", "07 ", "7 ", "07 "},
                      TwoOperandCase{"malformed_tokens_skipped", "12 3a 4 567 ", "", "12 "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(NumberListTest, UnionOfTheFullFiveStarListWithItselfIsTheFullList) {
    const std::string full = fullList(5);
    // 100000 numbers of five digits and a space make 600000 bytes.
    ASSERT_EQ(full.size(), 600000u);
    EXPECT_EQ(unionOf(full, full), full);
}

TEST(NumberListTest, IntersectionKeepsCommonNumbersOnceAscending) {
    std::string target = "unchanged";
    // The target is overwritten on success, and an empty intersection still returns true and
    // empties it.
    ASSERT_TRUE(intersection("01 02 ", "02 03 ", target));
    EXPECT_EQ(target, "02 ");
    ASSERT_TRUE(intersection("01 ", "02 ", target));
    EXPECT_EQ(target, "");
    ASSERT_TRUE(intersection("03 01 01 02 ", "01 03 ", target));
    EXPECT_EQ(target, "01 03 ");
    ASSERT_TRUE(intersection("07 ", "7 ", target));
    EXPECT_EQ(target, "");
}

TEST(NumberListTest, IntersectionOfTwoEmptyListsFailsAndLeavesTheTarget) {
    std::string target = "01 ";
    // Both operands empty returns false without touching the target.
    EXPECT_FALSE(intersection("", "", target));
    EXPECT_EQ(target, "01 ");
}

TEST(NumberListTest, IntersectionMayWriteIntoItsFirstOperand) {
    std::string running = "01 02 03 ";
    // Writing into the first operand is allowed, so the operand is fully read before the target
    // changes.
    ASSERT_TRUE(intersection(running, "03 02 ", running));
    EXPECT_EQ(running, "02 03 ");
}

TEST(NumberListTest, DifferenceKeepsTheFirstOperandsOrder) {
    std::string target;
    ASSERT_TRUE(difference("03 01 02 ", "02 ", target));
    EXPECT_EQ(target, "03 01 ");
    ASSERT_TRUE(difference("01 02 ", "", target));
    EXPECT_EQ(target, "01 02 ");
    // Repeats in the first operand are dropped after their first place: "05 03 05 01" minus "01"
    // gives "05 03 ".
    ASSERT_TRUE(difference("05 03 05 01 ", "01 ", target));
    EXPECT_EQ(target, "05 03 ");
}

TEST(NumberListTest, DifferenceOfAnEmptyFirstOperandFails) {
    std::string target = "09 ";
    EXPECT_FALSE(difference("", "01 ", target));
    EXPECT_EQ(target, "09 ");
}

TEST(NumberListTest, ComplementWithinEveryStarCount) {
    const std::string two = complement("00 01 ", 2);
    // 100 two-digit numbers minus 2 leaves 98, starting at 02.
    EXPECT_EQ(test::sizeOf(two), 98);
    EXPECT_EQ(two.substr(0, 6), "02 03 ");
    EXPECT_EQ(complement("", 3), fullList(3));
    EXPECT_EQ(test::sizeOf(complement("0000 9999 ", 4)), 9998);
    EXPECT_EQ(complement(fullList(5), 5), "");
    EXPECT_EQ(complement("", 5), fullList(5));
}

TEST(NumberListTest, FullListsHaveEveryNumberAscending) {
    EXPECT_EQ(fullList(2).substr(0, 9), "00 01 02 ");
    // A full n-star list holds 10^n numbers of n+1 bytes each: 300, 4000 and 50000 bytes. The last
    // five-digit entry starts at byte 599994. No one-star list is produced.
    EXPECT_EQ(fullList(2).size(), 300u);
    EXPECT_EQ(fullList(3).size(), 4000u);
    EXPECT_EQ(fullList(4).size(), 50000u);
    EXPECT_EQ(fullList(5).substr(599994), "99999 ");
    EXPECT_EQ(fullList(1), "");
}

TEST(NumberListTest, GroupSelectionKeepsTheFirstNumberOfEachDigitSet) {
    // 012, 021 and 102 share one digit multiset and only the first is kept. Full lists give 55
    // two-digit and 2002 five-digit multisets, C(11,2) and C(14,5). A width of 6 against "12"
    // gives "".
    EXPECT_EQ(groupSelection("012 021 102 111 ", 3), "012 111 ");
    EXPECT_EQ(groupSelection("10 01 ", 2), "10 ");
    EXPECT_EQ(groupSelection("0721 2170 1111 ", 4), "0721 1111 ");
    EXPECT_EQ(groupSelection("", 3), "");
    EXPECT_EQ(groupSelection("12 ", 6), "");
    EXPECT_EQ(test::sizeOf(groupSelection(fullList(2), 2)), 55);
    EXPECT_EQ(test::sizeOf(groupSelection(fullList(5), 5)), 2002);
}

TEST(NumberListTest, CountReadsTheWidthOfTheFirstNumber) {
    // When the first number's width differs from the star count the result is 0; blank lines, CRLF
    // and runs of spaces do not add to the count.
    EXPECT_EQ(count("012 345 ", 3), 2);
    EXPECT_EQ(count("012 345 ", 2), 0);
    EXPECT_EQ(count("", 2), 0);
    EXPECT_EQ(count("   ", 2), 0);
    EXPECT_EQ(count("01\r\n23\r\n\r\n45", 2), 3);
    EXPECT_EQ(count("01  23 ", 2), 2);
    EXPECT_EQ(count(fullList(5), 5), 100000);
}

TEST(NumberListTest, CountCaptionIsTheDecimalCountAndZhu) {
    EXPECT_EQ(countCaption(120), "120注");
    EXPECT_EQ(countCaption(0), "0注");
}

TEST(NumberListTest, SortListRewritesAscending) {
    // The result keeps repeated numbers and ends in a space even when the input does not.
    EXPECT_EQ(sortList("30 02 11 02"), "02 02 11 30 ");
    EXPECT_EQ(sortList(""), "");
}

TEST(NumberListTest, OnlyDigitsCountAsDigits) {
    // Characters next to '0' and '9' in the code table, bytes with the digits' low nibbles,
    // tokens cut short by the end of the text: none of them is a number.
    const std::string noise = "0: /1 1/ :9 \xB1\xB2 12\t 1\x002 0123 ";
    // None of the noise tokens reaches the result, while "22" at the end of the second operand
    // counts without a trailing space.
    EXPECT_EQ(unionOf(noise + "55 ", "44 66 77 88 99 00 11 22"), "00 11 22 44 55 66 77 88 99 ");
    // "1234" has the wrong width for the first token's five digits and "0000:" holds a colon, so
    // only 12345 remains.
    EXPECT_EQ(unionOf("12345 1234", "0000:"), "12345 ");
    std::string target;
    ASSERT_TRUE(difference("10 1: 20 ", "20", target));
    // The unfinished second operand "20" still removes 20, and "1:" is skipped.
    EXPECT_EQ(target, "10 ");
}

TEST(NumberListTest, WideNumbersStillMerge) {
    std::string target;
    // Seven-digit numbers give the same kinds of results as narrow ones: sorted unique union,
    // intersection, and difference in first-operand order without repeats.
    EXPECT_EQ(unionOf("1234567 ", "0000001 1234567 "), "0000001 1234567 ");
    ASSERT_TRUE(intersection("1234567 7654321 ", "7654321 ", target));
    EXPECT_EQ(target, "7654321 ");
    ASSERT_TRUE(difference("7654321 1234567 7654321 ", "1234567 ", target));
    EXPECT_EQ(target, "7654321 ");
}

TEST(NumberListTest, WideDifferenceAgreesWithTheIndexedOne) {
    // The same lists once as five-digit numbers (flag table) and once with two leading zeros
    // (seven digits, sorted path): the results must be the same numbers in the same order.
    const auto widen = [](std::string_view list) {
        // Treats the list as six-byte slots, five digits and a space, and prefixes each with "00".
        std::string out;
        for (std::size_t i = 0; i + 6 <= list.size(); i += 6) {
            out += "00";
            out.append(list.substr(i, 6));
        }
        return out;
    };
    std::string first;
    std::string second;
    for (int i = 0; i < 3000; ++i) {
        // 7919 shares no factor with 2000, so the first 2000 values are all different and the next
        // 1000 repeat them.
        appendNumber(first, (i * 7919 + 17) % 2000, 5); // repeats, in no order
    }
    for (int i = 0; i < 900; ++i) {
        appendNumber(second, (i * 104729 + 3) % 2500, 5);
    }
    std::string narrow;
    std::string wide;
    ASSERT_TRUE(difference(first, second, narrow));
    ASSERT_TRUE(difference(widen(first), widen(second), wide));
    // The second list covers only 900 of 2500 values, so some numbers of the first survive and the
    // comparison is not between two empty lists.
    EXPECT_FALSE(narrow.empty());
    EXPECT_EQ(wide, widen(narrow));
}

} // namespace
} // namespace zorvane

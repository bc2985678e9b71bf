/*
 * Checks the text-cutting helpers on found, missing, empty and out-of-order delimiters. It also
 * checks that reading a condition refuses an unknown kind code or a star count the kind does not
 * take, and that evaluating an unknown kind throws instead of returning an error.
 */
#include "conditions/condition_kinds.h"
#include "conditions/text_cutting.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(TextCuttingTest, BetweenAfterLastBeforeFirst) {
    EXPECT_EQ(between("a [x] b", "[", "]"), "x");
    EXPECT_EQ(between("a [] b", "[", "]"), "");
    // A missing right or left delimiter gives an empty string rather than the rest of the text.
    EXPECT_EQ(between("a [x b", "[", "]"), "");
    EXPECT_EQ(between("a x] b", "[", "]"), "");
    EXPECT_EQ(between("] [x]", "[", "]"), "x"); // right is looked for after left
    // The right delimiter is never found after "位置 =" here, so the result is empty even though the
    // left one is present.
    EXPECT_EQ(between("大=2 位置 =13", "位置 =", " "), "");
    EXPECT_EQ(afterLast("a=1 b=2", "="), "2");
    EXPECT_EQ(afterLast("a", "="), "");
    EXPECT_EQ(beforeFirst("开奖号 1配2", " "), "开奖号");
    // Without the separator the result is empty, not the whole text.
    EXPECT_EQ(beforeFirst("凸形", " "), "");
    EXPECT_EQ(removeAll("1,3,5", ","), "135");
}

TEST(ConditionKindsTest, UnknownKindsAndStarCountsAreRefused) {
    EXPECT_EQ(readCondition({"x", 999, true}, 2).error, "未知的条件类型 999");
    EXPECT_FALSE(readCondition({"大数", 501, true}, 7).readable());
    EXPECT_THROW(evaluateCondition({"x", 999, true}, 2), std::invalid_argument);
}

} // namespace
} // namespace zorvane

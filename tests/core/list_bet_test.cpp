/*
 * Tests checking a single draw against a fixed number list and replaying a history of draws, with
 * captions for a hit, a miss, unreadable input and an empty list.
 */
#include "backtest/list_bet.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(ListBetTest, ChecksADrawAgainstTheList) {
    const ListBet bet("123 456 ");
    EXPECT_EQ(bet.stars(), 3);
    // Front takes the leading digits of the draw and Back the trailing ones: "12345" gives 123
    // from the front (a hit) and 345 from the back; full-width digits read as digits, so that back
    // read is a miss, not a read failure.
    const ListVerdict front = checkListDraw(bet, "12345", DrawPositions::Front);
    EXPECT_TRUE(front.ok && front.hit);
    EXPECT_EQ(front.caption, "命中");
    EXPECT_EQ(checkListDraw(bet, "１２３４５", DrawPositions::Back).caption, "未中");
    EXPECT_TRUE(checkListDraw(bet, "456", DrawPositions::Back).hit);
    EXPECT_FALSE(checkListDraw(bet, "12a45", DrawPositions::Back).ok);
    EXPECT_EQ(checkListDraw(ListBet(""), "12345", DrawPositions::Back).caption,
              "结果中没有号码，无法核对");
}

TEST(ListBetTest, PlaysAHistory) {
    const ListBet bet("345 600 ");
    // Read from the back, 12345 gives 345 (hit), 99600 gives 600 (hit) and 11111 gives 111 (miss),
    // so 2/3 = 66.67%; the two listed numbers out of 10^3 give 0.20% coverage.
    const History history = readHistory("2026001 12345\n2026002 99600\n2026003 11111\n", 3);
    const ListBacktest played = backtestList(bet, history, DrawPositions::Back);
    ASSERT_TRUE(played.ok) << played.caption;
    EXPECT_EQ(played.caption,
              "读入 3 期，跳过 0 行；命中 2/3 期（66.67%），覆盖率 2/1000（0.20%）");
    EXPECT_EQ(played.result.draws.size(), 3u);
    EXPECT_FALSE(played.result.draws[2].hit);

    // A history with no draws and a bet with no numbers are both refused.
    EXPECT_FALSE(backtestList(bet, readHistory("# nothing\n", 3), DrawPositions::Back).ok);
    EXPECT_FALSE(backtestList(ListBet(""), history, DrawPositions::Back).ok);
}

} // namespace
} // namespace zorvane

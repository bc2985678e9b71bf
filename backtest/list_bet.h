#pragma once
// A list of numbers (a merge or 计数 result) played as a bet of its own: 开奖核对 of one draw and
// 历史回测 over a history, in the words the window and the page both show. The list hits a draw
// when it holds the number the draw stands for.

#include "backtest/backtest.h"
#include "backtest/draw_check.h"
#include "backtest/history_text.h"
#include "engine/star_set.h"

#include <string>
#include <string_view>

namespace zorvane {

class ListBet {
public:
    // The numbers of `list` of its first number's width; a list of no star count 2 to 5 holds
    // nothing.
    explicit ListBet(std::string_view list);

    int stars() const { return numbers_.stars(); }
    bool empty() const { return numbers_.stars() == 0 || numbers_.empty(); }
    const StarSet& numbers() const { return numbers_; }

private:
    StarSet numbers_;
};

// What 开奖核对 of a list says: "命中" or "未中", or why it cannot check (ok false).
struct ListVerdict {
    bool ok = false;
    bool hit = false;
    std::string caption;
};

// Checks the draw as typed (full-width digits allowed); `positions` picks the digits of a
// five-digit draw below five stars.
ListVerdict checkListDraw(const ListBet& bet, std::string_view digits, DrawPositions positions);

// What 历史回测 of a list says: the summary "读入 N 期，跳过 K 行；命中 …" and the result, or why
// it cannot be played (ok false): no numbers, a history not read, bad lines, no draws.
struct ListBacktest {
    bool ok = false;
    std::string caption;
    BacktestResult result;
};

// Plays the list over `history` (read for the list's star count).
ListBacktest backtestList(const ListBet& bet, const History& history, DrawPositions positions);

} // namespace zorvane

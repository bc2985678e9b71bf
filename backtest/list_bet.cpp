/*
 * Plays a list of numbers as a bet. The constructor reads the list into a StarSet at the width of
 * its first number. checkListDraw() and backtestList() both turn draws into numbers with
 * drawNumber() and count a hit when the set holds the number. Both answer an empty list with the
 * same refusal text, and turn a DrawError into the caption instead of passing it on.
 */
#include "backtest/list_bet.h"

#include "engine/number_list.h"

namespace zorvane {

namespace {

constexpr std::string_view kNothingToPlay = "结果中没有号码，无法核对";

// Gives the width of the first space-separated token after any leading spaces: "  123 45" gives 3.
// A blank list gives 0, which no star count accepts.
int firstWidth(std::string_view list) {
    const std::size_t start = list.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return 0;
    }
    const std::size_t end = list.find(' ', start);
    return static_cast<int>((end == std::string_view::npos ? list.size() : end) - start);
}

} // namespace

ListBet::ListBet(std::string_view list) {
    const int stars = firstWidth(list);
    if (isValidStarCount(stars)) {
        numbers_ = starSetOfList(list, stars);
    }
}

ListVerdict checkListDraw(const ListBet& bet, std::string_view digits, DrawPositions positions) {
    ListVerdict verdict;
    if (bet.empty()) {
        verdict.caption = kNothingToPlay;
        return verdict;
    }
    try {
        const int number = drawNumber(withAsciiDigits(digits), bet.stars(), positions);
        verdict.ok = true;
        verdict.hit = bet.numbers().contains(number);
        verdict.caption = verdict.hit ? "命中" : "未中";
    } catch (const DrawError& e) {
        verdict.caption = e.what();
    }
    return verdict;
}

ListBacktest backtestList(const ListBet& bet, const History& history, DrawPositions positions) {
    ListBacktest played;
    if (bet.empty()) {
        played.caption = kNothingToPlay;
        return played;
    }
    // Refusals are checked in order: no numbers, an unread history, bad lines, then no draws. Any
    // bad line refuses the whole history rather than being skipped.
    if (!history.encodingProblem.empty()) {
        played.caption = "开奖历史" + history.encodingProblem;
        return played;
    }
    const std::string read = "读入 " + std::to_string(history.draws.size()) + " 期，跳过 " +
                             std::to_string(history.skippedLines) + " 行";
    if (!history.bad.empty()) {
        played.caption = read + "；开奖历史有 " + std::to_string(history.bad.size()) +
                         " 行无法读入：\n" + describeBadLines(history);
        return played;
    }
    if (history.draws.empty()) {
        played.caption = read + "；开奖历史中没有开奖号码";
        return played;
    }
    BacktestResult& r = played.result;
    try {
        for (const HistoryDraw& draw : history.draws) {
            const int number = drawNumber(draw.digits, bet.stars(), positions);
            const bool hit = bet.numbers().contains(number);
            r.draws.push_back({number, hit});
            r.hits += hit ? 1 : 0;
        }
    } catch (const DrawError& e) {
        // One unreadable draw fails the whole backtest, and the partial draws and hits are dropped
        // so the result is empty.
        played.result = BacktestResult();
        played.caption = e.what();
        return played;
    }
    r.coverage = bet.numbers().size();
    r.universe = static_cast<std::size_t>(bet.numbers().universe());
    played.ok = true;
    played.caption = read + "；" + r.summary();
    return played;
}

} // namespace zorvane

#pragma once
// 检验与成本: whether a backtest's hits are more than chance alone would give, and what the scheme
// costs and pays over the same draws. Every front end shows these figures and texts as they are
// built here.
//
// chance is the share of all numbers of the star count that would count as a hit (coverage /
// universe: under 组选 every ordered number whose digits form a number of the result). Over N
// draws with k hits, X ~ Binomial(N, chance) is what chance alone gives: expected = N × chance,
// p_more = P(X ≥ k), p_fewer = P(X ≤ k), both summed exactly from the binomial terms in log
// space. The verdict is 高于随机 when p_more < 0.01, 低于随机 when p_fewer < 0.01, otherwise
// 与随机相符.

#include "backtest/backtest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// P(X ≥ k) and P(X ≤ k) for X ~ Binomial(n, p), p in [0, 1]. A k past n gives more 0, fewer 1.
struct BinomialTails {
    double more = 1;
    double fewer = 1;
};
BinomialTails binomialTails(std::size_t n, std::size_t k, double p);

inline constexpr double kVerdictLevel = 0.01;

enum class Verdict { Above, Below, Chance };

// 高于随机, 低于随机, 与随机相符.
std::string verdictWord(Verdict verdict);

// The figures over some draws.
struct ChanceFigures {
    std::size_t draws = 0;
    std::size_t hits = 0;
    double expected = 0;
    double pMore = 1;
    double pFewer = 1;
    Verdict verdict = Verdict::Chance;

    // "7318 期命中 2945 次，随机预计 2926.4 次；高出的机会 p=0.31：与随机相符" (低出的机会 with
    // p_fewer when there are fewer hits than expected); "没有开奖，无从检验" over no draws.
    std::string summary() const;
};
ChanceFigures chanceFigures(std::size_t draws, std::size_t hits, double chance);

// The latest draws a verdict is also given over, when the history is at least as long.
inline constexpr std::size_t kVerdictWindows[] = {30, 100, 300};

struct WindowFigures {
    std::size_t last = 0; // 30, 100 or 300
    ChanceFigures figures;
    // "最近 30 期：" followed by the figures' summary.
    std::string summary() const;
};

struct SchemeVerdict {
    double chance = 0;
    std::size_t coverage = 0;
    std::size_t universe = 0;
    ChanceFigures all;
    std::vector<WindowFigures> windows; // 30, 100, 300: those not longer than the history

    // "随机命中率 40.00%（400/1000 个号码算命中）".
    std::string chanceText() const;
};

// `hits` holds each draw's hit, oldest first.
SchemeVerdict judgeScheme(const std::vector<bool>& hits, std::size_t coverage,
                          std::size_t universe);
SchemeVerdict judgeScheme(const BacktestResult& result);

// ---- Money ------------------------------------------------------------------------------------

// Amounts in 分, so that sums are exact: a price or prize has at most two decimals.
using Cents = std::int64_t;

inline constexpr Cents kDefaultPrice = 200;        // 2 元 a bet
inline constexpr Cents kMaxPrice = 1'000'000;      // 10000 元
inline constexpr Cents kMaxPrize = 10'000'000'000; // 1 亿元

// The prize of one 直选 hit at `stars` stars (2 × 10^n / 2 元: 二星 100 ... 五星 100000); none
// under 组选, whose prizes depend on the drawn number's pattern.
std::optional<Cents> defaultPrize(int stars, bool group);

// An amount typed by the player ("2", "0.5", "１０００", "1000元"): a positive number of 元 with
// at most two decimals, not above `limit`. Otherwise nothing, and `problem` says why, naming the
// amount by `name` (每注价格, --prize).
std::optional<Cents> readAmount(std::string_view text, std::string_view name, Cents limit,
                                std::string& problem);

// "240", "0.5", "-120": 元 without trailing zeros.
std::string yuanText(Cents amount);

struct CostFigures {
    std::size_t bets = 0; // the result's size
    Cents price = 0;
    Cents perDraw = 0; // bets × price
    Cents total = 0;   // perDraw × draws
    Cents prize = 0;
    Cents won = 0;                 // hits × prize
    Cents net = 0;                 // won − total
    double expectedNetPerDraw = 0; // chance × prize − perDraw, in 分
};
CostFigures costFigures(std::size_t bets, const ChanceFigures& figures, double chance, Cents price,
                        Cents prize);

// The cost of one draw beside the result's count: "× 2元 = 240元/期".
std::string drawCostText(std::size_t bets, Cents price);

// ---- The whole report -------------------------------------------------------------------------

// What the player sets for the money: the price of a bet, and the prize of a hit (none: the
// star count's 直选 prize).
struct MoneySettings {
    Cents price = kDefaultPrice;
    std::optional<Cents> prize;
};

// The settings as they are kept between sessions: "price=2\nprize=\n" (no prize: the star
// count's). Reading is forgiving: a setting that cannot be read keeps its default.
std::string moneySettingsText(const MoneySettings& money);
MoneySettings readMoneySettings(std::string_view text);

// Why 组选 has no default prize.
inline constexpr std::string_view kGroupPrizeReason = "组选的奖金随开奖号码的形态而定，没有默认值";

// Why the money cannot be worked out with these settings (组选 without a prize), or empty.
std::string moneyProblem(const MoneySettings& money, bool group);

// The two reminders shown with every verdict.
const std::vector<std::string>& honestyLines();

struct BacktestReport {
    SchemeVerdict verdict;
    std::optional<CostFigures> cost; // none when moneyProblem() says why
    std::string moneyProblem;

    // The money as the player reads it: "每期 120注 × 2元 = 240元，7318 期共 1756320元", "每注奖金
    // 1000元，命中 2945 次共得 2945000元，净 +1188680元", "随机预计每期净 -120元"; or the money
    // problem alone.
    std::vector<std::string> moneyLines() const;
    // The figures under the summary: the chance, both tails, the summary of each window.
    std::vector<std::string> figureLines() const;
    // Everything in reading order: the summary, the chance, the windows, the money, the honesty
    // lines.
    std::vector<std::string> lines() const;
    // One JSON object: {"draws", "hits", "chance", "expected", "p_more", "p_fewer", "verdict",
    // "windows": [{"last", "draws", "hits", "expected", "p_more", "p_fewer"}], "cost": {"bets",
    // "price", "per_draw", "total", "prize", "won", "net", "expected_net_per_draw"}}, amounts in
    // 元; "cost" is null when the money cannot be worked out.
    std::string json() const;
};

// `hits` oldest first; `bets` the result's size; `group` whether it is a 组选 result.
BacktestReport reportBacktest(const std::vector<bool>& hits, std::size_t coverage,
                              std::size_t universe, std::size_t bets, int stars, bool group,
                              const MoneySettings& money);
BacktestReport reportBacktest(const BacktestResult& result, int stars, bool group,
                              const MoneySettings& money);

// ---- The rolling chart ------------------------------------------------------------------------

inline constexpr std::size_t kRollingWindow = 30;

struct RollingPoint {
    std::size_t draw = 0; // 1-based: the window's newest draw
    double rate = 0;      // hits in the window / its length
};

// The hit rate over the `window` draws up to each draw, from the first full window on (a history
// shorter than the window is one window of its length), thinned to at most `maxPoints` points
// with the last draw's always among them. Drawn against the chance line.
std::vector<RollingPoint> rollingHitRate(const std::vector<bool>& hits, std::size_t window,
                                         std::size_t maxPoints);

// "命中率（滚动 30 期）与随机命中率", and its two lines: "滚动 30 期命中率（%）",
// "随机命中率（%）".
std::string rollingChartTitle(std::size_t window);
std::string rollingRateName(std::size_t window);
inline constexpr std::string_view kChanceRateName = "随机命中率（%）";

// Each draw's hit of a backtest, oldest first.
std::vector<bool> hitsOf(const BacktestResult& result);

} // namespace zorvane

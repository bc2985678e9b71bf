/*
 * Checks the backtest statistics: binomial tails against separately worked values, the verdict and
 * its summary, judgement over the whole history and the latest windows, the 组选 chance counted over
 * digit orderings, money held in cents, amount parsing and kept settings, the report's line order
 * and JSON, and the thinned rolling hit rate.
 */
#include "backtest/verdict.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace zorvane {
namespace {

// ---- Binomial tails -----------------------------------------------------------------------------

struct TailCase {
    std::size_t n;
    std::size_t k;
    double p;
    double more;  // P(X >= k), worked out apart with 40-digit arithmetic
    double fewer; // P(X <= k)
};

TEST(BinomialTails, AgreeWithValuesWorkedOutApart) {
    const TailCase cases[] = {
        {1, 0, 0.3, 1.0, 0.7},
        {1, 1, 0.3, 0.3, 1.0},
        {10, 0, 0.2, 1.0, 0.1073741824},
        {10, 10, 0.2, 1.024e-7, 1.0},
        {20, 7, 0.25, 0.21421805239879177, 0.89818814307727735},
        // Chance close to 0 and close to 1: one five-star number, or all but one.
        {1000, 0, 1e-5, 1.0, 0.99004978424634758},
        {1000, 2, 1e-5, 4.9618905220455226e-5, 0.99999983507057722},
        {1000, 998, 0.99999, 0.99999983507057722, 4.9618905220455226e-5},
        {1000, 1000, 0.99999, 0.99004978424634758, 1.0},
        {7318, 2945, 0.4, 0.33963473369521318, 0.66905509458539029},
        {100000, 10100, 0.1, 0.14716151115061411, 0.85524452685123915},
        {100000, 9800, 0.1, 0.98292842186300192, 0.017525324737623121},
        {100000, 11000, 0.1, 1.414437309745128e-25, 1.0},
    };
    // The pairs near 0 and near 1 mirror each other: k hits at p are N−k misses at 1−p, so more
    // and fewer swap.
    for (const TailCase& c : cases) {
        SCOPED_TRACE("N=" + std::to_string(c.n) + " k=" + std::to_string(c.k) +
                     " p=" + std::to_string(c.p));
        const BinomialTails t = binomialTails(c.n, c.k, c.p);
        // The tolerance is relative, one part in a billion of the expected value, so a tail as
        // small as 1.4e-25 must come out accurately, not just near zero.
        EXPECT_NEAR(t.more, c.more, 1e-9 * c.more);
        EXPECT_NEAR(t.fewer, c.fewer, 1e-9 * c.fewer);
    }
}

// These are compared exactly: p of 0 or 1 makes the outcome certain, N = 0 with k = 0 gives 1 for
// both tails, and k past N gives more 0 and fewer 1.
TEST(BinomialTails, CertainOutcomesAndCountsPastTheDraws) {
    struct Case {
        std::size_t n, k;
        double p, more, fewer;
    } cases[] = {
        {5, 0, 0.0, 1, 1}, {5, 1, 0.0, 0, 1}, {5, 5, 1.0, 1, 1},
        {5, 4, 1.0, 1, 0}, {0, 0, 0.5, 1, 1}, {3, 4, 0.5, 0, 1},
    };
    for (const Case& c : cases) {
        const BinomialTails t = binomialTails(c.n, c.k, c.p);
        EXPECT_EQ(t.more, c.more) << c.n << " " << c.k << " " << c.p;
        EXPECT_EQ(t.fewer, c.fewer) << c.n << " " << c.k << " " << c.p;
    }
}

// ---- Verdicts -----------------------------------------------------------------------------------

TEST(ChanceFigures, SummaryAndVerdictOnEachSideOfTheLevel) {
    // The expectation is N·p = 7318 × 0.4 = 2927.2. The more tail of 0.34 is well above the level,
    // so the verdict is chance.
    EXPECT_EQ(chanceFigures(7318, 2945, 0.4).summary(),
              "7318 期命中 2945 次，随机预计 2927.2 次；高出的机会 p=0.34：与随机相符");
    // 0.9^100 = 2.66e-5
    const ChanceFigures below = chanceFigures(100, 0, 0.1);
    EXPECT_EQ(below.verdict, Verdict::Below);
    // Below expectation, the summary quotes the fewer tail instead.
    EXPECT_EQ(below.summary(), "100 期命中 0 次，随机预计 10.0 次；低出的机会 p=2.7e-05：低于随机");
    const ChanceFigures above = chanceFigures(100000, 11000, 0.1);
    EXPECT_EQ(above.verdict, Verdict::Above);
    EXPECT_EQ(verdictWord(above.verdict), "高于随机");
    // p_fewer = 0.0175 is not under 0.01; 0.00784 is, and is shown with four decimals so that
    // it does not read as 0.01.
    EXPECT_EQ(chanceFigures(100000, 9800, 0.1).verdict, Verdict::Chance);
    EXPECT_EQ(chanceFigures(100, 3, 0.1).summary(),
              "100 期命中 3 次，随机预计 10.0 次；低出的机会 p=0.0078：低于随机");
    EXPECT_EQ(chanceFigures(0, 0, 0.5).summary(), "没有开奖，无从检验");
}

TEST(SchemeVerdict, NoBetsOrEveryNumberIsJudgedWithoutDividingByZero) {
    const std::vector<bool> none(40, false);
    // With no bets the chance is 0, so pMore stays 1 and the verdict is chance, with no division
    // by zero.
    const SchemeVerdict empty = judgeScheme(none, 0, 1000);
    EXPECT_EQ(empty.chance, 0);
    EXPECT_EQ(empty.all.verdict, Verdict::Chance);
    EXPECT_EQ(empty.all.pMore, 1);
    const std::vector<bool> all(40, true);
    // Betting every number makes the chance 1 and every draw a hit. The expected count is 40 and
    // pFewer is 1.
    const SchemeVerdict full = judgeScheme(all, 1000, 1000);
    EXPECT_EQ(full.chance, 1);
    EXPECT_EQ(full.all.expected, 40);
    EXPECT_EQ(full.all.verdict, Verdict::Chance);
    EXPECT_EQ(full.all.pFewer, 1);
}

TEST(SchemeVerdict, WindowsAreTheLatestDrawsTheHistoryHolds) {
    // 120 draws: the oldest 90 all hits, the newest 30 all misses.
    std::vector<bool> hits(120, true);
    std::fill(hits.end() - 30, hits.end(), false);
    // 100 of 1000 numbers give a 10% chance. The latest 30 draws are all misses, so 3 are expected
    // and none hit. The latest 100 draws hold the last 70 of the 90 hits.
    const SchemeVerdict v = judgeScheme(hits, 100, 1000);
    ASSERT_EQ(v.windows.size(), 2u);
    EXPECT_EQ(v.windows[0].last, 30u);
    EXPECT_EQ(v.windows[0].figures.hits, 0u);
    EXPECT_EQ(v.windows[0].figures.expected, 3);
    EXPECT_EQ(v.windows[1].last, 100u);
    EXPECT_EQ(v.windows[1].figures.hits, 70u);
    EXPECT_EQ(v.all.hits, 90u);
    EXPECT_EQ(v.windows[1].summary().rfind("最近 100 期命中 70 次，随机预计 10.0 次", 0), 0u);
    EXPECT_EQ(v.chanceText(), "随机命中率 10%（100/1000 个号码算命中）");

    // A history of 29 draws gets no window; 300 draws get three.
    EXPECT_TRUE(judgeScheme(std::vector<bool>(29, true), 1, 100).windows.empty());
    EXPECT_EQ(judgeScheme(std::vector<bool>(300, true), 1, 100).windows.size(), 3u);
}

// ---- 组选 chance ------------------------------------------------------------------------------

// The share of all numbers of `stars` digits whose digits, in some order, form a number of
// `list`, counted one number at a time.
double groupChanceByEnumeration(const std::string& list, int stars) {
    // Each list number is keyed by its sorted digits, so every ordering of one number collapses
    // into one key.
    std::set<std::string> keys;
    for (std::string n : test::numbersOf(list)) {
        std::sort(n.begin(), n.end());
        keys.insert(n);
    }
    int universe = 1;
    for (int s = 0; s < stars; ++s) {
        universe *= 10;
    }
    int hits = 0;
    for (int v = 0; v < universe; ++v) {
        std::string digits = std::to_string(v);
        // Left-pads with zeros to the star count, so 7 at three stars becomes 007 before sorting.
        digits.insert(0, static_cast<std::size_t>(stars) - digits.size(), '0');
        std::sort(digits.begin(), digits.end());
        hits += keys.contains(digits) ? 1 : 0;
    }
    return static_cast<double>(hits) / universe;
}

TEST(SchemeVerdict, GroupChanceCountsEveryOrderingAtThreeAndFourStars) {
    const test::EchoReader echo;
    struct Case {
        int stars;
        std::string list;
        double chance; // by hand: orderings of each pattern
    } cases[] = {
        {3, "123 112 777 ", (6 + 3 + 1) / 1000.0},
        {4, "1234 1123 1122 1112 0000 ", (24 + 12 + 6 + 4 + 1) / 10000.0},
    };
    // Worked by hand: 123 has 6 orderings, 112 has 3 and 777 has 1. At four stars 1234 has 24,
    // 1123 has 12, 1122 has 6, 1112 has 4 and 0000 has 1.
    for (const Case& c : cases) {
        GenerationOptions group{c.stars};
        group.groupSelection = true;
        // One draw is enough, since the chance depends only on the scheme, not on the hits.
        const History h = readHistory(std::string(5, '1') + "\n", c.stars);
        const BacktestResult r =
            runBacktest({{"复式 " + c.list, 201, true}}, group, echo, h.draws, DrawPositions::Back);
        const BacktestReport report = reportBacktest(r, c.stars, true, {kDefaultPrice, 100});
        EXPECT_DOUBLE_EQ(report.verdict.chance, groupChanceByEnumeration(c.list, c.stars));
        EXPECT_DOUBLE_EQ(report.verdict.chance, c.chance);
        // Bets count the list's numbers, not their orderings.
        EXPECT_EQ(report.cost->bets, test::numbersOf(c.list).size());
    }
}

// ---- Money --------------------------------------------------------------------------------------

TEST(Money, DefaultPrizesAreDirectOnly) {
    // Prizes are in cents: 100元 is 10000 at two stars, tenfold per extra star. 组选 has no default
    // prize.
    EXPECT_EQ(defaultPrize(2, false), 100 * 100);
    EXPECT_EQ(defaultPrize(3, false), 1000 * 100);
    EXPECT_EQ(defaultPrize(4, false), 10000 * 100);
    EXPECT_EQ(defaultPrize(5, false), 100000 * 100);
    EXPECT_FALSE(defaultPrize(3, true));
}

TEST(Money, WorkedByHand) {
    // Three stars, 120 bets at 2元, the 直选 prize of 1000元; 10 draws, 2 hits.
    std::vector<bool> hits(10, false);
    hits[3] = hits[8] = true;
    // In cents: 120 bets × 200 = 24000 per draw, and × 10 draws = 240000. Two hits win 2 × 100000
    // = 200000, so the net is −40000. The expected net per draw is 0.12 × 100000 − 24000 = −12000.
    const BacktestReport direct = reportBacktest(hits, 120, 1000, 120, 3, false, {});
    ASSERT_TRUE(direct.cost);
    EXPECT_EQ(direct.cost->perDraw, 24000);
    EXPECT_EQ(direct.cost->total, 240000);
    EXPECT_EQ(direct.cost->won, 200000);
    EXPECT_EQ(direct.cost->net, -40000);
    EXPECT_EQ(direct.cost->expectedNetPerDraw, -12000); // 0.12 × 1000 − 240 元
    EXPECT_EQ(direct.moneyLines(), (std::vector<std::string>{
                                       "每期 120注 × 2元 = 240元，10 期共 2400元",
                                       "每注奖金 1000元，命中 2 次共得 2000元，净 -400元",
                                       "随机预计每期净 -120元",
                                   }));
    EXPECT_TRUE(
        direct.json().starts_with(R"({"draws":10,"hits":2,"chance":0.12,"expected":1.2,"p_more":)"))
        << direct.json();

    // 组选 123 (six orderings) at 0.5元, a prize of 320元; 4 draws, 1 hit.
    const BacktestReport group =
        reportBacktest({false, true, false, false}, 6, 1000, 1, 3, true, {50, 32000});
    EXPECT_EQ(group.cost->total, 200);
    EXPECT_EQ(group.cost->net, 31800);
    EXPECT_DOUBLE_EQ(group.cost->expectedNetPerDraw, 142); // 6/1000 × 320 − 0.5 元
    EXPECT_EQ(group.moneyLines()[1], "每注奖金 320元，命中 1 次共得 320元，净 +318元");
    const std::string json = group.json();
    EXPECT_NE(json.find(R"("cost":{"bets":1,"price":0.5,"per_draw":0.5,"total":2,"prize":320,)"
                        R"("won":320,"net":318,"expected_net_per_draw":1.42}})"),
              std::string::npos)
        << json;

    // 组选 without a prize: no money, and why.
    const BacktestReport unpriced = reportBacktest({true}, 6, 1000, 1, 3, true, {});
    EXPECT_FALSE(unpriced.cost);
    EXPECT_EQ(unpriced.moneyLines(), std::vector<std::string>{unpriced.moneyProblem});
    EXPECT_TRUE(unpriced.json().ends_with("\"cost\":null}"));
    // 120 bets at 200 cents each.
    EXPECT_EQ(drawCostText(120, 200), "× 2元 = 240元/期");
}

TEST(Money, TheReportReadsInOrderWithTheHonestyLines) {
    // Two stars, one number of 100, 30 misses: the chance is 0.01, the expectation 0.3 and pFewer
    // 0.99^30 ≈ 0.7397. With no prize given the 直选 default of 100元 applies, so the net is −60 and
    // the expected net per draw is 0.01 × 100 − 2 = −1.
    const BacktestReport r = reportBacktest(std::vector<bool>(30, false), 1, 100, 1, 2, false, {});
    const std::vector<std::string> lines = r.lines();
    EXPECT_EQ(lines.front(), r.verdict.all.summary());
    EXPECT_EQ(lines[3].rfind("最近 30 期", 0), 0u);
    // The honesty lines close the report, compared from the end.
    EXPECT_TRUE(std::equal(honestyLines().rbegin(), honestyLines().rend(), lines.rbegin()));
    // The object's keys in their order, the p-values as the figures hold them.
    const std::string json = r.json();
    EXPECT_TRUE(json.starts_with(R"({"draws":30,"hits":0,"chance":0.01,"expected":0.3,"p_more":1,)"
                                 R"("p_fewer":0.7397)"))
        << json;
    EXPECT_NE(json.find(R"("verdict":"与随机相符","windows":[{"last":30,"draws":30,"hits":0,)"
                        R"("expected":0.3,"p_more":1,"p_fewer":0.7397)"),
              std::string::npos)
        << json;
    EXPECT_TRUE(json.ends_with(R"(}],"cost":{"bets":1,"price":2,"per_draw":2,"total":60,)"
                               R"("prize":100,"won":0,"net":-60,"expected_net_per_draw":-1}})"))
        << json;
}

TEST(Money, AmountsArePositiveWithAtMostTwoDecimals) {
    struct Good {
        const char* text;
        Cents cents;
    } goods[] = {{"2", 200}, {"0.5", 50}, {" 2.05 ", 205}, {"１０００", 100000}, {"3元", 300}};
    for (const Good& g : goods) {
        std::string problem;
        EXPECT_EQ(readAmount(g.text, "每注价格", kMaxPrice, problem), g.cents) << g.text;
        EXPECT_EQ(problem, "");
    }
    struct Bad {
        const char* text;
        const char* part;
    } bads[] = {{"", "不能空着"},
                {"0", "不能是 0"},
                {"-2", "“-2”"},
                {"abc", "“abc”"},
                {"2.", "“2.”"},
                {"1.234", "“1.234”"},
                {"1e3", "“1e3”"},
                {"10000.01", "不能超过 10000元"},
                {"9999999999999", "不能超过"}};
    // Each refusal starts with the field's name. Bad text is quoted in the message, while zero,
    // empty and too-large amounts get their own wording.
    for (const Bad& b : bads) {
        std::string problem;
        EXPECT_FALSE(readAmount(b.text, "--price", kMaxPrice, problem)) << b.text;
        EXPECT_EQ(problem.rfind("--price ", 0), 0u) << problem;
        EXPECT_NE(problem.find(b.part), std::string::npos) << problem;
    }
    // The kept settings read back; what cannot be read keeps its default.
    const MoneySettings kept{50, 32000};
    const MoneySettings back = readMoneySettings(moneySettingsText(kept));
    EXPECT_EQ(back.price, 50);
    EXPECT_EQ(back.prize, 32000);
    // The default settings text has a price of 2 and an empty prize.
    EXPECT_EQ(moneySettingsText({}), "price=2\nprize=\n");
    // With CRLF endings and an unreadable price, the price falls back to the default, and a zero
    // prize is not kept.
    const MoneySettings damaged = readMoneySettings("price=x\r\nprize=0\n");
    EXPECT_EQ(damaged.price, kDefaultPrice);
    EXPECT_FALSE(damaged.prize);
    // yuanText drops trailing zeros: 120 cents is 1.2 and −12000 is −120.
    EXPECT_EQ(yuanText(5), "0.05");
    EXPECT_EQ(yuanText(120), "1.2");
    EXPECT_EQ(yuanText(-12000), "-120");
}

// ---- The rolling chart --------------------------------------------------------------------------

TEST(RollingHitRate, FromTheFirstFullWindowThinnedWithTheLastKept) {
    const std::vector<bool> hits = {true, false, true, true, false, false};
    // A window of 3 over T F T T F F gives points from draw 3: TFT, FTT, TTF and TFF, with rates
    // 2/3, 2/3, 2/3 and 1/3.
    const std::vector<RollingPoint> all = rollingHitRate(hits, 3, 100);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].draw, 3u);
    EXPECT_DOUBLE_EQ(all[0].rate, 2.0 / 3);
    EXPECT_DOUBLE_EQ(all[1].rate, 2.0 / 3);
    EXPECT_DOUBLE_EQ(all[3].rate, 1.0 / 3);
    // Shorter than the window: one window of its length.
    const std::vector<RollingPoint> short_ = rollingHitRate(hits, 30, 100);
    ASSERT_EQ(short_.size(), 1u);
    EXPECT_DOUBLE_EQ(short_[0].rate, 0.5);
    // Thinned to about 500 points, with the final draw still the last point.
    const std::vector<RollingPoint> thin = rollingHitRate(std::vector<bool>(10000, true), 30, 500);
    EXPECT_LE(thin.size(), 501u);
    EXPECT_EQ(thin.back().draw, 10000u);
    EXPECT_TRUE(rollingHitRate({}, 30, 100).empty());
}

} // namespace
} // namespace zorvane

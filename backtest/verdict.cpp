/*
 * Judges a backtest's hits against chance and prices them. judgeScheme() counts hits over the
 * whole history and over each trailing window of kVerdictWindows. chanceFigures() takes binomial
 * tail probabilities from binomialTails(), which sums terms in log space through logRange(), and
 * names the side whose tail falls under kVerdictLevel. reportBacktest() adds costFigures() and
 * keeps both in a BacktestReport, whose lines() and json() render the same figures as text and as
 * JSON. Money is integer cents, read by readAmount() and shown by yuanText().
 */
#include "backtest/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zorvane {

namespace {

// log P(X = i) for X ~ Binomial(n, p), 0 < p < 1.
double logTerm(std::size_t n, std::size_t i, double p) {
    // lgamma gives the log of the binomial coefficient without forming factorials, and log1p(-p)
    // keeps log(1 - p) accurate when p is tiny.
    const auto N = static_cast<double>(n);
    const auto I = static_cast<double>(i);
    return std::lgamma(N + 1) - std::lgamma(I + 1) - std::lgamma(N - I + 1) + I * std::log(p) +
           (N - I) * std::log1p(-p);
}

// log of P(a ≤ X ≤ b), 0 < p < 1, a ≤ b ≤ n. The terms rise to the mode and fall after it, so
// the sum starts at the largest term in the range and walks out from it, each term from the one
// before by their exact ratio: every partial sum stays within [1, n + 1] of that term.
double logRange(std::size_t n, double p, std::size_t a, std::size_t b) {
    const double q = 1 - p;
    // The mode is floor((n + 1) p), capped at n when p is near 1. Clamping it into [a, b] picks
    // the range's largest term, because terms only fall when moving away from the mode. With n =
    // 10, p = 0.1 and the range 3 to 10, the mode is 1, so the walk starts at 3 and goes up only.
    const auto mode =
        std::min(n, static_cast<std::size_t>(std::floor((static_cast<double>(n) + 1) * p)));
    const std::size_t start = std::clamp(mode, a, b);
    double sum = 1;
    double term = 1;
    for (std::size_t i = start; i < b; ++i) {
        // This is the ratio of term i + 1 to term i. Once the running term underflows to zero,
        // every further term is smaller still, so the walk stops.
        term *= (static_cast<double>(n - i) * p) / (static_cast<double>(i + 1) * q);
        if (term == 0) {
            break;
        }
        sum += term;
    }
    term = 1;
    for (std::size_t i = start; i > a; --i) {
        // This is the ratio of term i - 1 to term i, walking down to a. The start's own term is
        // the 1 the sum began with, so it is counted once.
        term *= (static_cast<double>(i) * q) / (static_cast<double>(n - i + 1) * p);
        if (term == 0) {
            break;
        }
        sum += term;
    }
    return logTerm(n, start, p) + std::log(sum);
}

double probability(double logP) {
    // exp of a log sum can round slightly above 1; the clamp keeps the result a probability.
    return std::clamp(std::exp(logP), 0.0, 1.0);
}

std::string printed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A p-value as the summary shows it: two decimals, four below 0.01 (so that nothing under the
// verdict's level reads as 0.01), then in powers of ten.
std::string pText(double p) {
    // Below 0.01 four decimals are used, so 0.0049 prints as 0.0049 instead of 0.00. Below 0.0001,
    // 0.00002 prints as 2.0e-05, and a p of 0 is shown as below the smallest printable power.
    if (p >= 0.01) {
        return printed("%.2f", p);
    }
    if (p >= 0.0001) {
        return printed("%.4f", p);
    }
    if (p <= 0) {
        return "<1e-300";
    }
    return printed("%.1e", p);
}

// The shortest text that reads back as `value`, as JSON writes a number.
std::string jsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    // Whole values under 1e15 print without a point. Otherwise the precision grows until the text
    // reads back exactly, so 0.1 prints as 0.1 rather than its 17-digit form. Seventeen
    // significant digits always read back a double.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return printed("%.0f", value);
    }
    for (int digits = 1; digits <= 17; ++digits) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            return buffer;
        }
    }
    return printed("%.17g", value);
}

std::string figuresText(const std::string& head, const ChanceFigures& f) {
    if (f.draws == 0) {
        return "没有开奖，无从检验";
    }
    // The tail shown is the one in the direction the hits moved; hits exactly at the expectation
    // count as more and show pMore.
    const bool fewer = static_cast<double>(f.hits) < f.expected;
    return head + std::to_string(f.draws) + " 期命中 " + std::to_string(f.hits) + " 次，随机预计 " +
           printed("%.1f", f.expected) + " 次；" + (fewer ? "低出" : "高出") +
           "的机会 p=" + pText(fewer ? f.pFewer : f.pMore) + "：" + verdictWord(f.verdict);
}

ChanceFigures figuresOf(std::size_t draws, std::size_t hits, std::size_t coverage,
                        std::size_t universe) {
    const double chance =
        universe == 0 ? 0 : static_cast<double>(coverage) / static_cast<double>(universe);
    ChanceFigures f = chanceFigures(draws, hits, chance);
    // N × S / T in one division, so that a whole expectation comes out whole.
    if (universe != 0) {
        f.expected = static_cast<double>(draws) * static_cast<double>(coverage) /
                     static_cast<double>(universe);
    }
    return f;
}

std::string signedYuan(Cents amount) {
    return (amount > 0 ? "+" : "") + yuanText(amount);
}

Cents roundedCents(double cents) {
    return static_cast<Cents>(std::llround(cents));
}

} // namespace

BinomialTails binomialTails(std::size_t n, std::size_t k, double p) {
    // p is clamped first. The cases before the log sums cover the values where log(p) or log(1 -
    // p) would be infinite: with p 0 or n 0 the count is always 0, with p 1 it is always n. No
    // count reaches a k above n.
    p = std::clamp(p, 0.0, 1.0);
    if (k > n) {
        return {0, 1};
    }
    if (p == 0 || n == 0) { // X is 0
        return {k == 0 ? 1.0 : 0.0, 1};
    }
    if (p == 1) { // X is n
        return {1, k == n ? 1.0 : 0.0};
    }
    BinomialTails tails;
    // Both tails include k itself, so together they exceed 1 by P(X = k). k = 0 gives the upper
    // tail 1 without summing, and k = n gives the lower tail 1.
    tails.more = k == 0 ? 1 : probability(logRange(n, p, k, n));
    tails.fewer = k == n ? 1 : probability(logRange(n, p, 0, k));
    return tails;
}

std::string verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Above:
        return "高于随机";
    case Verdict::Below:
        return "低于随机";
    case Verdict::Chance:
        break;
    }
    return "与随机相符";
}

ChanceFigures chanceFigures(std::size_t draws, std::size_t hits, double chance) {
    ChanceFigures f;
    f.draws = draws;
    f.hits = hits;
    // This expectation is draws × chance with the chance already divided; figuresOf() replaces it
    // with one computed from the whole counts.
    f.expected = static_cast<double>(draws) * chance;
    const BinomialTails tails = binomialTails(draws, hits, chance);
    f.pMore = tails.more;
    f.pFewer = tails.fewer;
    f.verdict = f.pMore < kVerdictLevel    ? Verdict::Above
                : f.pFewer < kVerdictLevel ? Verdict::Below
                                           : Verdict::Chance;
    return f;
}

std::string ChanceFigures::summary() const {
    return figuresText("", *this);
}

std::string WindowFigures::summary() const {
    return figuresText("最近 ", figures);
}

std::string SchemeVerdict::chanceText() const {
    return "随机命中率 " + printed("%.4g", 100 * chance) + "%（" + std::to_string(coverage) + "/" +
           std::to_string(universe) + " 个号码算命中）";
}

SchemeVerdict judgeScheme(const std::vector<bool>& hits, std::size_t coverage,
                          std::size_t universe) {
    SchemeVerdict v;
    v.coverage = coverage;
    v.universe = universe;
    v.chance = universe == 0 ? 0 : static_cast<double>(coverage) / static_cast<double>(universe);
    const std::size_t total = static_cast<std::size_t>(std::count(hits.begin(), hits.end(), true));
    v.all = figuresOf(hits.size(), total, coverage, universe);
    // Each window covers the last `last` entries of hits, taken in kVerdictWindows' order. The
    // loop stops at the first window longer than the history, so any window listed after it is
    // left out too.
    for (const std::size_t last : kVerdictWindows) {
        if (last > hits.size()) {
            break;
        }
        const auto from = hits.end() - static_cast<std::ptrdiff_t>(last);
        const auto k = static_cast<std::size_t>(std::count(from, hits.end(), true));
        v.windows.push_back({last, figuresOf(last, k, coverage, universe)});
    }
    return v;
}

std::vector<bool> hitsOf(const BacktestResult& result) {
    std::vector<bool> hits(result.draws.size());
    for (std::size_t d = 0; d < result.draws.size(); ++d) {
        hits[d] = result.draws[d].hit;
    }
    return hits;
}

SchemeVerdict judgeScheme(const BacktestResult& result) {
    return judgeScheme(hitsOf(result), result.coverage, result.universe);
}

// ---- Money ------------------------------------------------------------------------------------

std::optional<Cents> defaultPrize(int stars, bool group) {
    if (group || stars < 2 || stars > 5) {
        return std::nullopt;
    }
    // The prize is 100 分 times 10^stars: 100000 分, or 1000 元, at three stars. There is no default
    // for a group bet or a star count outside 2 to 5.
    Cents prize = 100; // 1 元 in 分
    for (int s = 0; s < stars; ++s) {
        prize *= 10;
    }
    return prize;
}

std::optional<Cents> readAmount(std::string_view given, std::string_view name, Cents limit,
                                std::string& problem) {
    std::string text = withAsciiDigits(given);
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.back())) {
        text.pop_back();
    }
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
    // Spaces and tabs are trimmed at both ends, then one trailing 元 is dropped, so "2.5元" reads as
    // 2.5.
    if (text.ends_with("元")) {
        text.resize(text.size() - std::string_view("元").size());
    }
    const std::string shown =
        given.size() > 40 ? std::string(given.substr(0, 40)) + "…" : std::string(given);
    // "每注价格须为…", "--price 须为…"
    const std::string named =
        std::string(name) +
        (!name.empty() && static_cast<unsigned char>(name.back()) < 0x80 ? " " : "");
    // The name is followed by a space only when its last byte is ASCII, so a Latin name stands
    // apart from the Chinese rule while a Chinese name joins it directly.
    const std::string rule = named + "须为正数（元，最多两位小数）";
    Cents cents = 0;
    std::size_t i = 0;
    std::size_t wholeDigits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // More than 12 whole digits is refused as over the limit before cents could overflow. Each
        // whole digit adds its value in cents, 100 per unit.
        if (++wholeDigits > 12) {
            problem = named + "不能超过 " + yuanText(limit) + "元";
            return std::nullopt;
        }
        cents = cents * 10 + (text[i] - '0') * 100;
    }
    std::size_t decimals = 0;
    if (wholeDigits > 0 && i < text.size() && text[i] == '.') {
        ++i;
        // place runs 10, 1, then 0, so a third decimal adds nothing but is still counted and
        // refused below: "2.50" gives 250, and "2.505" is refused.
        for (Cents place = 10; i < text.size() && text[i] >= '0' && text[i] <= '9';
             ++i, place /= 10) {
            cents += (text[i] - '0') * place;
            ++decimals;
        }
        if (decimals == 0) {
            i = 0; // "2." is not an amount
        }
    }
    // Emptiness is tested after the scan, which does nothing on an empty text, so an empty or
    // all-space amount gets its own message.
    if (text.empty()) {
        problem = rule + "，不能空着";
        return std::nullopt;
    }
    if (wholeDigits == 0 || i != text.size() || decimals > 2) {
        problem = rule + "，不能是“" + shown + "”";
        return std::nullopt;
    }
    if (cents == 0) {
        problem = rule + "，不能是 0";
        return std::nullopt;
    }
    if (cents > limit) {
        problem = named + "不能超过 " + yuanText(limit) + "元";
        return std::nullopt;
    }
    return cents;
}

std::string yuanText(Cents amount) {
    const bool negative = amount < 0;
    // Negating amount + 1 and then adding 1 back takes the magnitude without overflow, even for
    // the most negative Cents.
    const auto magnitude =
        static_cast<std::uint64_t>(negative ? -(amount + 1) : amount) + (negative ? 1 : 0);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    if (const auto fraction = magnitude % 100; fraction != 0) {
        // Trailing zeros of the fraction are dropped: 250 gives 2.5, 205 gives 2.05, 225 gives
        // 2.25 and 200 gives 2.
        text += fraction % 10 == 0 ? "." + std::to_string(fraction / 10)
                                   : (fraction < 10 ? ".0" : ".") + std::to_string(fraction);
    }
    return text;
}

CostFigures costFigures(std::size_t bets, const ChanceFigures& figures, double chance, Cents price,
                        Cents prize) {
    CostFigures c;
    c.bets = bets;
    c.price = price;
    // All figures are cents. expectedNetPerDraw is chance × prize less one draw's cost, still in
    // cents and fractional; reportBacktest() recomputes it from whole counts.
    c.perDraw = static_cast<Cents>(bets) * price;
    c.total = c.perDraw * static_cast<Cents>(figures.draws);
    c.prize = prize;
    c.won = static_cast<Cents>(figures.hits) * prize;
    c.net = c.won - c.total;
    c.expectedNetPerDraw = chance * static_cast<double>(prize) - static_cast<double>(c.perDraw);
    return c;
}

std::string drawCostText(std::size_t bets, Cents price) {
    return "× " + yuanText(price) + "元 = " + yuanText(static_cast<Cents>(bets) * price) + "元/期";
}

// ---- The whole report -------------------------------------------------------------------------

std::string moneyProblem(const MoneySettings& money, bool group) {
    // A group bet has no default prize, so without a given prize there is no cost to figure.
    if (group && !money.prize) {
        return std::string(kGroupPrizeReason) + "：请填写每注奖金";
    }
    return {};
}

std::string moneySettingsText(const MoneySettings& money) {
    return "price=" + yuanText(money.price) +
           "\nprize=" + (money.prize ? yuanText(*money.prize) : "") + "\n";
}

MoneySettings readMoneySettings(std::string_view text) {
    MoneySettings money;
    // Reads the lines moneySettingsText() writes and tolerates CRLF. An unreadable price keeps the
    // default. An empty or unreadable prize leaves the prize unset, matching the empty value
    // moneySettingsText() writes for no prize. Any other line is ignored.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::string ignored;
        if (line.starts_with("price=")) {
            money.price =
                readAmount(line.substr(6), "price", kMaxPrice, ignored).value_or(money.price);
        } else if (line.starts_with("prize=")) {
            money.prize = readAmount(line.substr(6), "prize", kMaxPrize, ignored);
        }
    }
    return money;
}

const std::vector<std::string>& honestyLines() {
    static const std::vector<std::string> kLines = {
        "按这些开奖挑出来的方案，在这些开奖上会显得比它以后的表现更好。",
        "试过许多方案、只留最好的一个，单凭运气也会显得胜过随机：试 20 个，预计就有 1 个的 p "
        "低于 0.05。",
    };
    return kLines;
}

std::vector<std::string> BacktestReport::moneyLines() const {
    // Without cost, the money part is the single line saying why.
    if (!cost) {
        return {moneyProblem};
    }
    const CostFigures& c = *cost;
    return {
        "每期 " + std::to_string(c.bets) + "注 × " + yuanText(c.price) +
            "元 = " + yuanText(c.perDraw) + "元，" + std::to_string(verdict.all.draws) + " 期共 " +
            yuanText(c.total) + "元",
        "每注奖金 " + yuanText(c.prize) + "元，命中 " + std::to_string(verdict.all.hits) +
            " 次共得 " + yuanText(c.won) + "元，净 " + signedYuan(c.net) + "元",
        "随机预计每期净 " + signedYuan(roundedCents(c.expectedNetPerDraw)) + "元",
    };
}

std::vector<std::string> BacktestReport::figureLines() const {
    const std::string k = std::to_string(verdict.all.hits);
    std::vector<std::string> out = {verdict.chanceText(),
                                    "P(命中≥" + k + ")=" + pText(verdict.all.pMore) + "，P(命中≤" +
                                        k + ")=" + pText(verdict.all.pFewer)};
    for (const WindowFigures& w : verdict.windows) {
        out.push_back(w.summary());
    }
    return out;
}

std::vector<std::string> BacktestReport::lines() const {
    std::vector<std::string> out = {verdict.all.summary()};
    // The summary comes first, then the figures, the money and the honesty lines, each vector
    // copied in by value.
    for (std::vector<std::string> part : {figureLines(), moneyLines(), honestyLines()}) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::string BacktestReport::json() const {
    const ChanceFigures& a = verdict.all;
    const auto figures = [](const ChanceFigures& f) {
        return "\"draws\":" + std::to_string(f.draws) + ",\"hits\":" + std::to_string(f.hits);
    };
    const auto tails = [](const ChanceFigures& f) {
        return ",\"expected\":" + jsonNumber(f.expected) + ",\"p_more\":" + jsonNumber(f.pMore) +
               ",\"p_fewer\":" + jsonNumber(f.pFewer);
    };
    std::string text = "{" + figures(a) + ",\"chance\":" + jsonNumber(verdict.chance) + tails(a) +
                       ",\"verdict\":\"" + verdictWord(a.verdict) + "\",\"windows\":[";
    for (std::size_t i = 0; i < verdict.windows.size(); ++i) {
        const WindowFigures& w = verdict.windows[i];
        text += (i == 0 ? "{\"last\":" : ",{\"last\":") + std::to_string(w.last) + "," +
                figures(w.figures) + tails(w.figures) + "}";
    }
    text += "],\"cost\":";
    if (!cost) {
        return text + "null}";
    }
    const CostFigures& c = *cost;
    // Every money figure except expected_net_per_draw is yuan text from yuanText(); that one stays
    // in cents and is divided to yuan here.
    return text + "{\"bets\":" + std::to_string(c.bets) + ",\"price\":" + yuanText(c.price) +
           ",\"per_draw\":" + yuanText(c.perDraw) + ",\"total\":" + yuanText(c.total) +
           ",\"prize\":" + yuanText(c.prize) + ",\"won\":" + yuanText(c.won) +
           ",\"net\":" + yuanText(c.net) +
           ",\"expected_net_per_draw\":" + jsonNumber(c.expectedNetPerDraw / 100) + "}}";
}

BacktestReport reportBacktest(const std::vector<bool>& hits, std::size_t coverage,
                              std::size_t universe, std::size_t bets, int stars, bool group,
                              const MoneySettings& money) {
    BacktestReport report;
    report.verdict = judgeScheme(hits, coverage, universe);
    report.moneyProblem = zorvane::moneyProblem(money, group);
    if (report.moneyProblem.empty()) {
        // A given prize wins over the default. With neither, which moneyProblem() allows only
        // outside a group bet at a star count with no default, the prize is 0.
        const Cents prize = money.prize ? *money.prize : defaultPrize(stars, group).value_or(0);
        CostFigures c =
            costFigures(bets, report.verdict.all, report.verdict.chance, money.price, prize);
        // S × prize / T in one division, so that a whole expectation comes out whole.
        if (universe != 0) {
            c.expectedNetPerDraw = static_cast<double>(static_cast<Cents>(coverage) * prize) /
                                       static_cast<double>(universe) -
                                   static_cast<double>(c.perDraw);
        }
        report.cost = c;
    }
    return report;
}

BacktestReport reportBacktest(const BacktestResult& result, int stars, bool group,
                              const MoneySettings& money) {
    return reportBacktest(hitsOf(result), result.coverage, result.universe, result.bets, stars,
                          group, money);
}

// ---- The rolling chart ------------------------------------------------------------------------

std::vector<RollingPoint> rollingHitRate(const std::vector<bool>& hits, std::size_t window,
                                         std::size_t maxPoints) {
    const std::size_t n = hits.size();
    std::vector<RollingPoint> points;
    if (n == 0) {
        return points;
    }
    // The window is clamped into [1, n], so a window longer than the history becomes one window
    // over all of it. step is count / maxPoints rounded up, with maxPoints 0 treated as 1.
    const std::size_t w = std::clamp<std::size_t>(window, 1, n);
    const std::size_t count = n - w + 1; // windows in all
    const std::size_t step =
        std::max<std::size_t>(1, (count + maxPoints - 1) / std::max<std::size_t>(1, maxPoints));
    points.reserve(count / step + 2);
    std::size_t inWindow = 0;
    for (std::size_t d = 0; d < n; ++d) {
        inWindow += hits[d] ? 1 : 0;
        if (d >= w) {
            inWindow -= hits[d - w] ? 1 : 0;
        }
        // A point is kept at every step-th full window plus the last one. With n = 10, window 3
        // and maxPoints 4, count is 8 and step 2, giving points at draws 3, 5, 7, 9 and 10. For
        // maxPoints above 0 that is at most maxPoints + 1 points.
        if (d + 1 >= w && ((d + 1 - w) % step == 0 || d + 1 == n)) {
            points.push_back({d + 1, static_cast<double>(inWindow) / static_cast<double>(w)});
        }
    }
    return points;
}

std::string rollingChartTitle(std::size_t window) {
    return "命中率（滚动 " + std::to_string(window) + " 期）与随机命中率";
}

std::string rollingRateName(std::size_t window) {
    return "滚动 " + std::to_string(window) + " 期命中率（%）";
}

} // namespace zorvane

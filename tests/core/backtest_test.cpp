/*
 * Tests cover several parts of the program. readHistory is checked on line forms, bad lines, line
 * endings, encodings and importer options, and describeBadLines on its summary. drawNumber is
 * checked on its choice of digits, and the row and scheme lookups built from a generation are
 * checked too. runBacktest is tested on its counts and summary, and statisticDistribution on its
 * bins. Group lookups are compared with a reference that tries each ordering of a number's digits
 * in turn.
 */
#include "backtest/backtest.h"
#include "backtest/draw_statistics.h"
#include "conditions/condition_kinds.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <stdexcept>

namespace zorvane {
namespace {

// Names each instance of a parameterised suite after its case's name field, so a failure reports
// e.g. issue_and_draw.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

// ---- Reading a history ----------------------------------------------------------------------

struct LineCase {
    const char* name;
    int stars;
    std::string line;
    std::string label;
    std::string digits;
};

class HistoryLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(HistoryLineTest, ReadsTheDrawFromTheEndOfTheLine) {
    const LineCase& c = GetParam();
    const History h = readHistory(c.line, c.stars);
    // The message is streamed only when the assertion fails, that is when bad has an element for
    // front() to return.
    ASSERT_TRUE(h.bad.empty()) << h.bad.front().reason;
    ASSERT_EQ(h.draws.size(), 1u);
    EXPECT_EQ(h.draws[0].label, c.label);
    EXPECT_EQ(h.draws[0].digits, c.digits);
    EXPECT_EQ(h.draws[0].line, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HistoryLineTest,
    ::testing::Values(
        LineCase{"issue_and_draw", 5, "2026001 12345", "2026001", "12345"},
        LineCase{"comma_separated_digits", 5, "2026001,1,2,3,4,5", "2026001", "12345"},
        LineCase{"date_issue_tab_spaced_digits", 5, "2026-12-01\t2026001\t1 2 3 4 5",
                 "2026001 2026-12-01", "12345"},
        LineCase{"draw_alone", 5, "12345", "", "12345"},
        LineCase{"chinese_issue", 5, "第2026001期 12345", "第2026001期", "12345"},
        LineCase{"full_width_digits", 5, "2026001 １２３４５", "2026001", "12345"},
        LineCase{"full_width_separators", 3, "2026001，1；2　3", "2026001", "123"},
        LineCase{"runs_of_separators", 5, "  2026001 ,, 02345  ", "2026001", "02345"},
        LineCase{"star_count_digits", 3, "2026001 395", "2026001", "395"},
        LineCase{"five_digits_at_three_stars", 3, "2026001 12395", "2026001", "12395"},
        LineCase{"run_of_star_count", 2, "2026001 0 7", "2026001", "07"},
        LineCase{"five_digits_at_two_stars", 2, "2026001,12345", "2026001", "12345"},
        // Only the trailing fields are the draw: a word inside the label stays in it.
        LineCase{"label_with_words", 5, "A x 1 2 3 4 5", "A x", "12345"}),
    caseName<LineCase>);

struct BadLineCase {
    const char* name;
    int stars;
    std::string line;
    std::string reasonPart;
};

class HistoryBadLineTest : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(HistoryBadLineTest, IsAnErrorNamingItsLine) {
    const BadLineCase& c = GetParam();
    const History h = readHistory("# head\n" + c.line + "\n12345\n", c.stars);
    ASSERT_EQ(h.bad.size(), 1u);
    EXPECT_EQ(h.bad[0].line, 2u);
    EXPECT_NE(h.bad[0].reason.find(c.reasonPart), std::string::npos) << h.bad[0].reason;
    EXPECT_EQ(h.draws.size(), 1u);
    // rfind with position 0 tests a prefix: the summary opens with the bad line's number.
    EXPECT_EQ(describeBadLines(h).rfind("第2行：", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, HistoryBadLineTest,
    ::testing::Values(BadLineCase{"issue_only", 5, "2026001", "7位"},
                      BadLineCase{"letter_in_draw", 5, "2026999 12x45", "12x45"},
                      BadLineCase{"run_of_six", 5, "2026998 1 2 3 4 5 6", "6个"},
                      BadLineCase{"run_of_four_at_three_stars", 3, "2026998 1 2 3 4",
                                  "行末有4个一位数字，开奖号码须为5个或3个"},
                      BadLineCase{"four_digits_at_three_stars", 3, "2026001 1234", "4位"},
                      BadLineCase{"three_digits_at_five_stars", 5, "2026001 123", "3位"},
                      BadLineCase{"trailing_word", 5, "2026001 12345 开", "开"},
                      // A short draw after a five-digit field may be a trailing sum column.
                      BadLineCase{"sum_column_at_two_stars", 2, "2026001,12345,15",
                                  "开奖号码不明确：12345 还是 15"},
                      BadLineCase{"digit_run_after_five_digits", 2, "2026001 12345 1 5",
                                  "开奖号码不明确：12345 还是 15"},
                      BadLineCase{"five_digit_label_at_three_stars", 3, "26001 123",
                                  "开奖号码不明确：26001 还是 123"}),
    caseName<BadLineCase>);

TEST(HistoryText, SkipsCommentsBlankLinesAndHeadersAndCountsEveryLine) {
    // BOM, then LF, CRLF and lone CR endings; a form feed ends no line.
    const std::string text = "\xEF\xBB\xBF期号,开奖号码\r\n"
                             "# 注释 2026000 00000\r"
                             "\r\n"
                             "Seq,pos_1,pos_2,pos_3,pos_4,pos_5\n"
                             "   \t\n"
                             "2026001 12345\r\n"
                             "2026002 54321\r"
                             "2026003 x\fy 99999";
    const History h = readHistory(text, 5);
    EXPECT_TRUE(h.bad.empty());
    EXPECT_EQ(h.lines, 8u);
    EXPECT_EQ(h.skippedLines, 5u);
    ASSERT_EQ(h.draws.size(), 3u);
    EXPECT_EQ(h.draws[0], (HistoryDraw{6, "2026001", "12345"}));
    EXPECT_EQ(h.draws[1], (HistoryDraw{7, "2026002", "54321"}));
    // The form feed stays inside the label, and the last line is read without a line ending.
    EXPECT_EQ(h.draws[2], (HistoryDraw{8, "2026003 x\fy", "99999"}));
}

TEST(HistoryText, CollectsEveryBadLineAndReportsProgressToTheEnd) {
    std::string text;
    for (int i = 0; i < 30000; ++i) {
        text += i % 10000 == 5 ? "2026 1x345\n" : "2026 12345\n";
    }
    std::size_t last = 0;
    int calls = 0;
    // Progress must never go backwards, and it must end at the text's byte size.
    const History h = readHistory(text, 5, [&](std::size_t done) {
        EXPECT_GE(done, last);
        last = done;
        ++calls;
    });
    EXPECT_EQ(h.draws.size(), 29997u);
    ASSERT_EQ(h.bad.size(), 3u);
    EXPECT_EQ(h.bad[1].line, 10006u);
    EXPECT_EQ(last, text.size());
    EXPECT_GT(calls, 2);
    // Empty text gives no draws.
    EXPECT_TRUE(readHistory("", 5).draws.empty());
}

// Histories are read by the draw importer: a GBK history keeps its Chinese labels, a column
// of sums beside the draws makes the guess uncertain below five stars, and binary data is
// refused whole.
TEST(HistoryText, IsReadByTheImporter) {
    std::string utf8 = "期号 开奖号码\n第2026001期 12345\n第2026002期 54321\n";
    // Twice the UTF-8 size leaves room for the converted text; the unused tail is cut off by
    // outLeft below.
    std::string gbk(utf8.size() * 2, '\0');
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char* in = utf8.data();
    std::size_t inLeft = utf8.size(), outLeft = gbk.size();
    char* out = gbk.data();
    ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), static_cast<std::size_t>(-1));
    iconv_close(cd);
    gbk.resize(gbk.size() - outLeft);
    // Checks that the conversion changed the bytes, so the read below really sees GBK.
    ASSERT_NE(gbk, utf8);
    const History h = readHistory(gbk, 3);
    EXPECT_TRUE(h.encodingProblem.empty()) << h.encodingProblem;
    ASSERT_EQ(h.draws.size(), 2u);
    EXPECT_EQ(h.draws[1], (HistoryDraw{3, "第2026002期", "54321"}));

    // At two stars both 12345 and 15 could be the draw, so the reader asks for the columns and
    // returns neither draws nor bad lines.
    const History sums = readHistory("2026001,12345,15\n2026002,54321,15\n", 2);
    EXPECT_EQ(sums.encodingProblem, "第2列和第3列都可能是号码");
    EXPECT_TRUE(sums.drawColumnsAsked);
    // A one-digit field beside the run of five: the reader does not pick.
    EXPECT_TRUE(readHistory("A 7 x 1 2 3 4 5\n", 5).drawColumnsAsked);
    EXPECT_TRUE(sums.draws.empty() && sums.bad.empty());
    // At three stars 15 is too short to be a draw, so 12345 is taken without asking.
    EXPECT_EQ(readHistory("2026001,12345,15\n", 3).draws.at(0).digits, "12345");
    // The explicit length of 16 keeps the two NUL bytes after the 14-byte line, where a plain
    // literal would stop.
    EXPECT_NE(readHistory(std::string("2026001 12345\n\0\0", 16), 5).encodingProblem.find("二进制"),
              std::string::npos);
}

// The player's choices reach the reading, and the history's own rules stay: the columns settle
// an uncertain guess, a draw of the star count's digits is still read, no issue is needed.
TEST(HistoryText, TakesTheImportersOptions) {
    const std::string sums = "2026001,12345,15\n2026002,54321,15\n";
    draws::ImportOptions picked;
    picked.columns = draws::Columns{.issue = 0, .drawFirst = 1, .drawLast = 1};
    const History draws = readHistory(sums, 2, picked);
    EXPECT_TRUE(draws.encodingProblem.empty()) << draws.encodingProblem;
    EXPECT_EQ(draws.draws,
              (std::vector<HistoryDraw>{{1, "2026001", "12345"}, {2, "2026002", "54321"}}));
    // With no issue column and the draw in column 2, the sum 15 is read as a two-star draw.
    picked.columns = draws::Columns{.drawFirst = 2, .drawLast = 2};
    const History twoStars = readHistory(sums, 2, picked);
    ASSERT_EQ(twoStars.draws.size(), 2u);
    EXPECT_EQ(twoStars.draws[0].digits, "15");

    draws::ImportOptions padded;
    padded.padZeros = true;
    // padZeros turns the four digits into 01234; without it the same line is bad.
    EXPECT_EQ(readHistory("2026001,1234\n", 5, padded).draws.at(0).digits, "01234");
    EXPECT_EQ(readHistory("2026001,1234\n", 5).bad.size(), 1u);

    draws::ImportOptions utf8;
    utf8.encoding = draws::Encoding::Utf8;
    const std::string gbkLabel = "\xb5\xda"
                                 "1"
                                 "\xc6\xda 12345\n"; // 第1期 in GBK
    // The guessed encoding reads the GBK label; forcing UTF-8 reports a problem, as
    // historyEncodingProblem does for the same bytes.
    EXPECT_TRUE(readHistory(gbkLabel, 5).encodingProblem.empty());
    EXPECT_FALSE(readHistory(gbkLabel, 5, utf8).encodingProblem.empty());
    EXPECT_FALSE(historyEncodingProblem(gbkLabel, draws::Encoding::Utf8).empty());
}

// The list of bad lines shows at most `atMost` of them and counts the rest in a tail, which is
// there only when some are left out.
TEST(HistoryText, BadLinesBeyondTheShownOnesAreCountedInATail) {
    struct Case {
        std::size_t bad;
        std::size_t atMost;
        std::string tail; // the last line, or "" for no tail
    };
    // Three bad lines with three shown need no tail; four leave a tail of 1, and none shown puts
    // every bad line in the tail.
    for (const Case& c : {Case{0, 3, ""}, Case{2, 3, ""}, Case{3, 3, ""}, Case{4, 3, "……另有1行"},
                          Case{2, 0, "……另有2行"}}) {
        History h;
        for (std::size_t i = 0; i < c.bad; ++i) {
            h.bad.push_back({i + 1, "坏"});
        }
        const std::string text = describeBadLines(h, c.atMost);
        const std::size_t shown = std::min(c.bad, c.atMost);
        std::string expected;
        // Each shown bad line becomes 第n行：reason and a newline, in order.
        for (std::size_t i = 0; i < shown; ++i) {
            expected += "第" + std::to_string(i + 1) + "行：坏\n";
        }
        if (!c.tail.empty()) {
            expected += c.tail + "\n";
        }
        EXPECT_EQ(text, expected) << c.bad << " bad, " << c.atMost << " shown at most";
    }
}

// ---- The number a draw stands for -------------------------------------------------------------

struct DrawCase {
    std::string digits;
    int stars;
    DrawPositions positions;
    int number; // -1: an error
};

TEST(DrawNumber, PicksTheDigitsOfTheStarCount) {
    // Back takes the last digits, Front the first and Middle the middle three: 12395 at three
    // stars gives 395, 123 and 239. A leading zero drops from the value, so 0123 at four stars is
    // 123. Wrong lengths such as 1239 at three stars throw DrawError, and so do non-digits, spaces
    // and signs.
    const std::vector<DrawCase> cases = {
        {"12395", 3, DrawPositions::Back, 395},   {"12395", 3, DrawPositions::Front, 123},
        {"12395", 3, DrawPositions::Middle, 239}, {"12395", 2, DrawPositions::Front, 12},
        {"12395", 4, DrawPositions::Back, 2395},  {"12395", 5, DrawPositions::Front, 12395},
        {"395", 3, DrawPositions::Front, 395},    {"07", 2, DrawPositions::Back, 7},
        {"0123", 4, DrawPositions::Front, 123},   {"12395", 4, DrawPositions::Middle, -1},
        {"1239", 3, DrawPositions::Back, -1},     {"123456", 5, DrawPositions::Back, -1},
        {"12x45", 3, DrawPositions::Back, -1},    {"", 3, DrawPositions::Back, -1},
        {"1234 ", 4, DrawPositions::Back, -1},    {"-123", 3, DrawPositions::Back, -1},
        {"１２３", 3, DrawPositions::Back, -1}, // the caller reads full-width digits first
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.digits + " at " + std::to_string(c.stars));
        if (c.number < 0) {
            EXPECT_THROW(drawNumber(c.digits, c.stars, c.positions), DrawError);
        } else {
            EXPECT_EQ(drawNumber(c.digits, c.stars, c.positions), c.number);
        }
    }
    // withAsciiDigits turns the full-width digits into ones drawNumber accepts.
    EXPECT_EQ(drawNumber(withAsciiDigits("１２３"), 3, DrawPositions::Back), 123);
    // 中 is refused at any star count but three, whatever the draw.
    EXPECT_TRUE(positionsProblem(2, DrawPositions::Middle));
    EXPECT_FALSE(positionsProblem(3, DrawPositions::Middle));
    EXPECT_FALSE(positionsProblem(5, DrawPositions::Back));
    EXPECT_EQ(positionsFromWord("中"), DrawPositions::Middle);
    // Only the Chinese word maps; an unknown word gives an empty result.
    EXPECT_FALSE(positionsFromWord("middle"));
}

// ---- Checking a draw against a scheme ---------------------------------------------------------

ConditionRecord keep(const std::string& list) {
    // A 复式 list of kind 201, retained here and excluded by drop.
    return {"复式 " + list, 201, true};
}
ConditionRecord drop(const std::string& list) {
    return {"复式 " + list, 201, false};
}

const test::EchoReader kEcho;

// A run's answers: each row's lookup, made from the row sets the run kept, and the result's.
struct Lookups {
    std::vector<RowLookup> rows;
    SchemeLookup scheme;

    bool rowPasses(std::size_t row, int number) const { return rows[row].passes(number); }
    bool hits(int number) const { return scheme.hits(number); }
    std::size_t coverage() const { return scheme.coverage(); }
    std::size_t universe() const { return scheme.universe(); }
};

Lookups lookupsOf(const std::vector<ConditionRecord>& rows, const GenerationResult& generated,
                  const GenerationOptions& options) {
    // The scheme's lookup is built from the whole result; each row's lookup is built from that
    // row's own set and retain flag.
    Lookups lookups{{}, SchemeLookup(generated, options)};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        lookups.rows.emplace_back(generated.rowSets[r], rows[r].retain, options.groupSelection);
    }
    return lookups;
}

Lookups lookupOf(const std::vector<ConditionRecord>& rows, const GenerationOptions& options) {
    return lookupsOf(rows, generate(rows, options, kEcho, RowSets::Kept), options);
}

TEST(SchemeLookup, RetainedRowsPassWhatTheyHoldExcludedRowsWhatTheyDoNot) {
    const std::vector<ConditionRecord> rows = {keep("123 345 395 "), drop("395 999 ")};
    // 395 passes the kept row, but the excluded row holds it, so the scheme misses it. Coverage
    // counts only 123 and 345, out of the 1000 three-digit numbers.
    const Lookups s = lookupOf(rows, {3});
    EXPECT_TRUE(s.rowPasses(0, 395));
    EXPECT_FALSE(s.rowPasses(1, 395));
    EXPECT_FALSE(s.hits(395));
    EXPECT_TRUE(s.rowPasses(0, 345) && s.rowPasses(1, 345) && s.hits(345));
    EXPECT_FALSE(s.rowPasses(0, 7));
    EXPECT_TRUE(s.rowPasses(1, 7));
    EXPECT_EQ(s.coverage(), 2u);
    EXPECT_EQ(s.universe(), 1000u);
}

TEST(SchemeLookup, GroupBetsWinInAnyOrder) {
    const std::vector<ConditionRecord> rows = {keep("123 456 112 "), drop("654 ")};
    GenerationOptions group{3};
    group.groupSelection = true;
    const Lookups s = lookupOf(rows, group);
    // 321 is an ordering of 123, which the first row holds.
    EXPECT_TRUE(s.rowPasses(0, 321));
    EXPECT_TRUE(s.hits(321));
    // The excluded row holds 654 but not 465: some ordering of the draw escapes it.
    EXPECT_TRUE(s.rowPasses(1, 465));
    EXPECT_TRUE(s.hits(465));
    EXPECT_FALSE(s.rowPasses(0, 789));
    EXPECT_FALSE(s.hits(789));
    // 123 (6 orderings), 456 (6) and 112 (3) — every number whose digits match a result number.
    EXPECT_EQ(s.coverage(), 15u);

    // Without 组选 the same draws are looked up as they are.
    const Lookups plain = lookupOf(rows, {3});
    EXPECT_FALSE(plain.rowPasses(0, 321));
    EXPECT_FALSE(plain.hits(465));
    // Without grouping only the three kept numbers 123, 456 and 112 count.
    EXPECT_EQ(plain.coverage(), 3u);
}

TEST(SchemeLookup, AnExcludedRowUnderGroupFailsOnlyWhenItHoldsEveryOrdering) {
    GenerationOptions group{2};
    group.groupSelection = true;
    const Lookups s = lookupOf({drop("12 21 33 ")}, group);
    EXPECT_FALSE(s.rowPasses(0, 21));
    EXPECT_FALSE(s.rowPasses(0, 33));
    // 21 fails because both of its orderings, 12 and 21, are listed. 33 fails because its one
    // ordering is listed. 13 passes because neither 13 nor 31 is listed.
    EXPECT_TRUE(s.rowPasses(0, 13));
    EXPECT_FALSE(s.hits(12));
    // 100 numbers less 12, 21 and 33.
    EXPECT_EQ(s.coverage(), 97u);
}

std::string padded(int number, int stars) {
    std::string digits = std::to_string(number);
    // Left-pads with zeros to stars digits: padded(7, 3) is "007".
    digits.insert(0, static_cast<std::size_t>(stars) - digits.size(), '0');
    return digits;
}

// Every ordering of the digits of `number`, read as a number of `stars` digits.
std::vector<int> orderingsOf(int number, int stars) {
    std::string digits = padded(number, stars);
    // Sorting first lets next_permutation visit each distinct ordering once: 112 gives 112, 121
    // and 211, and 007 gives 7, 70 and 700.
    std::sort(digits.begin(), digits.end());
    std::vector<int> out;
    do {
        out.push_back(std::stoi(digits));
    } while (std::next_permutation(digits.begin(), digits.end()));
    return out;
}

// Random lists from nearly empty to nearly full (a full list is counted through what it lacks),
// at every star count, against each number's orderings tried one by one.
TEST(SchemeLookup, GroupLookupsAgreeWithEveryOrderingTriedInTurn) {
    // A fixed seed gives the same random lists on every run.
    std::mt19937 random(20260417);
    for (int stars = 2; stars <= 5; ++stars) {
        const int universe = static_cast<int>(std::pow(10, stars));
        for (const double share : {0.01, 0.5, 0.97}) {
            std::bernoulli_distribution pick(share);
            std::string kept;
            std::string dropped;
            for (int v = 0; v < universe; ++v) {
                const std::string digits = padded(v, stars) + ' ';
                kept += pick(random) ? digits : "";
                // The pick is used with the opposite sense, so dropped holds about 1 - share of
                // the numbers.
                dropped += pick(random) ? "" : digits; // the other side of the share
            }
            const std::vector<ConditionRecord> rows = {keep(kept), drop(dropped)};
            for (const bool complement : {false, true}) {
                SCOPED_TRACE(std::to_string(stars) + " stars, share " + std::to_string(share) +
                             (complement ? ", 反集" : ""));
                const GenerationOptions options{stars, false, complement, true};
                const GenerationResult generated = generate(rows, options, kEcho, RowSets::Kept);
                const Lookups s = lookupsOf(rows, generated, options);
                std::size_t coverage = 0;
                int wrong = 0;
                // Checking stops after five mismatches, so one broken case gives at most a handful
                // of failures.
                for (int v = 0; v < universe && wrong < 5; ++v) {
                    const std::vector<int> orderings = orderingsOf(v, stars);
                    for (std::size_t r = 0; r < rows.size(); ++r) {
                        // The reference: a row passes when some ordering's membership in its set
                        // equals the row's retain flag. For an excluded row, that means some
                        // ordering is absent.
                        const bool passes =
                            std::any_of(orderings.begin(), orderings.end(), [&](int o) {
                                return generated.rowSets[r].contains(o) == rows[r].retain;
                            });
                        if (s.rowPasses(r, v) != passes) {
                            ADD_FAILURE() << "row " << r << " at " << v;
                            ++wrong;
                        }
                    }
                    // The scheme hits a number when any ordering is in the result, and coverage
                    // counts those numbers.
                    const bool hit = std::any_of(orderings.begin(), orderings.end(), [&](int o) {
                        return generated.numbers.contains(o);
                    });
                    if (s.hits(v) != hit) {
                        ADD_FAILURE() << "hit at " << v;
                        ++wrong;
                    }
                    coverage += hit ? 1 : 0;
                }
                EXPECT_EQ(s.coverage(), coverage);
            }
        }
    }
}

// ---- Backtests ---------------------------------------------------------------------------------

TEST(Backtest, CountsHitsRowPassesAndCoverage) {
    const std::vector<ConditionRecord> rows = {keep("123 345 395 "), drop("395 ")};
    const History h =
        readHistory("2026001 12345\n2026002 12395\n2026003 00123\n2026004 99999\n", 3);
    // At three stars Back reads 345, 395, 123 and 999. 395 is dropped by row 1 and 999 is in
    // neither list, leaving two hits.
    const BacktestResult r = runBacktest(rows, {3}, kEcho, h.draws, DrawPositions::Back);
    ASSERT_EQ(r.draws.size(), 4u);
    EXPECT_EQ(r.draws[1].number, 395);
    std::vector<bool> hits;
    for (const DrawOutcome& d : r.draws) {
        hits.push_back(d.hit);
    }
    EXPECT_EQ(hits, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(r.hits, 2u);
    // Row 0 passes 345, 395 and 123; row 1 passes all but 395.
    EXPECT_EQ(r.rowPasses, (std::vector<std::size_t>{3, 3}));
    EXPECT_EQ(r.coverage, 2u);
    EXPECT_EQ(r.universe, 1000u);
    EXPECT_EQ(r.summary(), "命中 2/4 期（50.00%），覆盖率 2/1000（0.20%）");

    const BacktestResult front = runBacktest(rows, {3}, kEcho, h.draws, DrawPositions::Front);
    EXPECT_EQ(front.hits, 2u); // 123, 123, 001, 999
    // Middle is refused at four stars.
    EXPECT_THROW(runBacktest(rows, {4}, kEcho, h.draws, DrawPositions::Middle), DrawError);
}

TEST(Backtest, EvaluatesTheProductsKinds) {
    const std::vector<ConditionRecord> rows = {{"复式 0123456789,0123456789,345", 201, true},
                                               {"大=2", 501, false}};
    // Draws 12395 and 12345 read at three stars as 395 and 345.
    const History h = readHistory("12395\n12345\n", 3);
    const BacktestResult r = runBacktest(rows, {3}, conditionKinds(), h.draws, DrawPositions::Back);
    EXPECT_EQ(r.hits, 1u);
    EXPECT_FALSE(r.draws[0].hit);
    // Both draws end in 5, one of the third position's 3, 4 and 5, so row 0 passes twice. 395 has
    // two big digits and fails row 1, so only 345 hits.
    EXPECT_EQ(r.rowPasses, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(r.summary(), "命中 1/2 期（50.00%），覆盖率 " + std::to_string(r.coverage) +
                               "/1000（" + percentText(r.coverage, 1000) + "）");
    // A zero total prints 0.00%, and 1/3 is rounded to two places.
    EXPECT_EQ(percentText(0, 0), "0.00%");
    EXPECT_EQ(percentText(1, 3), "33.33%");
}

// ---- Statistics -------------------------------------------------------------------------------

TEST(DrawStatistics, BinsCoverEveryNumberOnce) {
    for (DrawStatistic statistic : allStatistics()) {
        for (int stars = 2; stars <= 5; ++stars) {
            // Both 0 and 99 are valid at every star count from two, so each statistic's history
            // totals 2, while all totals 10^stars.
            const auto bins = statisticDistribution(statistic, stars, {0, 99});
            const std::size_t all =
                std::accumulate(bins.begin(), bins.end(), std::size_t{0},
                                [](std::size_t s, const StatisticBin& b) { return s + b.all; });
            const std::size_t history =
                std::accumulate(bins.begin(), bins.end(), std::size_t{0},
                                [](std::size_t s, const StatisticBin& b) { return s + b.history; });
            EXPECT_EQ(all, std::size_t(stars == 2   ? 100
                                       : stars == 3 ? 1000
                                       : stars == 4 ? 10000
                                                    : 100000))
                << statisticName(statistic) << stars;
            EXPECT_EQ(history, 2u);
        }
    }
}

// One bin per value the statistic can take and no other: a bin no number falls in (a span of
// 10) would be drawn as a value of the chart.
TEST(DrawStatistics, BinsAreExactlyTheValuesTheStatisticTakes) {
    struct Case {
        DrawStatistic statistic;
        int stars;
        std::size_t bins;
        std::string first;
        std::string last;
    };
    // Sums run from 0 to 9 × stars, and spans from 0 to 9. Big:small and odd:even counts run from
    // stars:0 to 0:stars, giving stars + 1 bins. Two stars allow only 全不同 and 豹子.
    const Case cases[] = {
        {DrawStatistic::Sum, 2, 19, "0", "18"},
        {DrawStatistic::Sum, 5, 46, "0", "45"},
        {DrawStatistic::Span, 2, 10, "0", "9"},
        {DrawStatistic::Span, 3, 10, "0", "9"},
        {DrawStatistic::Span, 5, 10, "0", "9"},
        {DrawStatistic::BigSmall, 2, 3, "2:0", "0:2"},
        {DrawStatistic::OddEven, 5, 6, "5:0", "0:5"},
        {DrawStatistic::Shape, 2, 2, "全不同", "豹子"},
        {DrawStatistic::Shape, 4, 5, "全不同", "豹子"},
    };
    for (const Case& c : cases) {
        const auto bins = statisticDistribution(c.statistic, c.stars, {});
        const std::string at = statisticName(c.statistic) + " " + std::to_string(c.stars);
        ASSERT_EQ(bins.size(), c.bins) << at;
        EXPECT_EQ(bins.front().label, c.first) << at;
        EXPECT_EQ(bins.back().label, c.last) << at;
        for (const StatisticBin& b : bins) {
            EXPECT_GT(b.all, 0u) << at << ": no number has " << b.label;
        }
    }
    const auto spans = statisticDistribution(DrawStatistic::Span, 5, {9, 90000, 12});
    // 00012 has span 2, so only the other two fall in the last bin.
    EXPECT_EQ(spans.back().history, 2u); // 00009 and 90000
    // A span of 9 needs both a 0 and a 9. That is 10^5, less the 9^5 = 59049 numbers without a 0
    // and as many without a 9, plus the 8^5 = 32768 numbers without either.
    EXPECT_EQ(spans[9].all, 100000u - 2 * 59049u + 32768u);
}

TEST(DrawStatistics, NumbersOutsideTheStarCountAreRefused) {
    for (DrawStatistic statistic : allStatistics()) {
        for (int stars = 2; stars <= 5; ++stars) {
            const int universe = stars == 2 ? 100 : stars == 3 ? 1000 : stars == 4 ? 10000 : 100000;
            // -1 and 10^stars lie just outside the star count; the last valid number is just
            // inside.
            for (int outside : {-1, universe}) {
                EXPECT_THROW(statisticDistribution(statistic, stars, {0, outside}),
                             std::invalid_argument)
                    << statisticName(statistic) << " " << stars << " stars, " << outside;
            }
            EXPECT_NO_THROW(statisticDistribution(statistic, stars, {universe - 1}));
        }
    }
}

TEST(DrawStatistics, KnownCountsAtThreeStars) {
    const auto sums = statisticDistribution(DrawStatistic::Sum, 3, {395, 12, 999});
    // There are 28 bins for sums 0 to 27. 395 sums to 17, 999 to 27, and 12, read as 012, to 3.
    ASSERT_EQ(sums.size(), 28u);
    EXPECT_EQ(sums[13].all, 75u);
    EXPECT_EQ(sums[17].history, 1u); // 395
    EXPECT_EQ(sums[27].history, 1u);

    const auto shapes = statisticDistribution(DrawStatistic::Shape, 3, {395, 112, 999, 121});
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].label, "全不同");
    // 10 × 9 × 8 = 720 numbers have all digits different and 10 are triples, which leaves 270 with
    // one pair; 112 and 121 both fall there.
    EXPECT_EQ(shapes[0].all, 720u);
    EXPECT_EQ(shapes[1].label, "一对");
    EXPECT_EQ(shapes[1].all, 270u);
    EXPECT_EQ(shapes[1].history, 2u);
    EXPECT_EQ(shapes[2].label, "豹子");
    EXPECT_EQ(shapes[2].all, 10u);

    const auto bigSmall = statisticDistribution(DrawStatistic::BigSmall, 3, {395});
    EXPECT_EQ(bigSmall.front().label, "3:0");
    // 3:0 holds the 5^3 numbers whose digits are all big; 395 falls in 2:1.
    EXPECT_EQ(bigSmall.front().all, 125u);
    EXPECT_EQ(bigSmall[1].history, 1u); // 9 and 5 big, 3 small
    const auto oddEven = statisticDistribution(DrawStatistic::OddEven, 3, {395});
    // 3, 9 and 5 are all odd, which puts 395 in the first bin. Its span is 9 - 3 = 6, and span 0
    // holds only the ten triples.
    EXPECT_EQ(oddEven.front().history, 1u);
    const auto spans = statisticDistribution(DrawStatistic::Span, 3, {395});
    EXPECT_EQ(spans[6].history, 1u);
    EXPECT_EQ(spans[0].all, 10u);
}

TEST(DrawStatistics, FiveStarShapes) {
    const auto shapes = statisticDistribution(DrawStatistic::Shape, 5, {12345, 11223, 11122});
    std::vector<std::string> labels;
    for (const auto& b : shapes) {
        labels.push_back(b.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"全不同", "一对", "两对", "三同", "三同一对",
                                                "四同", "豹子"}));
    // 10 × 9 × 8 × 7 × 6 = 30240. 11223 is two pairs, and 11122 is a triple with a pair.
    EXPECT_EQ(shapes[0].all, 30240u);
    EXPECT_EQ(shapes[2].history, 1u);
    EXPECT_EQ(shapes[4].history, 1u);
    EXPECT_EQ(shapes[6].all, 10u);
}

} // namespace
} // namespace zorvane

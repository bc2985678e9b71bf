// Banker kinds: the filters of 101, 102, 103, 201 and 202 as the star worker runs them, and the
// panel contents and builders of "胆 码" and "定位胆".

#include "conditions/banker/banker_filters.h"
#include "conditions/banker/banker_panel.h"
#include "conditions/banker/positional_filters.h"
#include "conditions/condition_kinds.h"
#include "conditions/kind_table.h"
#include "core/test_support.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"
#include "engine/star_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zorvane {
namespace {

// What run() gives for a text its kind refuses to read.
constexpr const char* kRefused = "refused";

// The record carries the text, the kind code and a true flag. A readable condition has its filter
// written out as a number list, and a refused one gives the kRefused marker, so each case compares
// a single string.
std::string run(int stars, int kindCode, const std::string& text) {
    const ReadCondition read = readCondition(ConditionRecord{text, kindCode, true}, stars);
    return read.readable() ? numberList(read.filter()) : kRefused;
}

// Every number of the star count accepted by `keep(digits)`, written as a number list.
std::string listOf(int stars, const std::function<bool(const std::vector<int>&)>& keep) {
    // Walking n upward makes the result ascending, which matches the sortList check below.
    std::string out;
    const int total = numbersOfStarCount(stars);
    for (int n = 0; n < total; ++n) {
        std::vector<int> d(static_cast<std::size_t>(stars));
        // Digits are filled from the last position backward. For 3 stars and n = 45 this gives d =
        // {0, 4, 5}, so leading zeros occupy the first positions.
        for (int k = stars - 1, rest = n; k >= 0; --k, rest /= 10) {
            d[static_cast<std::size_t>(k)] = rest % 10;
        }
        if (keep(d)) {
            // appendNumber writes n at the star count's width, so 45 becomes "045 " for 3 stars.
            appendNumber(out, n, stars);
        }
    }
    return out;
}

// ---------------------------------------------------------------- filter cases from hand

struct FilterCase {
    int stars;
    int kindCode;
    const char* text;
    const char* expected; // the exact list, or nullptr when only the count is checked
    // The count is checked on every path except the refused one, even when expected is nullptr.
    int count;
};

class BankerFilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(BankerFilterCases, GiveTheExpectedList) {
    const FilterCase& c = GetParam();
    const std::string got = run(c.stars, c.kindCode, c.text);
    // The refused case is checked first and returns, so neither its count nor its ordering is
    // tested.
    if (c.expected != nullptr && std::string(c.expected) == kRefused) {
        EXPECT_EQ(got, kRefused);
        return;
    }
    if (c.expected != nullptr) {
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(test::sizeOf(got), c.count);
    // Every list must already be in ascending order, whatever order the filter produces it in.
    EXPECT_EQ(got, sortList(got)) << "ascending";
}

// With two stars and a pair algorithm, the single compared value must be the banker digit, and one
// of the two digits must be the partner. For "两码差 1配0", 10 gives (1-0) % 10 = 1 and 09 gives
// (0-9+10) % 10 = 1.
INSTANTIATE_TEST_SUITE_P(
    Kind101, BankerFilterCases,
    testing::Values(FilterCase{2, 101, "开奖号 1配2", "12 21 ", 2},
                    FilterCase{2, 101, "开奖号 12配12", "11 12 21 22 ", 4},
                    FilterCase{2, 101, "两码合 5配0", "05 50 ", 2},
                    FilterCase{2, 101, "两码差 1配0", "09 10 ", 2},
                    FilterCase{2, 101, "两码跨 0配5", "55 ", 1},
                    // 011 101 110 111, then 11x and 1x1 and x11 for the eight other digits
                    FilterCase{3, 101, "开奖号 1配1", nullptr, 28},
                    // at least two of the six pairs with equal digits: aaaa, aaab, aabb
                    FilterCase{4, 101, "两码跨 0配0", nullptr, 640},
                    FilterCase{5, 101, "开奖号 0123456789配0123456789", nullptr, 100000}));

// Without 计重 each banker digit counts once. With 2 stars, 19 numbers contain a 1, and 11 scores 1
// hit. With 计重, 11 scores 2 hits, which leaves 18. Three slots of non-1 digits give 9^3 = 729, and
// exactly two 1s give 3 x 9 = 27.
INSTANTIATE_TEST_SUITE_P(
    Kind102, BankerFilterCases,
    testing::Values(FilterCase{2, 102, "开奖号 1 = 1", nullptr, 19},
                    FilterCase{2, 102, "开奖号 1 = 1 计重", nullptr, 18},
                    FilterCase{3, 102, "开奖号 1 = 2", "", 0},
                    FilterCase{3, 102, "开奖号 1 = 2 计重", nullptr, 27},
                    FilterCase{3, 102, "开奖号 1 = 0 计重", nullptr, 729},
                    // all three differences 0: the ten numbers of three equal digits
                    FilterCase{3, 102, "两码差 0 = 3 计重", nullptr, 10},
                    // without 计重 the banker digit 0 counts once, however many slots hold it
                    FilterCase{3, 102, "两码差 0 = 1", nullptr, 1000 - 720},
                    // two stars, one compared value: h is 0 or 1 either way
                    FilterCase{2, 102, "两码合 0 = 1 计重", "00 19 28 37 46 55 64 73 82 91 ", 10},
                    // the counts text "10" also holds "1" and "0": h = 0, 1 or 10
                    FilterCase{5, 102, "两码合 05 = 10 计重", nullptr, 32800}));

// 100000 - 59049 is every 5-star number minus the 9^5 without a 9. 10000 - 5040 removes the 10 x 9
// x 8 x 7 four-digit numbers with no equal pair, leaving those with a span of 0.
INSTANTIATE_TEST_SUITE_P(
    Kind103, BankerFilterCases,
    testing::Values(FilterCase{2, 103, "两码合 胆码 = 0", "00 19 28 37 46 55 64 73 82 91 ", 10},
                    FilterCase{2, 103, "两码差 胆码 = 1", "09 10 21 32 43 54 65 76 87 98 ", 10},
                    FilterCase{2, 103, "两码跨 胆码 = 9", "09 90 ", 2},
                    FilterCase{5, 103, "开奖号 胆码 = 9", nullptr, 100000 - 59049},
                    FilterCase{4, 103, "两码跨 胆码 = 0", nullptr, 10000 - 5040}));

// Each comma-separated field lists the digits allowed at its position, and a full-width comma is
// read like an ASCII one. A field count other than the star count is refused, and so is an empty
// field.
INSTANTIATE_TEST_SUITE_P(
    Kind201, BankerFilterCases,
    testing::Values(FilterCase{3, 201, "复式 1,23,4", "124 134 ", 2},
                    FilterCase{2, 201, "复式 09,5", "05 95 ", 2},
                    FilterCase{3, 201, "复式 1，23，4", "124 134 ", 2},
                    // Texts no panel writes are refused now rather than read as the empty list.
                    FilterCase{4, 201, "复式 1,2,3", kRefused, 0},
                    FilterCase{2, 201, "复式 1,2,3", kRefused, 0},
                    FilterCase{5, 201,
                               "复式 0123456789,0123456789,0123456789,0123456789,0123456789",
                               nullptr, 100000},
                    FilterCase{3, 201, "复式 1,,4", kRefused, 0}));

// For "1,2 = 1" either the first digit is 1 and the second is not 2 (9 numbers), or the reverse (9
// more), giving 18. With 3 stars, row 0 compares digits 0 and 1, and a sum of 0 mod 10 holds for
// 10 of their 100 pairs, times 10 third digits, giving 100. On two stars both rows compare the
// same pair, so "5,5" can hit twice but never exactly once.
INSTANTIATE_TEST_SUITE_P(
    Kind202, BankerFilterCases,
    testing::Values(FilterCase{2, 202, "定位 1,2 = 2", "12 ", 1},
                    FilterCase{2, 202, "定位 1,2 = 1",
                               "02 10 11 13 14 15 16 17 18 19 22 32 42 52 62 72 82 92 ", 18},
                    FilterCase{2, 202, "定位 1,2 = 0", nullptr, 81},
                    FilterCase{3, 202, "两码合定位 0,, = 1", nullptr, 100},
                    FilterCase{5, 202, "两码合定位 0,,,, = 1", nullptr, 10000},
                    FilterCase{2, 202, "两码合定位 5,5 = 2", "05 14 23 32 41 50 69 78 87 96 ", 10},
                    FilterCase{2, 202, "两码合定位 5,5 = 1", "", 0},
                    FilterCase{4, 202, "两码跨定位 ,,,0 = 1", nullptr, 1000},
                    FilterCase{3, 202, "定位 ,, = 0", nullptr, 1000},
                    FilterCase{3, 202, "定位 ,, = 123", "", 0}));

// Texts no builder writes: a list, possibly empty, never a crash.
INSTANTIATE_TEST_SUITE_P(
    // Hand-written texts no panel writes: refused with a reason (they used to read as the empty
    // list, or with their bad characters ignored).
    BadInput, BankerFilterCases,
    testing::Values(FilterCase{2, 101, "开奖号 12", kRefused, 0},     // no "配"
                    FilterCase{3, 101, "开奖号 1a配b", kRefused, 0},  // no partner digit
                    FilterCase{2, 101, "开奖号 x1配2y", kRefused, 0}, // letters
                    FilterCase{2, 102, "开奖号 1", kRefused, 0},      // no " = "
                    FilterCase{2, 102, "开奖号 1 = ", kRefused, 0},   // no count
                    FilterCase{2, 103, "开奖号 胆码 =", kRefused, 0}, // nothing after "= "
                    FilterCase{3, 201, "复式 ", kRefused, 0},
                    FilterCase{3, 201, "1,2,3", kRefused, 0}, // no "复式 "
                    FilterCase{2, 202, "定位 1,2 = ", kRefused, 0},
                    FilterCase{2, 202, "定位 1,2", kRefused, 0},
                    FilterCase{2, 202, "定位 1,2 = 1 = 2", kRefused, 0},
                    FilterCase{2, 202, "定位 = 0", kRefused, 0}, // no field
                    // a field per position, digits only
                    FilterCase{2, 202, "定位 1,2,3,4 = 2", kRefused, 0},
                    FilterCase{3, 202, "定位 1 = 1", kRefused, 0},
                    FilterCase{2, 202, "定位 a,b = 0", kRefused, 0}));

// ---------------------------------------------------------------- 48 filters against a model

enum class Algo { Draw, Sum, Difference, Span };
// The order matches the Algo enumerators, so one algoIndex indexes both.
constexpr std::array<const char*, 4> kAlgoNames = {"开奖号", "两码合", "两码差", "两码跨"};

// Draw compares the digits themselves. Each pair algorithm yields one value per pair i < j, in
// order: 1 value for 2 stars, 10 for 5. For a = 1 and b = 9, the sum is 0, the difference is
// (1-9+10) % 10 = 2, and the span is 8.
std::vector<int> comparedValues(const std::vector<int>& d, Algo algo) {
    if (algo == Algo::Draw) {
        return d;
    }
    std::vector<int> values;
    for (std::size_t i = 0; i < d.size(); ++i) {
        for (std::size_t j = i + 1; j < d.size(); ++j) {
            const int a = d[i];
            const int b = d[j];
            values.push_back(algo == Algo::Sum          ? (a + b) % 10
                             : algo == Algo::Difference ? (a - b + 10) % 10
                                                        : std::abs(a - b));
        }
    }
    return values;
}

bool in(const std::string& set, int digit) {
    return set.find(static_cast<char>('0' + digit)) != std::string::npos;
}

struct ModelArgs {
    const char* banker;
    const char* other; // 配胆 digits or 出次 counts
};

// other serves as the 配胆 digits for kind 101 and as the 出次 counts for kind 102. Count sets such as
// "0135" at 2 stars or "24" at 3 stars go beyond the star count, so kind 102 expects them refused.
constexpr std::array<ModelArgs, 4> kModelArgs = {
    {{"1", "2"}, {"05", "5"}, {"13", "0135"}, {"2468", "24"}}};

class BankerModel : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BankerModel, EveryKindMatchesTheRuleForEveryArgumentSet) {
    const auto [stars, algoIndex] = GetParam();
    const Algo algo = static_cast<Algo>(algoIndex);
    const std::string name = kAlgoNames[static_cast<std::size_t>(algoIndex)];
    for (const ModelArgs& a : kModelArgs) {
        const std::string m = a.banker;
        const std::string other = a.other;
        SCOPED_TRACE(name + " M=" + m + " other=" + other);

        const std::string paired = listOf(stars, [&](const std::vector<int>& d) {
            const std::vector<int> v = comparedValues(d, algo);
            // Two stars with a pair algorithm give only one compared value, so the partner is
            // looked for among the two digits instead.
            if (stars == 2 && algo != Algo::Draw) {
                return in(m, v[0]) && (in(other, d[0]) || in(other, d[1]));
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                for (std::size_t j = 0; j < v.size(); ++j) {
                    // i != j requires the banker and the partner in different slots, so a single
                    // value holding both never counts.
                    if (i != j && in(m, v[i]) && in(other, v[j])) {
                        return true;
                    }
                }
            }
            return false;
        });
        EXPECT_EQ(run(stars, 101, name + " " + m + "配" + other), paired) << "101";

        for (bool weighted : {false, true}) {
            // Weighted counts every slot holding a banker value. Unweighted counts each banker
            // digit once, however many slots hold it. The hit count is then looked up as a
            // substring of the counts text, so "24" keeps 2 and 4 hits.
            const std::string counted = listOf(stars, [&](const std::vector<int>& d) {
                const std::vector<int> v = comparedValues(d, algo);
                int hits = 0;
                for (int digit = 0; digit <= 9; ++digit) {
                    int slots = 0;
                    for (int x : v) {
                        slots += x == digit ? 1 : 0;
                    }
                    if (in(m, digit)) {
                        hits += weighted ? slots : (slots > 0 ? 1 : 0);
                    }
                }
                return other.find(std::to_string(hits)) != std::string::npos;
            });
            // The panel offers the counts 0 ... star count; other count sets are refused.
            const std::string shownCounts =
                std::string("012345").substr(0, static_cast<std::size_t>(stars) + 1);
            const bool offered = other.find_first_not_of(shownCounts) == std::string::npos;
            EXPECT_EQ(run(stars, 102, name + " " + m + " = " + other + (weighted ? " 计重" : "")),
                      offered ? counted : std::string(kRefused))
                << "102 weighted=" << weighted;
        }

        // Kind 103 keeps a number when any compared value is a banker digit.
        const std::string alone = listOf(stars, [&](const std::vector<int>& d) {
            for (int x : comparedValues(d, algo)) {
                if (in(m, x)) {
                    return true;
                }
            }
            return false;
        });
        EXPECT_EQ(run(stars, 103, name + " 胆码 = " + m), alone) << "103";
    }
}

// Star counts 2 to 5 times the four algorithms give 16 instances. Each runs kinds 101, 102 and
// 103, which makes the 48 filters of the section heading.
INSTANTIATE_TEST_SUITE_P(StarsAndAlgorithms, BankerModel,
                         testing::Combine(testing::Range(2, 6), testing::Range(0, 4)));

TEST(BankerFilters, AnyStarCountOutsideTwoToFiveGivesTheEmptyList) {
    // The star counts 1, 6 and 0 are each outside 2 to 5.
    EXPECT_EQ(numberList(bankerFilter(1, BankerAlgorithm::Draw, "1")), "");
    EXPECT_EQ(numberList(pairedBankerFilter(6, BankerAlgorithm::PairSum, "1", "2")), "");
    EXPECT_EQ(numberList(countedBankerFilter(0, BankerAlgorithm::PairSpan, "1", "0", true)), "");
    EXPECT_EQ(numberList(compoundFilter(6, "1,2,3,4,5,6")), "");
}

// 复式 against its rule, for places with every size of digit set at every star count, including
// places with no digit (which give the empty list) and places whose digits are not adjacent.
TEST(CompoundFilter, KeepsExactlyTheNumbersWhoseEveryDigitIsInItsPlace) {
    // The places include the full set, the empty set, single digits and digits that are not
    // adjacent.
    const std::vector<std::string> places = {"0123456789", "", "9", "0", "13579", "28", "0459"};
    for (int stars = 2; stars <= 5; ++stars) {
        for (std::size_t shift = 0; shift < places.size(); ++shift) {
            std::vector<std::string> chosen;
            std::string fields;
            for (int k = 0; k < stars; ++k) {
                // The stride of 3 over seven places is coprime with 7, so within one number the
                // positions take distinct places. For shift 0 and 3 stars the fields are
                // "0123456789,0,0459".
                chosen.push_back(places[(shift + static_cast<std::size_t>(k) * 3) % places.size()]);
                fields += (k > 0 ? "," : "") + chosen.back();
            }
            // A position whose place is empty can match no digit, so the whole expected list comes
            // out empty.
            const std::string want = listOf(stars, [&](const std::vector<int>& d) {
                for (std::size_t k = 0; k < d.size(); ++k) {
                    if (chosen[k].find(static_cast<char>('0' + d[k])) == std::string::npos) {
                        return false;
                    }
                }
                return true;
            });
            EXPECT_EQ(numberList(compoundFilter(stars, fields)), want) << stars << " " << fields;
        }
    }
}

// ---------------------------------------------------------------- kind 202 hit test

TEST(PositionalRows, PairsFollowTheRowToPairTable) {
    using P = std::array<int, 2>;
    // table[stars - 2][row] is the pair of digit positions each row compares. With 2 stars both
    // rows compare positions 0 and 1.
    const std::vector<std::vector<P>> table = {
        {{0, 1}, {0, 1}},
        {{0, 1}, {0, 2}, {1, 2}},
        {{0, 3}, {1, 2}, {1, 3}, {2, 3}},
        {{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}},
    };
    for (int stars = 2; stars <= 5; ++stars) {
        for (int row = 0; row < stars; ++row) {
            EXPECT_EQ(rowPair(stars, row), table[stars - 2][row]) << stars << " row " << row;
        }
    }
}

// Each pair variant on each row of each star count: one row selected with one digit, P = 1,
// compared with the row's pair computed here.
TEST(PositionalRows, EachRowOfEachPairVariantComparesItsPair) {
    const std::array<const char*, 3> prefixes = {"两码合定位 ", "两码差定位 ", "两码跨定位 "};
    for (int stars = 2; stars <= 5; ++stars) {
        for (int row = 0; row < stars; ++row) {
            for (std::size_t variant = 0; variant < prefixes.size(); ++variant) {
                std::string fields;
                for (int k = 0; k < stars; ++k) {
                    // Only the tested row gets "37" and every other field stays empty. For 3 stars
                    // and row 1 this gives ",37,".
                    fields += (k > 0 ? "," : "") + std::string(k == row ? "37" : "");
                }
                const auto [i, j] = rowPair(stars, row);
                const std::string want = listOf(stars, [&](const std::vector<int>& d) {
                    const int a = d[static_cast<std::size_t>(i)];
                    const int b = d[static_cast<std::size_t>(j)];
                    // The variant index follows the prefix order: sum, difference, span.
                    const int v = variant == 0   ? (a + b) % 10
                                  : variant == 1 ? (a - b + 10) % 10
                                                 : std::abs(a - b);
                    // Empty rows never hit, so "= 1" keeps exactly the numbers whose row value is
                    // 3 or 7.
                    return v == 3 || v == 7;
                });
                EXPECT_EQ(run(stars, 202, prefixes[variant] + fields + " = 1"), want)
                    << prefixes[variant] << fields;
            }
        }
    }
}

TEST(PositionalHitTest, RejectsFilterTextsThatDoNotCutIntoTwoPieces) {
    // Each of these texts lacks exactly one "=" with a fields piece before it and a counts piece
    // after it.
    for (const char* text : {"", "1,2", "1,2==1", "=1=2", "="}) {
        EXPECT_FALSE(PositionalHitTest::parse(2, text, PositionVariant::Plain)) << text;
    }
    // a trailing "=" gives no empty last piece
    const auto trailing = PositionalHitTest::parse(2, "1,2=2=", PositionVariant::Plain);
    ASSERT_TRUE(trailing);
    // "12" hits both rows, which is 2 hits, and "11" hits only the first row, so it fails the
    // count of 2.
    EXPECT_TRUE((*trailing)("12"));
    EXPECT_FALSE((*trailing)("11"));
    // A star count of 6 is refused whatever the text.
    EXPECT_FALSE(PositionalHitTest::parse(6, "1=1", PositionVariant::Plain));
}

TEST(PositionalHitTest, TokensOfAnotherWidthOrWithLettersFail) {
    // ",=0" selects no row, so any valid two-digit token scores 0 hits and passes. A token must be
    // exactly two digits to be tested at all.
    const auto test = PositionalHitTest::parse(2, ",=0", PositionVariant::PairSum);
    ASSERT_TRUE(test);
    EXPECT_TRUE((*test)("42"));
    for (const char* token : {"", "4", "421", "4x", " 4"}) {
        EXPECT_FALSE((*test)(token)) << token;
    }
}

// An unknown 出号算法, or no text at all, is refused rather than read as an empty list.
TEST(BankerReading, UnknownVariantsAreRefused) {
    // "合值" names no known algorithm, and both texts must be refused with a non-empty error.
    for (const char* text : {"合值 胆码 = 1", ""}) {
        const ReadCondition read = readCondition({text, 103, true}, 2);
        EXPECT_FALSE(read.readable()) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
}

TEST(PositionalFilter, SelectsFromEveryNumberOfTheStarCount) {
    EXPECT_EQ(numberList(positionalFilter(2, "1,=1", PositionVariant::Plain)),
              "10 11 12 13 14 15 16 17 18 19 ");
    // With no "=" or counts piece, positionalFilter gives the empty list rather than a refusal
    // marker.
    EXPECT_EQ(numberList(positionalFilter(2, "1,", PositionVariant::Plain)), "");
}

// ---------------------------------------------------------------- banker panel and builder

struct ClickedPanel {
    PanelModel panel{kindPanels()};
    // The stars are set before the kind is clicked. Kind label 1 is the banker panel and 2 is the
    // positional panel.
    explicit ClickedPanel(int stars, int kindLabel = 1) {
        panel.setStars(stars);
        panel.clickKind(kindLabel);
    }
    // Labels are 1-based and clicked in the given order. Returning *this lets calls chain.
    ClickedPanel& values(std::initializer_list<int> indexes) {
        for (int i : indexes) {
            panel.clickValue(i);
        }
        return *this;
    }
};

TEST(BankerPanel, ShowsTheThreeRowsTheWeightBoxAndTheFourAlgorithms) {
    for (int stars = 2; stars <= 5; ++stars) {
        ClickedPanel p(stars);
        const PanelModel& m = p.panel;
        EXPECT_EQ(m.rowLabels[0].caption, "主胆");
        EXPECT_EQ(m.rowLabels[1].caption, "配胆");
        EXPECT_EQ(m.rowLabels[2].caption, "出次");
        for (int row = 0; row < kRowLabels; ++row) {
            EXPECT_EQ(m.rowLabels[row].shown, row < 3);
            EXPECT_EQ(m.rowButtons[row].shown, row < 3);
        }
        for (int i = 0; i < kValueLabels; ++i) {
            // 3 stars show 24 labels: indexes 0-9 for 主胆, 10-19 for 配胆, and 20-23 for 出次 counts 0
            // to 3. Each caption is the index mod 10.
            EXPECT_EQ(m.valueLabels[i].shown, i < 21 + stars) << "value label " << i + 1;
            EXPECT_EQ(m.valueLabels[i].caption, std::string(1, static_cast<char>('0' + i % 10)));
            EXPECT_TRUE(m.valueLabels[i].enabled);
        }
        EXPECT_TRUE(m.weightBoxShown);
        EXPECT_FALSE(m.hitFrame.shown);
        EXPECT_TRUE(m.optionAreaShown);
        const std::vector<std::string> captions = {"开奖号", "两码合", "两码差", "两码跨"};
        for (int i = 0; i < kOptionLabels; ++i) {
            EXPECT_EQ(m.optionLabels[i].shown, i < 4);
            if (i < 4) {
                EXPECT_EQ(m.optionLabels[i].caption, captions[i]);
            }
        }
        EXPECT_TRUE(m.optionLabels[0].selected);
        EXPECT_EQ(m.rowSelectionCounts, (std::array<int, 2>{0, 0}));
        EXPECT_EQ(m.layout.positionHeight, 1);
        EXPECT_EQ(m.layout.valueHeight, 150);
    }
}

TEST(BankerPanel, ResetsSelectionsAndRowCountsAndShowsOneAlgorithmSelected) {
    ClickedPanel p(3);
    p.values({1, 12});
    p.panel.clickHitCount(2);
    // valueLabels is 0-based, so index 21 is label 22, the 出次 count 1, disabled because label 12
    // picked a 配胆 digit.
    EXPECT_FALSE(p.panel.valueLabels[21].enabled); // 出次 disabled by a 配胆 digit
    p.panel.clickKind(2);
    p.panel.clickOption(2); // "两码合" on the 定位胆 panel
    // Switching to the positional kind, picking an option and switching back must leave no
    // selection, disabled label or row count behind.
    p.panel.clickKind(1);
    const PanelModel& m = p.panel;
    EXPECT_TRUE(m.optionLabels[0].selected);
    EXPECT_FALSE(m.optionLabels[1].selected); // the options never show two selected
    for (const auto& v : m.valueLabels) {
        EXPECT_FALSE(v.selected);
        EXPECT_TRUE(v.enabled);
    }
    EXPECT_FALSE(m.hitCountLabels[1].selected);
    EXPECT_EQ(m.rowSelectionCounts, (std::array<int, 2>{0, 0}));
    p.values({2});
    // With only a 主胆 digit chosen, the text takes kind 103's "胆码 = " form.
    EXPECT_EQ(bankerKind().panel.build(p.panel).text,
              "开奖号 胆码 = 1"); // the first selected option
}

TEST(BankerPanel, PartnerAndCountRowsExcludeEachOther) {
    ClickedPanel p(4);
    const auto rowEnabled = [&p](int first, int last) {
        bool all = true;
        for (int i = first; i <= last; ++i) {
            // The arguments are 1-based labels, hence the i - 1.
            all = all && p.panel.valueLabels[i - 1].enabled;
        }
        return all;
    };
    p.values({12, 15});
    EXPECT_FALSE(rowEnabled(21, 21)); // a 配胆 digit disables every 出次 count
    EXPECT_FALSE(rowEnabled(26, 26));
    // A second click on label 12 deselects it, but label 15 is still chosen, so the 出次 labels stay
    // disabled.
    p.values({12});
    EXPECT_FALSE(rowEnabled(21, 21));
    // Deselecting the last 配胆 digit enables the 出次 labels again.
    p.values({15});
    EXPECT_TRUE(rowEnabled(21, 26));
    // Label 23 is the 出次 count 2, and choosing it disables every 配胆 label from 11 to 20.
    p.values({23});
    EXPECT_FALSE(rowEnabled(11, 11));
    EXPECT_FALSE(rowEnabled(20, 20));
    // Clearing row 3, the 出次 row, enables the 配胆 labels and sets both row counts back to zero.
    p.panel.clearRow(3);
    EXPECT_TRUE(rowEnabled(11, 20));
    EXPECT_EQ(p.panel.rowSelectionCounts, (std::array<int, 2>{0, 0}));
}

struct BankerBuild {
    int stars;
    std::vector<int> values;
    bool weighted;
    int option; // option label clicked, 0 for none
    const char* text;
    int kindCode;
};

class BankerBuilder : public testing::TestWithParam<BankerBuild> {};

TEST_P(BankerBuilder, WritesTheConditionText) {
    const BankerBuild& b = GetParam();
    ClickedPanel p(b.stars);
    for (int v : b.values) {
        p.panel.clickValue(v);
    }
    p.panel.weightChecked = b.weighted;
    if (b.option != 0) {
        p.panel.clickOption(b.option);
    }
    const BuildResult r = bankerKind().panel.build(p.panel);
    EXPECT_EQ(r.text, b.text);
    EXPECT_EQ(r.kindCode, b.kindCode);
    EXPECT_EQ(r.warning, "");
}

// Labels 1-10 give 主胆 digits 0-9, labels 11-20 give 配胆 digits, and labels 21 upward give 出次 counts
// from 0. So {2, 4, 16, 18, 20} reads as 主胆 13 and 配胆 579. The option clicked picks the algorithm,
// and weighting appends " 计重".
INSTANTIATE_TEST_SUITE_P(
    Texts, BankerBuilder,
    testing::Values(BankerBuild{3, {2, 4, 16, 18, 20}, false, 0, "开奖号 13配579", 101},
                    BankerBuild{3, {2, 4, 22, 23}, true, 2, "两码合 13 = 12 计重", 102},
                    BankerBuild{3, {2, 4, 22, 23}, false, 3, "两码差 13 = 12", 102},
                    BankerBuild{2, {1}, true, 4, "两码跨 胆码 = 0", 103},
                    // labels are read in label order, not click order
                    BankerBuild{5, {10, 1, 26, 21}, false, 0, "开奖号 09 = 05", 102},
                    // a 配胆 digit makes kind 101 whatever the (disabled) 出次 row holds
                    BankerBuild{4, {5, 11, 21}, true, 0, "开奖号 4配0", 101}));

TEST(BankerBuilder, WarnsWithoutBankerDigitOrAlgorithm) {
    ClickedPanel p(3);
    // Label 12 is a 配胆 digit and label 22 an 出次 count, but no 主胆 digit is chosen, so nothing is
    // added.
    p.values({12, 22});
    BuildResult r = bankerKind().panel.build(p.panel);
    EXPECT_FALSE(r.added());
    EXPECT_EQ(r.warning, "请先选择胆码！");

    p.values({3});
    // The option is cleared directly on the model, since the only click path always leaves one
    // option selected.
    p.panel.optionLabels[0].selected = false; // no 出号算法 in its selected state
    r = bankerKind().panel.build(p.panel);
    EXPECT_FALSE(r.added());
    EXPECT_EQ(r.warning, "请选择出号算法");
}

TEST(BankerBuilder, BuiltTextsRunThroughTheWorker) {
    ClickedPanel p(2);
    // Label 2 gives 主胆 1 and label 13 gives 配胆 2, so the text is "开奖号 1配2", which keeps 12 and 21.
    p.values({2, 13});
    const BuildResult r = bankerKind().panel.build(p.panel);
    EXPECT_EQ(run(2, r.kindCode, r.text), "12 21 ");
}

// ---------------------------------------------------------------- positional panel and builder

TEST(PositionalPanel, ShowsOneRowPerPositionAndPlacesTheFrameBelowTheLast) {
    const std::array<const char*, 5> captions = {"一位", "二位", "三位", "四位", "五位"};
    // Each extra position moves the frame down by 27, from 70 at 2 stars to 151 at 5.
    const std::array<int, 4> tops = {70, 97, 124, 151};
    for (int stars = 2; stars <= 5; ++stars) {
        ClickedPanel p(stars, 2);
        const PanelModel& m = p.panel;
        for (int row = 0; row < kRowLabels; ++row) {
            EXPECT_EQ(m.rowLabels[row].shown, row < stars);
            EXPECT_EQ(m.rowButtons[row].shown, row < stars);
            if (row < stars) {
                EXPECT_EQ(m.rowLabels[row].caption, captions[row]);
            }
        }
        for (int i = 0; i < kValueLabels; ++i) {
            // Each position row holds ten digit labels.
            EXPECT_EQ(m.valueLabels[i].shown, i < 10 * stars);
            EXPECT_FALSE(m.valueLabels[i].selected);
        }
        EXPECT_FALSE(m.weightBoxShown);
        EXPECT_TRUE(m.hitFrame.shown);
        EXPECT_EQ(m.hitFrame.width, 0);
        EXPECT_EQ(m.hitFrame.top, tops[stars - 2]);
        for (int i = 0; i < kOptionLabels; ++i) {
            EXPECT_EQ(m.optionLabels[i].shown, i < 4);
        }
        EXPECT_EQ(m.layout.valueHeight, 200);
    }
}

TEST(PositionalPanel, FrameOffersTheCountsTheSelectedRowsCanReach) {
    ClickedPanel p(3, 2);
    // A hit count is clicked before any row has a digit, and the frame stays closed until a row is
    // chosen.
    p.panel.clickHitCount(1);
    p.values({4});
    // With one row chosen, only counts 0 and 1 are shown. Choosing a second row widens the frame
    // by 27, to 171.
    EXPECT_EQ(p.panel.hitFrame.width, 144);
    EXPECT_TRUE(p.panel.hitCountLabels[1].shown);
    EXPECT_FALSE(p.panel.hitCountLabels[2].shown);
    p.values({25});
    EXPECT_EQ(p.panel.hitFrame.width, 171);
    // setStars rebuilds the panel, so selections are cleared, the frame width returns to 0, and
    // the top moves to 124 for 4 stars.
    p.panel.setStars(4); // rebuilt: selections gone, frame closed and moved down
    EXPECT_EQ(p.panel.hitFrame.width, 0);
    EXPECT_EQ(p.panel.hitFrame.top, 124);
    EXPECT_FALSE(p.panel.hitCountLabels[0].selected);
}

struct PositionalBuild {
    int stars;
    std::vector<int> values;
    std::vector<int> hitCounts;
    int option; // 0: none clicked
    const char* text;
    int kindCode;
};

class PositionalBuilder : public testing::TestWithParam<PositionalBuild> {};

TEST_P(PositionalBuilder, WritesTheConditionText) {
    const PositionalBuild& b = GetParam();
    ClickedPanel p(b.stars, 2);
    if (b.option != 0) {
        p.panel.clickOption(b.option);
    }
    for (int v : b.values) {
        p.panel.clickValue(v);
    }
    for (int h : b.hitCounts) {
        p.panel.clickHitCount(h);
    }
    const BuildResult r = positionalKind().panel.build(p.panel);
    EXPECT_EQ(r.text, b.text);
    EXPECT_EQ(r.kindCode, b.kindCode);
    EXPECT_EQ(r.warning, "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PositionalBuilder,
    testing::Values(PositionalBuild{3, {2, 4, 26}, {2, 3}, 1, "定位 13,,5 = 12", 202},
                    PositionalBuild{3, {2, 4, 26}, {2, 3}, 2, "两码合定位 13,,5 = 12", 202},
                    PositionalBuild{2, {1}, {1}, 3, "两码差定位 0, = 0", 202},
                    PositionalBuild{5, {}, {1}, 4, "两码跨定位 ,,,, = 0", 202},
                    PositionalBuild{4, {}, {2}, 0, "定位 ,,, = 1", 202},
                    PositionalBuild{3, {2, 13, 14, 25}, {}, 2, "复式 1,23,4", 201},
                    PositionalBuild{5, {1, 11, 21, 31, 50}, {}, 0, "复式 0,0,0,0,9", 201}));

TEST(PositionalBuilder, CompoundUnselectsTheOptionsAndAnEmptyRowWarns) {
    ClickedPanel p(2, 2);
    // Label 2 fills only the first position row, with no hit count, so every row must have a digit
    // and the empty second row produces the warning.
    p.panel.clickOption(3);
    p.values({2});
    BuildResult r = positionalKind().panel.build(p.panel);
    EXPECT_FALSE(r.added());
    EXPECT_EQ(r.warning, "请选择中出位置数！");
    EXPECT_TRUE(p.panel.optionLabels[2].selected);

    // Label 16 is digit 5 in the second row. Once every row has a digit the 复式 text is built, and
    // every option is cleared.
    p.values({16});
    r = positionalKind().panel.build(p.panel);
    EXPECT_EQ(r.text, "复式 1,5");
    EXPECT_EQ(r.kindCode, 201);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(p.panel.optionLabels[i].selected) << i;
    }
    // back on the banker panel "开奖号" is selected again
    p.panel.clickKind(1);
    EXPECT_TRUE(p.panel.optionLabels[0].selected);
}

} // namespace
} // namespace zorvane

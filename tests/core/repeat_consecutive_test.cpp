/*
 * Tests the repeat and consecutive condition kinds from end to end: reading a condition text,
 * filtering every number of a star count, and building the text from panel clicks. Most checks
 * compare the number list that evaluateCondition produces with a brute-force list from
 * referenceList. The predicates for that list use groupSizes, repeatedDigits, runSizes and linked,
 * written here from scratch. Consecutive digits are judged on a circle, so 9 and 0 are neighbours.
 * Further tests pin the counts per option, the refusal messages for malformed text, which options
 * each star count shows, and the text and kind code the builders write.
 */
#include "conditions/condition_kinds.h"
#include "conditions/kind_codes.h"
#include "conditions/kind_table.h"
#include "conditions/repeat/repeat_filters.h"
#include "conditions/repeat/repeat_panel.h"
#include "core/test_support.h"
#include "engine/condition_record.h"
#include "engine/number_list.h"
#include "engine/star_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorvane {
namespace {

using test::holds;
using test::numbersOf;
using test::sizeOf;

// Evaluates a repeat condition text for the star count and returns the kept numbers as a
// space-separated list, such as "33 ".
std::string repeatList(int stars, const std::string& text) {
    return numberList(evaluateCondition({text, kind::kRepeat, true}, stars));
}

std::string consecutiveList(int stars, const std::string& text) {
    return numberList(evaluateCondition({text, kind::kConsecutive, true}, stars));
}

// --- references, written independently of the filters -------------------------------------

using Number = std::vector<int>;

// Every number of the star count that `keep` accepts, as a number list.
std::string referenceList(int stars, const std::function<bool(const Number&)>& keep) {
    // Computes 10 to the power stars with integers, for example 1000 for three stars.
    int total = 1;
    for (int k = 0; k < stars; ++k) {
        total *= 10;
    }
    std::string out;
    // Values rise from 0 and digits are stored most significant first, so the output is already
    // ascending and in the same "07 " form as numberList; two stars, value 7, gives "07 ".
    for (int value = 0; value < total; ++value) {
        Number d(static_cast<std::size_t>(stars));
        // Digits are peeled off from the right: three stars and value 47 give d = {0, 4, 7}.
        for (int k = stars - 1, v = value; k >= 0; --k, v /= 10) {
            d[static_cast<std::size_t>(k)] = v % 10;
        }
        if (keep(d)) {
            for (int digit : d) {
                out += static_cast<char>('0' + digit);
            }
            out += ' ';
        }
    }
    return out;
}

// How often each digit occurs, largest first: 1122 gives {2, 2}, 12333 gives {3, 1, 1}.
std::vector<int> groupSizes(const Number& d) {
    // std::map visits digits in ascending order; the sizes are then sorted largest first, so the
    // digits themselves are dropped.
    std::map<int, int> seen;
    for (int digit : d) {
        ++seen[digit];
    }
    std::vector<int> sizes;
    for (const auto& [digit, n] : seen) {
        sizes.push_back(n);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// Digits that occur more than once, in ascending order: 11233 gives {1, 3}.
std::vector<int> repeatedDigits(const Number& d) {
    std::vector<int> out;
    for (int digit = 0; digit < 10; ++digit) {
        if (std::count(d.begin(), d.end(), digit) > 1) {
            out.push_back(digit);
        }
    }
    return out;
}

bool has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Sizes of the runs of consecutive digits on the circle 0 ... 9, 0, largest first.
std::vector<int> runSizes(const Number& d) {
    // Only presence is recorded, so a repeated digit counts once: 0019 has the same runs as 019.
    std::vector<bool> present(10, false);
    for (int digit : d) {
        present[static_cast<std::size_t>(digit)] = true;
    }
    std::vector<bool> taken(10, false);
    std::vector<int> sizes;
    // Each present digit not yet taken seeds a flood fill that spreads to both neighbours. 0, 1
    // and 9 merge into one run of 3 because 9 + 1 wraps to 0.
    for (int digit = 0; digit < 10; ++digit) {
        if (!present[static_cast<std::size_t>(digit)] || taken[static_cast<std::size_t>(digit)]) {
            continue;
        }
        int size = 0;
        // Spread both ways around the circle.
        std::vector<int> todo = {digit};
        while (!todo.empty()) {
            const int x = todo.back();
            todo.pop_back();
            if (!present[static_cast<std::size_t>(x)] || taken[static_cast<std::size_t>(x)]) {
                continue;
            }
            taken[static_cast<std::size_t>(x)] = true;
            ++size;
            // (x + 9) % 10 is x - 1 on the circle, which keeps the lower neighbour of 0 at 9
            // instead of -1.
            todo.push_back((x + 1) % 10);
            todo.push_back((x + 9) % 10);
        }
        sizes.push_back(size);
    }
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// The largest run size, or 0 when no two digits are neighbours: 0134 has runs {2, 2} and gives 2,
// while 0246 gives 0.
int runValue(const Number& d) {
    const int largest = runSizes(d).front();
    return largest >= 2 ? largest : 0;
}

// Neighbours on the circle in either order: linked(9, 0) is true, and linked(3, 3) is false.
bool linked(int a, int b) {
    return (a + 1) % 10 == b || (b + 1) % 10 == a;
}

// --- repeat: counts per option --------------------------------------------------------------

struct CountCase {
    int stars;
    const char* text;
    int count;
};

class RepeatCountTest : public ::testing::TestWithParam<CountCase> {};

// Checks the number of entries in each option's list, and that the filter returns the list already
// in ascending order.
TEST_P(RepeatCountTest, CountsEveryPattern) {
    const auto& c = GetParam();
    // Three stars: 0重 is 10 * 9 * 8 = 720 and 含重 is the remaining 1000 - 720 = 280. Five stars: 2重
    // covers one pair, C(5,2) * 10 * 9 * 8 * 7 = 50400, plus two pairs, while 3重, C(5,3) * 10 * 9
    // * 8 = 7200, leaves out the 900 of 2+3重.
    const std::string list = repeatList(c.stars, c.text);
    EXPECT_EQ(count(list, c.stars), c.count) << c.stars << " stars " << c.text;
    EXPECT_EQ(sortList(list), list);
}

// Arrangements of each pattern: e.g. four stars, one pair: C(4,2) * 10 * 9 * 8 = 4320; two pairs
// C(10,2) * 4!/(2!2!) = 270; five stars, two pairs and a single: C(10,2) * 8 * 5!/(2!2!) = 10800.
INSTANTIATE_TEST_SUITE_P(
    Options, RepeatCountTest,
    ::testing::Values(CountCase{2, "0重", 90}, CountCase{2, "2重", 10},
                      CountCase{2, "0重 值 =3", 18}, CountCase{3, "0重", 720},
                      CountCase{3, "2重", 270}, CountCase{3, "3重", 10}, CountCase{3, "含重", 280},
                      CountCase{4, "0重", 5040}, CountCase{4, "2重", 4320 + 270},
                      CountCase{4, "3重", 360}, CountCase{4, "4重", 10}, CountCase{4, "2+2重", 270},
                      CountCase{4, "含重", 4960}, CountCase{5, "0重", 30240},
                      CountCase{5, "2重", 50400 + 10800}, CountCase{5, "3重", 7200},
                      CountCase{5, "4重", 450}, CountCase{5, "5重", 10},
                      CountCase{5, "2+2重", 10800}, CountCase{5, "2+3重", 900}));

TEST(RepeatFilterTest, TwoStarsExamples) {
    EXPECT_EQ(repeatList(2, "2重"), "00 11 22 33 44 55 66 77 88 99 ");
    EXPECT_EQ(repeatList(2, "2重 值 =3"), "33 ");
    // 0重 with a value keeps numbers that have no repeat and hold a 3: nine with a leading 3 and
    // nine with a trailing 3, the 18 in the count table.
    EXPECT_EQ(repeatList(2, "0重 值 =3"), referenceList(2, [](const Number& d) {
                  return d[0] != d[1] && (d[0] == 3 || d[1] == 3);
              }));
}

TEST(RepeatFilterTest, ThreeStarsZeroWithOnePositionLooksOnlyAtThatDigit) {
    // Only the first digit must stand alone, so 122 is kept even though it repeats.
    const std::string list = repeatList(3, "0重 位置 =1");
    EXPECT_TRUE(holds(list, "122"));
    EXPECT_EQ(list, referenceList(3, [](const Number& d) { return d[0] != d[1] && d[0] != d[2]; }));
}

TEST(RepeatFilterTest, ThreeStarsPositionsNeedTheRepeatedDigit) {
    // The single pair must be the digit 5 and the third digit must be 5, so 355 is kept and 335 is
    // not.
    EXPECT_EQ(repeatList(3, "2重 位置 =3 值 =5"), referenceList(3, [](const Number& d) {
                  return groupSizes(d) == std::vector<int>{2, 1} && d[2] == 5 &&
                         repeatedDigits(d) == std::vector<int>{5};
              }));
}

TEST(RepeatFilterTest, FourStarsPairsAndPositions) {
    const std::string pairs = repeatList(4, "2重");
    // At four stars 2重 also takes two-pair numbers such as 1122, but not a triple such as 1112.
    EXPECT_TRUE(holds(pairs, "1122"));
    EXPECT_FALSE(holds(pairs, "1112"));
    EXPECT_EQ(repeatList(4, "2+2重"), referenceList(4, [](const Number& d) {
                  return groupSizes(d) == std::vector<int>{2, 2};
              }));
    // The last digit must occur at least twice, anywhere in the number.
    EXPECT_EQ(repeatList(4, "含重 位置 =4"), referenceList(4, [](const Number& d) {
                  return std::count(d.begin(), d.end(), d[3]) >= 2;
              }));
    // Two pairs: one of the two repeated digits is enough.
    EXPECT_TRUE(holds(repeatList(4, "2+2重 值 =3"), "1133"));
    EXPECT_FALSE(holds(repeatList(4, "2+2重 值 =3"), "1122"));
}

TEST(RepeatFilterTest, FiveStarsValuesAndPositions) {
    // A triple plus a pair, where 7 is either the tripled or the paired digit.
    EXPECT_EQ(repeatList(5, "2+3重 值 =7"), referenceList(5, [](const Number& d) {
                  return groupSizes(d) == std::vector<int>{3, 2} && has(repeatedDigits(d), 7);
              }));
    // A triple whose digit fills positions 1 and 5: 31213 is kept, while 13331 fails because 1
    // occurs only twice.
    EXPECT_EQ(repeatList(5, "3重 位置 =1,5"), referenceList(5, [](const Number& d) {
                  return groupSizes(d) == std::vector<int>{3, 1, 1} && d[0] == d[4] &&
                         std::count(d.begin(), d.end(), d[0]) == 3;
              }));
    // At five stars a selected position must also hold a selected value.
    EXPECT_TRUE(holds(repeatList(5, "2+2重 位置 =1 值 =1"), "11233"));
    EXPECT_FALSE(holds(repeatList(5, "2+2重 位置 =4 值 =1"), "11233"));
}

TEST(RepeatFilterTest, ZeroRepeatsWithPositionsRejectsASharedSelectedDigit) {
    for (int stars : {4, 5}) {
        // The digit at position 2 must occur once, while other digits may repeat: 1233 passes and
        // 1223 fails.
        EXPECT_EQ(
            repeatList(stars, "0重 位置 =2"),
            referenceList(
                stars, [](const Number& d) { return std::count(d.begin(), d.end(), d[1]) == 1; }))
            << stars;
    }
}

// Three stars behave as the other star counts where the rules leave them open.
TEST(RepeatFilterTest, ThreeStarsChoicesMatchTheOtherStarCounts) {
    // "0 重" with values: a number without repeats needs a selected digit.
    EXPECT_EQ(repeatList(3, "0重 值 =3"), referenceList(3, [](const Number& d) {
                  // With values and no positions, a number without repeats must contain a 3.
                  return groupSizes(d) == std::vector<int>{1, 1, 1} && has(d, 3);
              }));
    // "0 重" with two or three positions: every selected digit stands alone.
    EXPECT_EQ(repeatList(3, "0重 位置 =1,3"), referenceList(3, [](const Number& d) {
                  // With three digits, two positions standing alone force the third apart as well,
                  // so this equals plain 0重.
                  return d[0] != d[1] && d[0] != d[2] && d[2] != d[1];
              }));
    EXPECT_EQ(repeatList(3, "0重 位置 =1,2,3"), repeatList(3, "0重"));
}

// --- consecutive: every option against the circle runs ---------------------------------------

struct OptionCase {
    int stars;
    const char* text;
    std::function<bool(const Number&)> expected;
};

// Requires the exact list of run sizes, largest first, with nothing left over.
bool runsAre(const Number& d, std::vector<int> sizes) {
    return runSizes(d) == sizes;
}

// "0 连" with positions: the digit at each of `positions` (0-based) is consecutive with no other
// digit of the number.
bool noneLinkedAt(const Number& d, std::vector<std::size_t> positions) {
    // Each listed position is checked against every other position; one neighbour anywhere rejects
    // the number.
    for (std::size_t p : positions) {
        for (std::size_t q = 0; q < d.size(); ++q) {
            if (q != p && linked(d[p], d[q])) {
                return false;
            }
        }
    }
    return true;
}

class ConsecutiveOptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(ConsecutiveOptionTest, MatchesTheCircleRuns) {
    const auto& c = GetParam();
    // The filter's whole list must equal the brute-force list, number for number.
    EXPECT_EQ(consecutiveList(c.stars, c.text), referenceList(c.stars, c.expected))
        << c.stars << " stars " << c.text;
}

std::function<bool(const Number&)> runValueIs(int r) {
    return [r](const Number& d) { return runValue(d) == r; };
}

INSTANTIATE_TEST_SUITE_P(
    Options, ConsecutiveOptionTest,
    ::testing::Values(
        OptionCase{2, "0连", runValueIs(0)}, OptionCase{2, "2连", runValueIs(2)},
        OptionCase{3, "0连", runValueIs(0)}, OptionCase{3, "2连", runValueIs(2)},
        OptionCase{3, "3连", runValueIs(3)},
        OptionCase{3, "含连", [](const Number& d) { return runValue(d) != 0; }},
        OptionCase{4, "0连", runValueIs(0)}, OptionCase{4, "2连", runValueIs(2)},
        OptionCase{4, "3连", runValueIs(3)}, OptionCase{4, "4连", runValueIs(4)},
        OptionCase{4, "2+2连",
                   [](const Number& d) {
                       return runsAre(d, {2, 2});
                   }},
        OptionCase{4, "含连", [](const Number& d) { return runValue(d) != 0; }},
        OptionCase{5, "0连", runValueIs(0)}, OptionCase{5, "2连", runValueIs(2)},
        OptionCase{5, "3连", runValueIs(3)}, OptionCase{5, "4连", runValueIs(4)},
        OptionCase{5, "5连", runValueIs(5)},
        OptionCase{5, "2+2连",
                   [](const Number& d) {
                       // At five stars the fifth digit may repeat a run digit, as in 01340 with
                       // runs {2, 2}, or stand alone, as in 01346 with runs {2, 2, 1}.
                       return runsAre(d, {2, 2}) || runsAre(d, {2, 2, 1});
                   }},
        OptionCase{5, "2+3连",
                   [](const Number& d) {
                       // Exactly one run of three and one run of two, with no digit left over.
                       return runsAre(d, {3, 2});
                   }},
        // No positions but values, "0 连": a selected digit anywhere.
        OptionCase{4, "0连 值 =5", [](const Number& d) { return runValue(d) == 0 && has(d, 5); }},
        OptionCase{5, "0连 值 =5,6",
                   [](const Number& d) { return runValue(d) == 0 && (has(d, 5) || has(d, 6)); }},
        // "0 连" with positions: no selected digit is consecutive with another digit.
        OptionCase{3, "0连 位置 =1,2",
                   [](const Number& d) {
                       // With three digits, two selected positions that each avoid every other
                       // digit rule out every neighbouring pair.
                       return !linked(d[0], d[1]) && !linked(d[0], d[2]) && !linked(d[1], d[2]);
                   }},
        OptionCase{4, "0连 位置 =4",
                   [](const Number& d) {
                       return !linked(d[3], d[0]) && !linked(d[3], d[1]) && !linked(d[3], d[2]);
                   }},
        OptionCase{4, "0连 位置 =1,3",
                   [](const Number& d) {
                       return noneLinkedAt(d, {0, 2});
                   }},
        OptionCase{5, "0连 位置 =2", [](const Number& d) { return noneLinkedAt(d, {1}); }},
        OptionCase{5, "0连 位置 =1,5",
                   [](const Number& d) {
                       return noneLinkedAt(d, {0, 4});
                   }},
        // Three stars, every position selected: judged as without positions.
        OptionCase{3, "2连 位置 =1,2,3", runValueIs(2)},
        // Three stars, one position: the count code is compared too.
        OptionCase{3, "2连 位置 =1",
                   [](const Number& d) {
                       // A single run of two that includes the first digit.
                       return runValue(d) == 2 && (linked(d[0], d[1]) || linked(d[0], d[2]));
                   }},
        OptionCase{3, "3连 位置 =2 值 =0",
                   [](const Number& d) { return runValue(d) == 3 && d[1] == 0; }},
        OptionCase{3, "含连 位置 =1,3 值 =9",
                   [](const Number& d) {
                       // 含连 with positions tests only that the two positioned digits are
                       // neighbours and that one of them is 9, whatever the run value.
                       return linked(d[0], d[2]) && has({d[0], d[2]}, 9);
                   }},
        // Three stars, no positions: the first linked pair in the order 12, 23, 13 holds a value.
        OptionCase{3, "2连 值 =7", [](const Number& d) {
                       if (runValue(d) != 2) {
                           return false;
                       }
                       const Number pair = linked(d[0], d[1])   ? Number{d[0], d[1]}
                                           : linked(d[1], d[2]) ? Number{d[1], d[2]}
                                                                : Number{d[0], d[2]};
                       return has(pair, 7);
                   }}));

TEST(ConsecutiveFilterTest, TwoStars) {
    const std::string list = consecutiveList(2, "2连");
    // Ten neighbouring pairs on the circle, each in two orders, make 20.
    EXPECT_EQ(sizeOf(list), 20);
    EXPECT_TRUE(holds(list, "09"));
    EXPECT_TRUE(holds(list, "90"));
    // The second digit must be 5 and a neighbour of the first, which leaves 4 and 6 as first
    // digits.
    EXPECT_EQ(consecutiveList(2, "2连 位置 =2 值 =5"), "45 65 ");
    // Every two-digit run that contains 0: 0 with 1 and 0 with 9, in both orders.
    EXPECT_EQ(consecutiveList(2, "2连 值 =0"), "01 09 10 90 ");
}

TEST(ConsecutiveFilterTest, RunsWrapThroughNineAndZero) {
    const std::string three = consecutiveList(3, "3连");
    for (const char* n : {"012", "210", "890", "901", "091"}) {
        EXPECT_TRUE(holds(three, n)) << n;
    }
    // Ten runs of three on the circle times 3! orders makes 60.
    EXPECT_EQ(sizeOf(three), 60);

    const std::string twoPairs = consecutiveList(4, "2+2连");
    EXPECT_TRUE(holds(twoPairs, "0134"));
    EXPECT_TRUE(holds(twoPairs, "8912"));
    // 0189 forms the single run 8, 9, 0, 1 of four, not two pairs.
    EXPECT_FALSE(holds(twoPairs, "0189"));
    const std::string four = consecutiveList(4, "4连");
    EXPECT_TRUE(holds(four, "9012"));
    EXPECT_TRUE(holds(four, "7890"));
    EXPECT_FALSE(holds(four, "1235"));

    const std::string threeAndTwo = consecutiveList(5, "2+3连");
    EXPECT_TRUE(holds(threeAndTwo, "01245"));
    // 01234 is one run of five, not a run of three and a run of two.
    EXPECT_FALSE(holds(threeAndTwo, "01234"));
    // Every ordering of 01569 has the runs 9, 0, 1 and 5, 6.
    std::string digits = "01569";
    do {
        EXPECT_TRUE(holds(threeAndTwo, digits)) << digits;
    } while (std::next_permutation(digits.begin(), digits.end()));

    const std::string five = consecutiveList(5, "5连");
    // Ten starting digits times 5! orders makes 1200.
    EXPECT_EQ(sizeOf(five), 1200);
    // 01789 is the run 7, 8, 9, 0, 1, whatever the order.
    digits = "01789";
    do {
        EXPECT_TRUE(holds(five, digits)) << digits;
    } while (std::next_permutation(digits.begin(), digits.end()));
}

// The run digits hold every digit of a run through 9 and 0, and no other.
TEST(ConsecutiveFilterTest, RunDigitsThroughNineAndZero) {
    EXPECT_TRUE(holds(consecutiveList(5, "4连 值 =2"), "90125"));
    // In 01459 the run of three is 9, 0, 1; 5 belongs only to the pair 4, 5, so 值 =5 fails and 值
    // =9 passes.
    EXPECT_FALSE(holds(consecutiveList(5, "3连 值 =5"), "01459"));
    EXPECT_TRUE(holds(consecutiveList(5, "3连 值 =9"), "01459"));
    // In 03489 the run of three is 8, 9, 0, and 3 sits only in the pair 3, 4.
    EXPECT_FALSE(holds(consecutiveList(5, "3连 值 =3"), "03489"));
    // 0459 has two pairs, 9, 0 and 4, 5, and a digit of either pair satisfies 2连; in 0457 the 7
    // stands alone.
    EXPECT_TRUE(holds(consecutiveList(4, "2连 值 =4"), "0459"));
    EXPECT_TRUE(holds(consecutiveList(4, "2连 值 =9"), "0459"));
    EXPECT_FALSE(holds(consecutiveList(4, "2连 值 =7"), "0457"));
}

TEST(ConsecutiveFilterTest, FourStarPositionsFollowTheCircle) {
    // 9 and 0 at positions 1 and 2 count as neighbours.
    EXPECT_TRUE(holds(consecutiveList(4, "2连 位置 =1,2"), "9035"));
    const std::string three = consecutiveList(4, "3连 位置 =1,2,3");
    EXPECT_TRUE(holds(three, "3215"));
    EXPECT_TRUE(holds(three, "9015"));
    // 1325 holds the run 1, 2, 3, but positions 1 and 2 hold 1 and 3, which are not neighbours.
    EXPECT_FALSE(holds(three, "1325"));
    EXPECT_EQ(three, referenceList(4, [](const Number& d) {
                  return runValue(d) == 3 && linked(d[0], d[1]) && linked(d[1], d[2]);
              }));
    // One position: its digit belongs to a run; four positions add no test.
    EXPECT_EQ(consecutiveList(4, "2连 位置 =3"), referenceList(4, [](const Number& d) {
                  return runValue(d) == 2 &&
                         (linked(d[2], d[0]) || linked(d[2], d[1]) || linked(d[2], d[3]));
              }));
    EXPECT_EQ(consecutiveList(4, "4连 位置 =1,2,3,4"), consecutiveList(4, "4连"));
}

TEST(ConsecutiveFilterTest, FiveStarPositionsCountOnlyWithValues) {
    // At five stars positions without values do not change the list.
    EXPECT_EQ(consecutiveList(5, "3连 位置 =2,3"), consecutiveList(5, "3连"));
    const std::string list = consecutiveList(5, "3连 位置 =2,3 值 =0,9");
    // Positions 2 and 3 hold 9 and 0, both selected values and neighbours, and 8 completes the run
    // of three; 10955 passes the same way through 1.
    EXPECT_TRUE(holds(list, "89055"));
    EXPECT_TRUE(holds(list, "10955"));
    EXPECT_FALSE(holds(list, "01955")); // 1 is in the run but not a selected value
    EXPECT_FALSE(holds(list, "80099")); // 0 and 0 do not follow one another
    // runValue 3 together with the linked 9 and 0 needs an 8 or a 1 to make the run of three.
    EXPECT_EQ(list, referenceList(5, [](const Number& d) {
                  return runValue(d) == 3 && linked(d[1], d[2]) && has({0, 9}, d[1]) &&
                         has({0, 9}, d[2]) && (has(d, 8) || has(d, 1));
              }));
}

// --- input no builder writes ---------------------------------------------------------------

// Odd texts are refused with a reason, or (when a panel writes them) read as a well-formed list.
TEST(RepeatConsecutiveInputTest, OddTextsGiveAWellFormedListOrARefusal) {
    const char* texts[] = {"",
                           "重",
                           "x重",
                           "9重",
                           "2重 位置 =a",
                           "2重 位置 =6",
                           "2重 位置 =0",
                           "2重 值 =x",
                           "2+2重",
                           "含重 位置 =",
                           "2连 位置 =7",
                           "2连 值 =abc",
                           "2+3连 位置 =11111111",
                           "-1连"};
    // Every text is tried at every star count under both kind codes, so a text written for one
    // kind is also fed to the other.
    for (int stars = 2; stars <= 5; ++stars) {
        for (const char* text : texts) {
            for (int kindCode : {kind::kRepeat, kind::kConsecutive}) {
                const ReadCondition read = readCondition({text, kindCode, true}, stars);
                // A refusal must carry a reason. An accepted text must yield numbers of exactly
                // `stars` digits in ascending order.
                if (!read.readable()) {
                    EXPECT_FALSE(read.error.empty()) << text;
                    continue;
                }
                const std::string list = numberList(read.filter());
                for (const auto& n : numbersOf(list)) {
                    ASSERT_EQ(static_cast<int>(n.size()), stars) << text;
                }
                EXPECT_EQ(sortList(list), list) << text;
            }
        }
    }
    // Texts no panel writes, which used to read as the empty list or with letters ignored, are
    // refused and the message names what is wrong.
    EXPECT_EQ(readCondition({"2重 位置 =4", kind::kRepeat, true}, 3).error,
              "位置 4 不在 1 到 3 之间");
    EXPECT_EQ(readCondition({"2连 位置 =1,x", kind::kConsecutive, true}, 4).error,
              "位置中有无效的字符 x");
    EXPECT_EQ(readCondition({"2连 值 =x", kind::kConsecutive, true}, 3).error,
              "值中有无效的字符 x");
    // 2+2重 is refused at three stars and read at four, so whether an option is valid depends on
    // the star count.
    EXPECT_EQ(readCondition({"2+2重", kind::kRepeat, true}, 3).error, "未知的选项 2+2重");
    EXPECT_TRUE(readCondition({"2+2重", kind::kRepeat, true}, 4).readable());
}

// --- panels and builders -------------------------------------------------------------------

std::vector<std::string> shownOptions(const PanelModel& panel) {
    // Captions of the shown option labels, in label order.
    std::vector<std::string> out;
    for (const auto& o : panel.optionLabels) {
        if (o.shown) {
            out.push_back(o.caption);
        }
    }
    return out;
}

// 1-based kind label indices, in the form clickKind takes.
constexpr int kRepeatKind = 3;
constexpr int kConsecutiveKind = 4;

TEST(RepeatPanelTest, OptionsPerStarCount) {
    PanelModel panel(kindPanels());
    panel.clickKind(kRepeatKind);
    using V = std::vector<std::string>;
    EXPECT_EQ(shownOptions(panel), (V{"0 重", "2 重"}));
    // Repeat at two stars collapses the position row to a height of 1; at three stars the row
    // shows at 37.
    EXPECT_EQ(panel.layout.positionHeight, 1);
    panel.setStars(3);
    EXPECT_EQ(shownOptions(panel), (V{"0 重", "2 重", "3 重", "含重"}));
    EXPECT_EQ(panel.layout.positionHeight, 37);
    panel.setStars(4);
    EXPECT_EQ(shownOptions(panel), (V{"0 重", "2 重", "3 重", "4 重", "2+2重", "含重"}));
    panel.setStars(5);
    EXPECT_EQ(shownOptions(panel), (V{"0 重", "2 重", "3 重", "4 重", "5 重", "2+2重", "2+3重"}));

    // Switching kind keeps the five stars set before, so consecutive shows its five-star options.
    panel.clickKind(kConsecutiveKind);
    EXPECT_EQ(shownOptions(panel), (V{"0 连", "2 连", "3 连", "4 连", "5 连", "2+2连", "2+3连"}));
    panel.setStars(2);
    EXPECT_EQ(shownOptions(panel), (V{"0 连", "2 连"}));
    // Unlike repeat, consecutive keeps both the position and value rows at two stars.
    EXPECT_EQ(panel.layout.positionHeight, 37);
    EXPECT_EQ(panel.layout.valueHeight, 37);
}

TEST(RepeatPanelTest, ShowsOneValueRowAndResetsTheSelection) {
    PanelModel panel(kindPanels());
    panel.setStars(4);
    // Label 15 lies in a banker row; these selections, made before the switch, must all be gone
    // after it.
    panel.clickValue(15); // a banker row, before the kind changes
    panel.clickValue(3);
    panel.clickPosition(2);
    panel.weightBoxShown = true;
    panel.clickKind(kConsecutiveKind);
    EXPECT_FALSE(panel.weightBoxShown);
    EXPECT_FALSE(panel.hitFrame.shown);
    EXPECT_TRUE(panel.rowLabels[0].shown);
    EXPECT_EQ(panel.rowLabels[0].caption, "值");
    EXPECT_TRUE(panel.rowButtons[0].shown);
    for (int row = 2; row <= kRowLabels; ++row) {
        EXPECT_FALSE(panel.rowLabels[row - 1].shown) << row;
        EXPECT_FALSE(panel.rowButtons[row - 1].shown) << row;
    }
    // Only the first ten value labels, a single row of digits, are shown.
    for (int i = 0; i < kValueLabels; ++i) {
        EXPECT_EQ(panel.valueLabels[i].shown, i < 10) << i;
        EXPECT_FALSE(panel.valueLabels[i].selected) << i;
    }
    // Positions shown match the four stars set above.
    for (int i = 0; i < kPositionLabels; ++i) {
        EXPECT_EQ(panel.positionLabels[i].shown, i < 4) << i;
        EXPECT_FALSE(panel.positionLabels[i].selected) << i;
    }
}

// kindCode is 0 in the cases where nothing is built.
struct BuildCase {
    int stars;
    int kindIndex;
    int option; // 1-based, 0 for none
    std::vector<int> positions;
    std::vector<int> values; // digits
    const char* text;
    int kindCode;
};

class RepeatBuilderTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(RepeatBuilderTest, WritesTheConditionText) {
    const auto& c = GetParam();
    PanelModel panel(kindPanels());
    panel.setStars(c.stars);
    panel.clickKind(c.kindIndex);
    if (c.option > 0) {
        panel.clickOption(c.option);
    }
    for (int p : c.positions) {
        panel.clickPosition(p);
    }
    for (int v : c.values) {
        // Value labels are 1-based, so digit 0 is clicked as label 1.
        panel.clickValue(v + 1);
    }
    const BuildResult result = panel.chosenKindIndex() == kRepeatKind
                                   ? repeatKind().panel.build(panel)
                                   : consecutiveKind().panel.build(panel);
    EXPECT_EQ(result.text, c.text);
    // A built condition carries its kind code and no warning; without a chosen option the text is
    // empty and the warning asks for one.
    if (result.added()) {
        EXPECT_EQ(result.kindCode, c.kindCode);
        EXPECT_EQ(result.warning, "");
    } else {
        EXPECT_EQ(result.warning, "请选择组号条件！");
    }
}

// Positions and values are written sorted, whatever the click order: {3, 1} and {7, 5} become 1,3
// and 5,7. Option numbers count the shown options, so repeat option 4 at three stars is 含重 and
// option 7 at five stars is 2+3重.
INSTANTIATE_TEST_SUITE_P(
    Texts, RepeatBuilderTest,
    ::testing::Values(BuildCase{2, kRepeatKind, 0, {}, {3}, "", 0},
                      BuildCase{4, kConsecutiveKind, 0, {1}, {}, "", 0},
                      BuildCase{2, kRepeatKind, 2, {}, {}, "2重", 301},
                      BuildCase{3, kRepeatKind, 2, {3, 1}, {7, 5}, "2重 位置 =1,3 值 =5,7", 301},
                      BuildCase{3, kRepeatKind, 4, {}, {0}, "含重 值 =0", 301},
                      BuildCase{4, kRepeatKind, 5, {1, 2, 3, 4}, {}, "2+2重 位置 =1,2,3,4", 301},
                      BuildCase{5, kRepeatKind, 7, {5}, {9, 0}, "2+3重 位置 =5 值 =0,9", 301},
                      BuildCase{3, kConsecutiveKind, 3, {1, 2, 3}, {}, "3连 位置 =1,2,3", 401},
                      BuildCase{4, kConsecutiveKind, 6, {}, {1, 2}, "含连 值 =1,2", 401},
                      BuildCase{5, kConsecutiveKind, 1, {2}, {}, "0连 位置 =2", 401}));

TEST(RepeatBuilderTest, TextsReachTheFilterWithTheirCountCodes) {
    struct Case {
        int stars;
        int kindCode;
        const char* text;
        int countCode;
        const char* positions;
        const char* values;
    };
    // Each text must evaluate to the same set as calling the filter directly with the listed count
    // code, for example 2+2重 as -1, 含重 as 5 and 2+3连 as -2. Positions and values reach the filter
    // as digit strings with no commas.
    const Case cases[] = {{4, 301, "2+2重 位置 =1,2,3,4 值 =5,7", -1, "1234", "57"},
                          {4, 301, "含重", 5, "", ""},
                          {3, 401, "含连 位置 =1,3", 4, "13", ""},
                          {5, 401, "2+3连 值 =0", -2, "", "0"},
                          {2, 401, "0连", 0, "", ""}};
    for (const Case& c : cases) {
        const RepeatArgs args{c.stars, c.countCode, c.positions, c.values};
        // Kind code 301 selects repeatFilter and any other code selects consecutiveFilter.
        const StarSet expected = c.kindCode == 301 ? repeatFilter(args) : consecutiveFilter(args);
        EXPECT_EQ(evaluateCondition({c.text, c.kindCode, true}, c.stars), expected) << c.text;
    }
}

} // namespace
} // namespace zorvane

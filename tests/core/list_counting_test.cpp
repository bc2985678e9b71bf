/*
 * Tests vote counting across number lists. CountingTool keeps typed boxes and MIN/MAX bounds, and
 * returns the numbers whose count of holding lists falls within them. tallyLists reads TypedLists
 * into a tally, which countedList, votesByNumber, votesByCount and voteHistogram present in
 * different forms. Hand-worked cases check the tool and the tally together, a seeded random test
 * compares against a direct per-number std::set count, and further tests cover the limits on list
 * counts, bounds that follow the number of boxes, and results that go stale after edits.
 */
#include "merge/counting_tool.h"
#include "merge/list_counting.h"

#include "engine/number_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zorvane::merge {
namespace {

using ::testing::HasSubstr;

// The boxes of a counting tool holding `typed`, with MIN and MAX set (0: the default).
CountingTool toolWith(const std::vector<std::string>& typed, int fewest, int most) {
    // A new tool already has two boxes, as BoundsFollowTheBoxesUntilSet shows, so boxes are added
    // only beyond that; passing 0 for a bound leaves it following the number of lists.
    CountingTool tool;
    while (tool.lists() < static_cast<int>(typed.size())) {
        tool.addList();
    }
    for (std::size_t i = 0; i < typed.size(); ++i) {
        tool.setList(static_cast<int>(i), typed[i]);
    }
    tool.setFewest(fewest);
    tool.setMost(most);
    return tool;
}

struct CountCase {
    const char* name;
    std::vector<std::string> lists;
    int fewest; // 0: the number of lists
    int most;   // 0: the number of lists
    std::string result;
    std::string byNumber; // NUMBER<TAB>COUNT lines, ascending
    std::string problem;  // part of the refusal; empty when the count is made
};

class CountCaseTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountCaseTest, CountsAsWorkedByHand) {
    const CountCase& c = GetParam();
    CountingTool tool = toolWith(c.lists, c.fewest, c.most);
    // For a refused case the problem text must contain the expected part, count() must return
    // false and no result may be held.
    if (!c.problem.empty()) {
        EXPECT_THAT(tool.problem(), HasSubstr(c.problem));
        EXPECT_FALSE(tool.count());
        EXPECT_FALSE(tool.hasResult());
        return;
    }
    ASSERT_EQ(tool.problem(), "");
    ASSERT_TRUE(tool.count());
    EXPECT_EQ(tool.resultText(), c.result);
    // Each number in the result is followed by one space, so counting spaces gives the count: "12
    // 78 " gives 2.
    EXPECT_EQ(tool.resultCaption(),
              countCaption(static_cast<int>(std::count(c.result.begin(), c.result.end(), ' '))));

    // The same lists are tallied directly, so the votes per number are checked apart from the
    // MIN/MAX bounds.
    std::vector<TypedList> lists(c.lists.size());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.lists.size(); ++i) {
        lists[i].read(c.lists[i]);
        names.push_back("list" + std::to_string(i));
    }
    const TallyReading reading = tallyLists(lists, names);
    ASSERT_TRUE(reading.tally) << reading.problem;
    EXPECT_EQ(votesByNumber(*reading.tally), c.byNumber);
}

// Traced: "12 12 34 12" gives 12 one vote, so with default bounds of 2/2 only 12, held by both
// lists, is kept. In MinEqualsMax, 34 sits in all three lists and is left out. Comma and
// full-width semicolon separate numbers. In a 2-star list, "ab" and "345" are skipped as unread
// instead of causing a refusal; a refusal for mixed star counts compares whole lists, against the
// first non-empty one.
INSTANTIATE_TEST_SUITE_P(
    Lists, CountCaseTest,
    ::testing::Values(
        CountCase{"RepeatsInsideAListCountOnce",
                  {"12 12 34 12", "12 56"},
                  0,
                  0,
                  "12 ",
                  "12\t2\n34\t1\n56\t1\n",
                  ""},
        CountCase{"MinEqualsMax",
                  {"12 34", "34 56", "56 78 34"},
                  2,
                  2,
                  "56 ",
                  "12\t1\n34\t3\n56\t2\n78\t1\n",
                  ""},
        CountCase{"OnlyInOneList",
                  {"12 34", "34 56", "56 78 34"},
                  1,
                  1,
                  "12 78 ",
                  "12\t1\n34\t3\n56\t2\n78\t1\n",
                  ""},
        CountCase{"AtLeastTwo",
                  {"123,456", "456；789", "123 456 000"},
                  2,
                  0,
                  "123 456 ",
                  "000\t1\n123\t2\n456\t3\n789\t1\n",
                  ""},
        CountCase{"AnEmptyListHoldsNothing", {"12 34", ""}, 0, 0, "", "12\t1\n34\t1\n", ""},
        CountCase{"AnEmptyListAtMinOne", {"", "12 34"}, 1, 0, "12 34 ", "12\t1\n34\t1\n", ""},
        CountCase{"EveryListEmpty", {"", " , "}, 1, 0, "", "", ""},
        CountCase{"UnreadPiecesTakeNoPart",
                  {"12 ab 345 34", "12 34"},
                  0,
                  0,
                  "12 34 ",
                  "12\t2\n34\t2\n",
                  ""},
        CountCase{"LeadingZerosKept", {"00 07", "07"}, 0, 0, "07 ", "00\t1\n07\t2\n", ""},
        CountCase{
            "MinAboveTheNumberOfLists", {"12", "12"}, 3, 0, "", "", "最少出现次数 3 大于列表数 2"},
        CountCase{
            "MaxAboveTheNumberOfLists", {"12", "12"}, 1, 3, "", "", "最多出现次数 3 大于列表数 2"},
        CountCase{
            "MaxBelowMin", {"12", "12", "12"}, 3, 2, "", "", "最多出现次数 2 小于最少出现次数 3"},
        CountCase{"MinBelowOne", {"12", "12"}, -1, 0, "", "", "最少出现次数须至少为 1"},
        CountCase{"MixedStarCounts",
                  {"12 34", "123"},
                  0,
                  0,
                  "",
                  "",
                  "B组 是 3 星号码，与 A组 的 2 星不一致"},
        CountCase{"MixedStarCountsAfterAnEmptyList",
                  {"", "12", "345"},
                  0,
                  0,
                  "",
                  "",
                  "C组 是 3 星号码，与 B组 的 2 星不一致"},
        CountCase{"OneDigitNumbers", {"1 2", "1"}, 0, 0, "", "", "A组 的第一个号码有 1 位"}),
    [](const ::testing::TestParamInfo<CountCase>& c) { return std::string(c.param.name); });

// The problem names the list by the name the caller supplied: the 4-digit list is refused against
// the 5-digit ones.
TEST(ListCountingTest, RefusesMixedStarCountsNamingTheList) {
    std::vector<TypedList> lists(3);
    lists[0].read("12345");
    lists[1].read("12345 54321");
    lists[2].read("1234");
    const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt"};
    const TallyReading reading = tallyLists(lists, names);
    EXPECT_FALSE(reading.tally);
    EXPECT_THAT(reading.problem, HasSubstr("c.txt"));
}

TEST(ListCountingTest, AgreesWithAPlainCountOverRandomLists) {
    // A fixed seed keeps failures reproducible. Numbers are drawn below 30 or 40, so numbers
    // repeat within a list and appear in several lists.
    std::mt19937 random(38);
    for (int round = 0; round < 200; ++round) {
        const int stars = 2 + static_cast<int>(random() % 2);
        const int listCount = 2 + static_cast<int>(random() % 7);
        std::vector<TypedList> lists(static_cast<std::size_t>(listCount));
        std::vector<std::string> names;
        // A std::set per number counts a list once however often that list repeats the number,
        // which is the rule tallyLists is expected to follow.
        std::map<int, std::set<int>> holders; // number -> the lists that hold it
        for (int l = 0; l < listCount; ++l) {
            std::string typed;
            const int size = static_cast<int>(random() % 40);
            for (int k = 0; k < size; ++k) {
                const int number = static_cast<int>(random() % (stars == 2 ? 30 : 40));
                appendNumber(typed, number, stars);
                holders[number].insert(l);
            }
            lists[static_cast<std::size_t>(l)].read(typed);
            names.push_back(CountingTool::listName(l));
        }
        const TallyReading reading = tallyLists(lists, names);
        ASSERT_TRUE(reading.tally) << reading.problem;
        // fewest falls in 1..listCount and most in fewest..listCount, so every drawn pair is a
        // valid bound.
        const int fewest = 1 + static_cast<int>(random() % static_cast<unsigned>(listCount));
        const int most =
            fewest + static_cast<int>(random() % static_cast<unsigned>(listCount - fewest + 1));

        std::string expected;
        std::string byNumber;
        std::vector<int> histogram(static_cast<std::size_t>(listCount), 0);
        // Keys are negated votes, so the multimap's ascending order puts the highest votes first.
        // Equal keys keep insertion order, and holders yields numbers in ascending order, so ties
        // come out ascending.
        std::multimap<int, int> byVotes; // -votes -> number, numbers ascending within
        for (const auto& [number, in] : holders) {
            const int votes = static_cast<int>(in.size());
            if (votes >= fewest && votes <= most) {
                appendNumber(expected, number, stars);
            }
            std::string line;
            appendNumber(line, number, stars);
            // Drops the single space that appendNumber puts after the number.
            byNumber += line.substr(0, line.size() - 1) + "\t" + std::to_string(votes) + "\n";
            // Every number in holders is held by between 1 and listCount lists, so votes − 1 is
            // always a valid index.
            ++histogram[static_cast<std::size_t>(votes - 1)];
            byVotes.emplace(-votes, number);
        }
        std::string byCount;
        for (const auto& [negativeVotes, number] : byVotes) {
            std::string line;
            appendNumber(line, number, stars);
            byCount +=
                line.substr(0, line.size() - 1) + "\t" + std::to_string(-negativeVotes) + "\n";
        }

        EXPECT_EQ(countedList(*reading.tally, fewest, most), expected);
        EXPECT_EQ(votesByNumber(*reading.tally), byNumber);
        EXPECT_EQ(votesByCount(*reading.tally), byCount);
        // One bar is expected for each vote count from 1 to listCount, including bars that hold no
        // numbers.
        const std::vector<VoteBar> bars = voteHistogram(*reading.tally);
        ASSERT_EQ(bars.size(), histogram.size());
        for (std::size_t k = 0; k < bars.size(); ++k) {
            EXPECT_EQ(bars[k].votes, static_cast<int>(k) + 1);
            EXPECT_EQ(bars[k].numbers, histogram[k]);
        }
    }
}

TEST(ListCountingTest, CountsAsManyListsAsTheCommandLineTakes) {
    // Every list holds both numbers, so each gets one vote per list; the expected 100 votes fixes
    // kMostCountedFiles at 100 lists here.
    std::vector<TypedList> lists(static_cast<std::size_t>(kMostCountedFiles));
    std::vector<std::string> names(lists.size(), "f");
    for (TypedList& l : lists) {
        l.read("99999 00000");
    }
    const TallyReading reading = tallyLists(lists, names);
    ASSERT_TRUE(reading.tally);
    EXPECT_EQ(votesByNumber(*reading.tally), "00000\t100\n99999\t100\n");

    // One list past the limit is refused with a message that gives the allowed range.
    lists.emplace_back().read("99999");
    names.emplace_back("g");
    EXPECT_THAT(tallyLists(lists, names).problem, HasSubstr("2 到 100"));
}

// A fresh tool's MIN is 2, the number of boxes. Each default bound follows the box count until it
// is set, and setting it to 0 makes it follow again.
TEST(CountingToolTest, BoundsFollowTheBoxesUntilSet) {
    CountingTool tool;
    EXPECT_EQ(tool.fewest(), 2);
    tool.addList();
    EXPECT_EQ(tool.fewest(), 3);
    EXPECT_EQ(tool.most(), 3);
    tool.setFewest(2);
    tool.addList();
    EXPECT_EQ(tool.fewest(), 2);
    EXPECT_EQ(tool.most(), 4);
    tool.setFewest(0);
    EXPECT_EQ(tool.fewest(), 4);

    while (tool.canAddList()) {
        tool.addList();
    }
    EXPECT_EQ(tool.lists(), kMostCountedLists);
    EXPECT_EQ(CountingTool::listName(tool.lists() - 1), "T组");
    while (tool.canRemoveList()) {
        tool.removeList(0);
    }
    // At the minimum number of boxes, removeList leaves the count unchanged.
    tool.removeList(0);
    EXPECT_EQ(tool.lists(), kFewestCountedLists);
}

TEST(CountingToolTest, ResultGoesStaleOnAnyChangeAndSurvivesARefusal) {
    // "ab" is noted and not counted; with default bounds of 2, only 34, held by both boxes, is
    // counted. countsView lists the highest votes first.
    CountingTool tool = toolWith({"12 34", "34 ab"}, 0, 0);
    ASSERT_TRUE(tool.count());
    EXPECT_EQ(tool.resultText(), "34 ");
    EXPECT_FALSE(tool.stale());
    EXPECT_THAT(tool.unreadNote(), HasSubstr("B组 中有 1 个不是 2 位数字的号码，不参与计数：ab"));
    EXPECT_EQ(tool.countsView(), "34\t2\n12\t1\n");

    // Editing a box marks the result stale; the 3-digit list then makes count() refuse, yet the
    // earlier result is kept.
    tool.setList(1, "345");
    EXPECT_TRUE(tool.stale());
    EXPECT_EQ(tool.staleNote(), kStaleCountNote);
    EXPECT_FALSE(tool.count());
    EXPECT_EQ(tool.resultText(), "34 ");

    tool.setList(1, "12");
    // Two boxes are the minimum, so this removal does nothing and the count below still uses both
    // boxes.
    tool.removeList(0); // too few boxes: nothing happens
    ASSERT_TRUE(tool.count());
    EXPECT_EQ(tool.resultText(), "12 ");
    tool.setMost(1);
    EXPECT_TRUE(tool.stale());
    // clearResult drops the result and also clears the stale flag.
    tool.clearResult();
    EXPECT_FALSE(tool.hasResult());
    EXPECT_FALSE(tool.stale());
}

} // namespace
} // namespace zorvane::merge

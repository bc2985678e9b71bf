/*
 * Tests the engine that folds condition rows into one number set. combineRowSets is fed per-row
 * sets parsed straight from each row's text, so the fold rules are checked without a reader.
 * generate reads rows through a reader, either in place or on a WorkerPool, and either keeps each
 * row's set or passes it to a visitor. It refuses unreadable rows before evaluating any row, and
 * it fails the whole run when one row fails, both when called directly and through
 * startGeneration's future.
 */
#include "engine/generation.h"
#include "engine/number_list.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <mutex>

namespace zorvane {
namespace {

using test::startGeneration;

// Rows of the compound kind whose fields are a number list: the echo registry's filter returns
// those fields as the row's list.
ConditionRecord keep(const std::string& list) {
    // The text is the prefix followed by the list unchanged, so CombineTest can strip the same
    // prefix back off; keep and drop differ only in the third field, which marks the row as
    // retained.
    return {"复式 " + list, 201, true};
}
ConditionRecord drop(const std::string& list) {
    return {"复式 " + list, 201, false};
}

// Shared by every test that needs no hook; AnUnreadableRowRefusesTheRun makes its own reader so
// that its counter stays local.
const test::EchoReader kEcho;

// The name becomes the gtest case name through the lambda in INSTANTIATE_TEST_SUITE_P; options are
// brace-initialised positionally, with the star count first.
struct CombineCase {
    const char* name;
    std::vector<ConditionRecord> rows;
    GenerationOptions options;
    std::string expected;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

// Only the result text needs to be written by hand: the expected count is taken from the expected
// text and the caption from that count.
TEST_P(CombineTest, FoldsTheRowLists) {
    const auto& c = GetParam();
    std::vector<StarSet> rowSets;
    for (const auto& r : c.rows) {
        // The prefix length is measured in bytes on a std::string, the same way keep built the
        // text, so substr leaves exactly the list.
        rowSets.push_back(
            starSetOfList(r.text.substr(std::string("复式 ").size()), c.options.stars));
    }
    const GenerationResult result = combineRowSets(c.rows, rowSets, c.options);
    EXPECT_EQ(result.text(), c.expected);
    EXPECT_EQ(result.count, count(c.expected, c.options.stars));
    EXPECT_EQ(result.countCaption, countCaption(result.count));
}

// Every two-digit number from 00 to 99 except 03, 05 and 07: when no row is retained, the excluded
// rows are taken away from the full range.
const std::string kAllButThree = [] {
    std::string s;
    for (int v = 0; v < 100; ++v) {
        if (v != 3 && v != 5 && v != 7) {
            appendNumber(s, v, 2);
        }
    }
    return s;
}();

// Traced: retained {01,02,03} and {02,03,04} intersect to {02,03}; union mode joins {01,05} and
// {01,09} to {01,05,09}, and dropping 09 leaves 01 05; an excluded 02 that comes before a retained
// {01,02,03} still removes 02; output is ascending whatever the input order ("05 03 " gives "03 05
// "). Complementing the empty set gives the full 3-star list, and complementing the full list
// before grouping leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, CombineTest,
    ::testing::Values(
        CombineCase{"one_retained_row", {keep("05 03 ")}, {2}, "03 05 "},
        CombineCase{
            "retained_rows_intersect", {keep("01 02 03 "), keep("02 03 04 ")}, {2}, "02 03 "},
        // Conflicting retained rows leave nothing, whatever follows.
        CombineCase{
            "disjoint_retained_then_another", {keep("01 "), keep("02 "), keep("03 ")}, {2}, ""},
        CombineCase{"first_retained_row_empty", {keep(""), keep("03 ")}, {2}, ""},
        CombineCase{"union_of_retained_then_excluded",
                    {keep("05 01 "), keep("01 09 "), drop("09 ")},
                    {2, true},
                    "01 05 "},
        CombineCase{"only_excluded_rows", {drop("03 05 "), drop("07 ")}, {2}, kAllButThree},
        CombineCase{
            "excluded_row_before_retained", {drop("02 "), keep("01 02 03 ")}, {2}, "01 03 "},
        CombineCase{
            "complement_of_nothing_is_everything", {keep("")}, {3, false, true}, fullList(3)},
        CombineCase{"complement_then_group", {keep(fullList(2))}, {2, false, true, true}, ""},
        CombineCase{"group_selection", {keep("10 01 22 ")}, {2, false, false, true}, "01 22 "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Each row holds one distinct number, so a set stored in the wrong slot would fail to round-trip
// to that row's text.
TEST(GenerationTest, EachSlotHoldsItsOwnRowsList) {
    for (int stars = 2; stars <= 5; ++stars) {
        std::vector<ConditionRecord> rows;
        for (int r = 0; r < 8; ++r) {
            std::string list;
            appendNumber(list, r, stars);
            rows.push_back(ConditionRecord{"复式 " + list, 201, r == 0});
        }
        const GenerationResult result = zorvane::generate(rows, {stars}, kEcho, RowSets::Kept);
        ASSERT_EQ(result.rowSets.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ("复式 " + numberList(result.rowSets[r]), rows[r].text)
                << "stars " << stars << " row " << r;
        }
        // The retained row 0 holds only 0, and the excluded rows hold 1 to 7, none of which is in
        // it, so the result is row 0's set unchanged.
        EXPECT_EQ(result.numbers, result.rowSets[0]);
    }
}

// A run that drops its row sets still hands each row's set, once, to whoever visits the rows,
// whether the rows run in place (few stars) or on the pool.
TEST(GenerationTest, EveryRowIsVisitedOnceWithItsOwnSet) {
    WorkerPool pool(kPoolWorkers);
    for (int stars : {3, 5}) {
        std::vector<ConditionRecord> rows;
        for (int r = 0; r < 12; ++r) {
            std::string list;
            appendNumber(list, r, stars);
            appendNumber(list, r + 1, stars);
            // Rows 0, 3, 6 and 9 are excluded and the rest retained. The dropped run is compared
            // with the Kept run, so the test does not depend on what the fold produces.
            rows.push_back(ConditionRecord{"复式 " + list, 201, r % 3 != 0});
        }
        const GenerationResult kept = zorvane::generate(rows, {stars}, kEcho, RowSets::Kept);
        // The visitor can be called from pool threads, so every write to visited is made under
        // this lock; visited.at throws if a row index is out of range.
        std::mutex mutex;
        std::vector<std::vector<StarSet>> visited(rows.size());
        const GenerationResult dropped = zorvane::generate(
            rows, {stars}, kEcho, RowSets::Dropped, &pool, [&](std::size_t r, const StarSet& set) {
                const std::lock_guard lock(mutex);
                visited.at(r).push_back(set);
            });
        EXPECT_EQ(dropped.numbers, kept.numbers) << stars;
        EXPECT_TRUE(dropped.rowSets.empty()) << stars;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(visited[r].size(), 1u) << "stars " << stars << " row " << r;
            EXPECT_EQ(visited[r][0], kept.rowSets[r]) << "stars " << stars << " row " << r;
        }
    }
}

TEST(GenerationTest, NoRowsGivesAnEmptyResult) {
    const GenerationResult result = zorvane::generate(std::vector<ConditionRecord>{}, {4}, kEcho);
    EXPECT_EQ(result.text(), "");
    EXPECT_EQ(result.countCaption, "0注");
    EXPECT_TRUE(result.rowSets.empty());
}

// A row that cannot be read stops the run before anything is evaluated, naming the row.
TEST(GenerationTest, AnUnreadableRowRefusesTheRun) {
    // The hook adds one to evaluated for each row that reaches the reader; the final check expects
    // none.
    test::EchoReader reader;
    int evaluated = 0;
    reader.hook = [&evaluated](const ConditionRecord&) { ++evaluated; };
    try {
        // The unreadable row is last, after two readable ones, so the check must scan every row
        // before it evaluates any.
        zorvane::generate(std::vector<ConditionRecord>{keep("01 "), drop("02 "), {"x", 999, false}},
                          {2}, reader);
        FAIL() << "the run went on";
    } catch (const UnreadableCondition& e) {
        // row() is zero-based while the message in what() counts from one, so index 2 appears as
        // the third row.
        EXPECT_EQ(e.row(), 2u);
        EXPECT_EQ(e.reason(), "未知的条件类型 999");
        EXPECT_STREQ(e.what(), "第3行：未知的条件类型 999");
    }
    EXPECT_EQ(evaluated, 0);
    // findUnreadableRow returns something that can be tested as a boolean and dereferenced: it
    // points to the first unreadable row, or is empty when every row reads.
    EXPECT_EQ(
        findUnreadableRow(std::vector<ConditionRecord>{keep("01 "), {"x", 999, true}}, 2, reader)
            ->row(),
        1u);
    EXPECT_FALSE(findUnreadableRow(std::vector<ConditionRecord>{keep("01 ")}, 2, reader));
}

// A row whose evaluation fails fails the run: an excluded row never silently excludes nothing.
TEST(GenerationTest, AFailedRowFailsTheWholeRun) {
    // The failing row is tried both retained and excluded, followed by eight more rows, and the
    // same failure is expected from the direct call and from the future's get().
    for (bool retain : {true, false}) {
        std::vector<ConditionRecord> rows = {keep("01 02 "), {"复式 throw", 201, retain}};
        for (int i = 0; i < 8; ++i) {
            rows.push_back(drop("03 "));
        }
        EXPECT_THROW(zorvane::generate(rows, {2}, kEcho), GenerationFailure);
        auto future = startGeneration(rows, {2}, kEcho);
        try {
            future.get();
            FAIL() << "the run gave a result";
        } catch (const GenerationFailure& e) {
            EXPECT_STREQ(e.what(), "内存不足");
        }
    }
}

TEST(GenerationTest, StartGenerationDeliversThroughAFuture) {
    // {12} intersected with {12,34} leaves {12}: one number, captioned 1注.
    auto future =
        startGeneration(std::vector<ConditionRecord>{keep("12 "), keep("12 34 ")}, {2}, kEcho);
    const GenerationResult result = future.get();
    EXPECT_EQ(result.text(), "12 ");
    EXPECT_EQ(result.countCaption, "1注");
}

// Far more rows than workers: the pool takes them in turn, no thread per row.
TEST(GenerationTest, ManyRowsRunOnTheBoundedPool) {
    // 40000 identical retained rows intersect to {07,08}, the final excluded 08 leaves 07, and one
    // set is still kept per row, 40001 in all.
    std::vector<ConditionRecord> rows(40000, keep("07 08 "));
    rows.push_back(drop("08 "));
    const GenerationResult result = zorvane::generate(rows, {2}, kEcho, RowSets::Kept);
    EXPECT_EQ(result.text(), "07 ");
    EXPECT_EQ(result.rowSets.size(), rows.size());
}

} // namespace
} // namespace zorvane

#include "engine/generation.h"
#include "engine/number_list.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

// Rows of the compound kind whose fields are a number list: the echo registry's filter returns
// those fields as the row's list.
ConditionRecord keep(const std::string& list) {
    return {"复式 " + list, 201, true};
}
ConditionRecord drop(const std::string& list) {
    return {"复式 " + list, 201, false};
}

// A registry whose only filter hands back its fields, so a row is its own list.
const FilterRegistry& echoRegistry() {
    static const FilterRegistry registry = [] {
        FilterRegistry r;
        for (int stars = 2; stars <= 5; ++stars) {
            r.add(201, stars, [](const FilterArgs& a) { return a.first; });
        }
        return r;
    }();
    return registry;
}

struct CombineCase {
    const char* name;
    std::vector<ConditionRecord> rows;
    GenerationOptions options;
    std::string expected;
};

class CombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineTest, FoldsTheRowLists) {
    const auto& c = GetParam();
    std::vector<std::string> rowLists;
    for (const auto& r : c.rows) {
        rowLists.push_back(r.text.substr(std::string("复式 ").size()));
    }
    const GenerationResult result = combineRowLists(c.rows, rowLists, c.options);
    EXPECT_EQ(result.text, c.expected);
    EXPECT_EQ(result.count, count(c.expected, c.options.stars));
    EXPECT_EQ(result.countCaption, countCaption(result.count));
}

const std::string kAllButThree = [] {
    std::string s;
    for (int v = 0; v < 100; ++v) {
        if (v != 3 && v != 5 && v != 7) {
            appendNumber(s, v, 2);
        }
    }
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Rows, CombineTest,
    ::testing::Values(
        CombineCase{"one_retained_row_kept_as_produced", {keep("05 03 ")}, {2}, "05 03 "},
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
        CombineCase{"group_selection", {keep("10 01 22 ")}, {2, false, false, true}, "10 22 "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GenerationTest, EachSlotHoldsItsOwnRowsList) {
    for (int stars = 2; stars <= 5; ++stars) {
        std::vector<ConditionRecord> rows;
        for (int r = 0; r < 8; ++r) {
            std::string list;
            appendNumber(list, r, stars);
            rows.push_back(ConditionRecord{"复式 " + list, 201, r == 0});
        }
        const GenerationResult result = generate(rows, {stars}, echoRegistry());
        ASSERT_EQ(result.rowLists.size(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ("复式 " + result.rowLists[r], rows[r].text)
                << "stars " << stars << " row " << r;
        }
        EXPECT_EQ(result.text, result.rowLists[0]);
    }
}

TEST(GenerationTest, NoRowsGivesAnEmptyResult) {
    const GenerationResult result = generate({}, {4});
    EXPECT_EQ(result.text, "");
    EXPECT_TRUE(result.rowLists.empty());
}

TEST(GenerationTest, UnknownKindRowsAreEmptyAndTheRunGoesOn) {
    const GenerationResult result = generate({{"x", 999, false}, drop("01 ")}, {2}, echoRegistry());
    EXPECT_EQ(result.rowLists[0], "");
    EXPECT_EQ(result.count, 99);
}

TEST(GenerationTest, StartGenerationDeliversThroughAFuture) {
    auto future = startGeneration({keep("12 "), keep("12 34 ")}, {2}, echoRegistry());
    const GenerationResult result = future.get();
    EXPECT_EQ(result.text, "12 ");
    EXPECT_EQ(result.countCaption, "1注");
}

} // namespace
} // namespace zorvane

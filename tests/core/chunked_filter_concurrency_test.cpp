// Runs of the five-chunk engine side by side: each run owns its chunks, so rows of kind 202 in one
// generate run, and other users of the engine, never see each other's numbers.

#include "conditions/banker/positional_filters.h"
#include "conditions/condition_kinds.h"
#include "core/test_support.h"
#include "engine/chunked_filter.h"
#include "engine/generation.h"
#include "engine/number_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zorvane {
namespace {

struct PositionalRun {
    int stars;
    const char* text;
    PositionVariant variant;
};

const std::vector<PositionalRun>& runs() {
    static const std::vector<PositionalRun> all = {
        {3, "1,23,4=12", PositionVariant::Plain},
        {4, ",,,0=1", PositionVariant::PairSpan},
        {5, "0,,,,=1", PositionVariant::PairSum},
        {4, "13,57,,9=0", PositionVariant::PairDifference},
        {2, "1,2=1", PositionVariant::Plain},
        {5, "13,24,35,46,57=23", PositionVariant::Plain},
    };
    return all;
}

// Every run here ends within a second or two unless the pool is broken.
constexpr std::chrono::seconds kDeadline{20};

TEST(ChunkedFilterConcurrency, SideBySideRunsGiveTheirOwnResults) {
    test::Deadline deadline(kDeadline, "the single runs that give the expected lists");
    std::vector<StarSet> expected;
    for (const PositionalRun& r : runs()) {
        expected.push_back(positionalFilter(r.stars, r.text, r.variant));
    }
    constexpr int kRounds = 3;
    std::vector<std::vector<StarSet>> got(runs().size());
    std::vector<std::string> ends(runs().size());
    deadline.waitingFor("six callers of the five-chunk engine side by side to end");
    {
        std::vector<std::jthread> callers;
        for (std::size_t i = 0; i < runs().size(); ++i) {
            callers.emplace_back([i, &got] {
                const PositionalRun& r = runs()[i];
                for (int round = 0; round < kRounds; ++round) {
                    got[i].push_back(positionalFilter(r.stars, r.text, r.variant));
                }
            });
        }
        // Another user of the engine with a test of its own, as the merge tool's conversion.
        callers.emplace_back([&ends] {
            for (std::size_t i = 0; i < ends.size(); ++i) {
                ends[i] = filterInChunks(fullList(4), [i](std::string_view n) {
                    return n.back() == static_cast<char>('0' + i);
                });
            }
        });
    }
    for (std::size_t i = 0; i < runs().size(); ++i) {
        ASSERT_EQ(got[i].size(), static_cast<std::size_t>(kRounds));
        for (const StarSet& result : got[i]) {
            EXPECT_EQ(result, expected[i]) << "run " << i;
        }
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(count(ends[i], 4), 1000);
        EXPECT_EQ(ends[i].substr(0, 5), "000" + std::to_string(i) + " ");
    }
}

// Five rows of kind 202 in one five-star generate run: every slot holds its own row's list.
TEST(ChunkedFilterConcurrency, FiveRowsOfKind202InOneRun) {
    const std::vector<std::string> fields = {"0,,,,", ",0,,,", ",,0,,", ",,,0,", ",,,,0"};
    std::vector<ConditionRecord> rows;
    for (const std::string& f : fields) {
        rows.push_back({"定位 " + f + " = 1", 202, true});
    }
    GenerationOptions options;
    options.stars = 5;
    const test::Deadline deadline(kDeadline, "five rows of kind 202 in one run to end");
    for (int round = 0; round < 3; ++round) {
        const GenerationResult result = generate(rows, options, conditionKinds(), RowSets::Kept);
        ASSERT_EQ(result.rowSets.size(), fields.size());
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const std::string slot = numberList(result.rowSets[k]);
            ASSERT_EQ(count(slot, 5), 10000) << "row " << k;
            // position k is 0 in every number of row k
            bool allZero = true;
            for (std::size_t at = k; at < slot.size(); at += 6) {
                allZero = allZero && slot[at] == '0';
            }
            EXPECT_TRUE(allZero) << "row " << k;
        }
        EXPECT_EQ(result.text(), "00000 ");
    }
}

} // namespace
} // namespace zorvane

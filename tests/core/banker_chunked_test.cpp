// The five-chunk engine: its chunk bounds, its order, and kind 202 run on it against a single
// pass of the same hit test over the whole list.

#include "conditions/banker/positional_filters.h"
#include "engine/chunked_filter.h"
#include "engine/number_list.h"
#include "engine/star_set.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace zorvane {
namespace {

using Bounds = std::pair<std::size_t, std::size_t>;

// Each case lists the five expected half-open ranges for a list of n numbers. The expected widths
// are n/5 with integer division, and the last range runs on to n. For n = 7 the width is 1, so the
// ranges are [0,1) through [3,4), and the last is [4,7). For n = 3 the width is 0, so four empty
// ranges sit at 0 and the last range holds all three numbers.
TEST(ChunkBounds, FourEqualChunksAndTheRemainderInTheLast) {
    const std::vector<std::pair<std::size_t, std::vector<Bounds>>> cases = {
        {100, {{0, 20}, {20, 40}, {40, 60}, {60, 80}, {80, 100}}},
        {100000, {{0, 20000}, {20000, 40000}, {40000, 60000}, {60000, 80000}, {80000, 100000}}},
        {7, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 7}}},
        {3, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& [n, want] : cases) {
        // The loop index k selects the matching entry of the five-entry table, so kChunks has to
        // match the table's length.
        for (int k = 0; k < kChunks; ++k) {
            EXPECT_EQ(chunkBounds(n, k), want[static_cast<std::size_t>(k)]) << n << " chunk " << k;
        }
    }
}

TEST(FilterInChunks, TestsEveryNumberOnceAndKeepsTheInputOrder) {
    // Each pair is a space-terminated list and the count of numbers in it. The empty list expects
    // no calls at all. The last list repeats 5, so it expects 11 calls: duplicates are tested as
    // often as they occur.
    const std::vector<std::pair<std::string, int>> lists = {{"9 3 7 1 8 2 5 ", 7},
                                                            {"31 12 04 ", 3},
                                                            {"42 ", 1},
                                                            {"", 0},
                                                            {"5 4 3 2 1 0 9 8 7 6 5 ", 11}};
    for (const auto& [list, numbers] : lists) {
        // The counter is atomic so the call count stays exact even if the predicate runs on more
        // than one thread at once.
        std::atomic<int> calls{0};
        const std::string all = filterInChunks(list, [&calls](std::string_view) {
            calls.fetch_add(1, std::memory_order_relaxed);
            return true;
        });
        // Keeping every number must return the input byte for byte, which shows both the order and
        // each trailing space are kept.
        EXPECT_EQ(all, list);
        EXPECT_EQ(calls.load(), numbers) << list;
    }
    // Only numbers whose first digit is above '4' survive, and they keep their input order: 9 7 8
    // 5.
    EXPECT_EQ(filterInChunks("9 3 7 1 8 2 5 ", [](std::string_view n) { return n[0] > '4'; }),
              "9 7 8 5 ");
    // Rejecting every number gives the empty string, not a lone space.
    EXPECT_EQ(filterInChunks("00 01 02 03 04 05 06 ", [](std::string_view) { return false; }), "");
}

TEST(NumberIndex, AddressesTheNumbersExactlyAsTheyAreSplit) {
    // The inputs include doubled, leading and missing trailing spaces, mixed widths and letters.
    // The index only has to agree with splitNumbers on each of them, whatever splitNumbers makes
    // of them.
    for (const char* list : {"00 01 02 ", "12  34 ", "1 23 4 ", "12 34", " 12 ", "123 456 7 ", "",
                             " ", "ab cd ", "12 34 5"}) {
        const std::vector<std::string_view> pieces = splitNumbers(list);
        const NumberIndex index(list);
        // This is an ASSERT rather than an EXPECT, so a size mismatch stops the case before
        // index[i] is read past its end.
        ASSERT_EQ(index.size(), pieces.size()) << "[" << list << "]";
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(index[i], pieces[i]) << "[" << list << "] number " << i;
        }
    }
}

// Kind 202 on the engine equals the hit test applied to the full list in one pass, for every
// variant and star count.
TEST(PositionalFilter, ChunkedRunEqualsASinglePass) {
    const std::vector<PositionVariant> variants = {PositionVariant::Plain, PositionVariant::PairSum,
                                                   PositionVariant::PairDifference,
                                                   PositionVariant::PairSpan};
    // These texts are indexed by stars - 2, so each row holds one field per position for its star
    // count, then "=" and the accepted hit counts.
    const std::vector<std::vector<std::string>> texts = {
        {"1,2=1", "05,=0", "13,79=12", ",=0"},
        {"1,23,4=12", "0,,9=1", "13,57,9=23", "0123,4,56789=0"},
        {"1,2,3,4=234", ",,,0=1", "09,18,27,36=0", "5,5,5,5=4"},
        {"1,2,3,4,5=345", "0,,,,=1", "13,24,35,46,57=012", "1,,3,,5=2"},
    };
    for (int stars = 2; stars <= 5; ++stars) {
        const std::string full = fullList(stars);
        const std::vector<std::string_view> numbers = splitNumbers(full);
        for (PositionVariant variant : variants) {
            for (const std::string& text : texts[static_cast<std::size_t>(stars - 2)]) {
                const auto test = PositionalHitTest::parse(stars, text, variant);
                // parse yields nothing for a text it cannot read, and the dereference below relies
                // on this check.
                ASSERT_TRUE(test) << text;
                // The reference is built in the same "number space" form that numberList writes,
                // so the two strings can be compared directly.
                std::string single;
                for (std::string_view n : numbers) {
                    if ((*test)(n)) {
                        single.append(n);
                        single.push_back(' ');
                    }
                }
                EXPECT_EQ(numberList(positionalFilter(stars, text, variant)), single)
                    << stars << " stars, variant " << static_cast<int>(variant) << ", " << text;
            }
        }
    }
}

} // namespace
} // namespace zorvane

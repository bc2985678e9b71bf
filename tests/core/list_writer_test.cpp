// Output written through one buffer: the same bytes as the whole text, however the buffer is cut,
// and a failed write stops the output and says so.

#include "engine/list_writer.h"
#include "engine/number_list.h"
#include "engine/star_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace zorvane {
namespace {

TEST(ListWriterTest, WritesTheSameBytesAsTheWholeText) {
    StarSet sparse(5);
    for (int v : {0, 7, 63, 64, 65535, 99999}) {
        sparse.insert(v);
    }
    StarSet oddTwo(2);
    for (int v = 1; v < 100; v += 2) {
        oddTwo.insert(v);
    }
    // The full five-star list is 600000 bytes: the buffer fills and drains many times.
    for (const StarSet& set : {StarSet::full(5), StarSet::full(4), sparse, oddTwo, StarSet(3)}) {
        std::string out;
        ListWriter writer = ListWriter::toString(out);
        writer.text("head\t");
        writer.decimal(1234567);
        writer.character('\n');
        writer.numbers(set);
        writer.text("\n");
        ASSERT_TRUE(writer.flush());
        EXPECT_EQ(out, "head\t1234567\n" + numberList(set) + "\n") << set.size();
    }
}

TEST(ListWriterTest, AFailedWriteDropsTheRestAndKeepsItsError) {
    int calls = 0;
    std::string written;
    ListWriter writer([&](std::string_view bytes) {
        if (++calls == 2) {
            errno = ENOSPC;
            return false;
        }
        written.append(bytes);
        return true;
    });
    writer.numbers(StarSet::full(5));
    EXPECT_FALSE(writer.flush());
    EXPECT_EQ(writer.error(), ENOSPC);
    EXPECT_EQ(calls, 2); // nothing handed on after the failure
    EXPECT_EQ(writer.written(), written.size());
    EXPECT_LT(written.size(), fullList(5).size());
    EXPECT_EQ(written, fullList(5).substr(0, written.size()));
}

} // namespace
} // namespace zorvane

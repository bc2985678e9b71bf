// The worker pool of a generation run: at most five rows at a time, started in row order, a
// new one as soon as a place frees up. The runs use a pool of five places of their own, so that
// the test does not depend on the cores of the machine.

#include "core/test_support.h"
#include "engine/generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvane {
namespace {

using test::startGeneration;

// Filters that announce their start and then wait until the test releases their row.
class GatedFilters {
public:
    explicit GatedFilters(int rows) : released_(static_cast<std::size_t>(rows), false) {
        reader_.hook = [this](const ConditionRecord& record) {
            const int row = std::stoi(record.text.substr(std::string("复式 ").size()));
            std::unique_lock lock(mutex_);
            started_.push_back(row);
            ++active_;
            maxActive_ = std::max(maxActive_, active_);
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_[static_cast<std::size_t>(row)]; });
            --active_;
        };
    }
    const ConditionReader& reader() const { return reader_; }

    void release(int row) {
        std::lock_guard lock(mutex_);
        released_[static_cast<std::size_t>(row)] = true;
        changed_.notify_all();
    }
    void releaseAll() {
        std::lock_guard lock(mutex_);
        std::fill(released_.begin(), released_.end(), true);
        changed_.notify_all();
    }
    // Waits (bounded, so a broken pool fails instead of hanging) until `n` rows have started.
    bool waitForStarted(std::size_t n,
                        std::chrono::milliseconds atMost = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, atMost, [&] { return started_.size() >= n; });
    }
    std::vector<int> started() {
        std::lock_guard lock(mutex_);
        return started_;
    }
    int maxActive() {
        std::lock_guard lock(mutex_);
        return maxActive_;
    }

private:
    test::EchoReader reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> released_;
    std::vector<int> started_;
    int active_ = 0;
    int maxActive_ = 0;
};

std::string fourDigits(int r) {
    std::string n = std::to_string(r);
    return std::string(4 - n.size(), '0') + n;
}

// Rows of four stars, the smallest star count whose rows go to the pool.
std::vector<ConditionRecord> numberedRows(int n) {
    std::vector<ConditionRecord> rows;
    for (int r = 0; r < n; ++r) {
        rows.push_back({"复式 " + fourDigits(r), 201, false});
    }
    return rows;
}

// Every wait of these tests ends within milliseconds unless the pool is broken; past the
// deadline the program ends, naming the wait.
constexpr std::chrono::seconds kDeadline{10};

TEST(GenerationPoolTest, SixthRowStartsAsSoonAsOneOfTheFirstFiveHasStored) {
    test::Deadline deadline(kDeadline, "the first five rows to start");
    WorkerPool pool(kPoolWorkers);
    GatedFilters gates(7);
    auto run = startGeneration(numberedRows(7), {4}, gates.reader(), RowSets::Kept, &pool);

    ASSERT_TRUE(gates.waitForStarted(5));
    std::vector<int> first = gates.started();
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(gates.maxActive(), 5);

    deadline.waitingFor("the sixth row to start once the fourth was released");
    gates.release(3);
    ASSERT_TRUE(gates.waitForStarted(6));
    EXPECT_EQ(gates.started().back(), 5); // rows start in row order
    EXPECT_EQ(gates.maxActive(), 5);      // the others are still held

    deadline.waitingFor("the run to end once every row was released");
    gates.releaseAll();
    const GenerationResult result = run.get();
    EXPECT_EQ(gates.maxActive(), 5);
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(numberList(result.rowSets[static_cast<std::size_t>(r)]), fourDigits(r) + " ");
    }
    EXPECT_EQ(result.count, 9993); // every four-star number but the seven rows' own
}

// Rows are folded as their turn comes: while row 0 is held, rows run at most the pool's places
// ahead of it, so a slow first row never leaves every other row's set waiting in memory.
TEST(GenerationPoolTest, RowsRunAtMostThePlacesAheadOfTheNextToFold) {
    test::Deadline deadline(kDeadline, "three rows to start on a pool of two places");
    WorkerPool pool(2);
    GatedFilters gates(6);
    for (int r = 1; r < 6; ++r) {
        gates.release(r);
    }
    auto run = startGeneration(numberedRows(6), {4}, gates.reader(), RowSets::Dropped, &pool);
    ASSERT_TRUE(gates.waitForStarted(3));
    EXPECT_FALSE(gates.waitForStarted(4, std::chrono::milliseconds(200)));
    EXPECT_LE(gates.maxActive(), 2);

    deadline.waitingFor("the run to end once the first row was released");
    gates.release(0);
    const GenerationResult result = run.get();
    EXPECT_EQ(gates.started().size(), 6u);
    EXPECT_TRUE(result.rowSets.empty());
    EXPECT_EQ(result.count, 9994);
}

// A batch handed in from a running task runs inline on that task's thread; a pool of one place
// runs everything on the caller's thread, in order.
TEST(WorkerPoolTest, NestedBatchesAndSinglePlacePoolsRunInline) {
    test::Deadline deadline(kDeadline, "nested batches on a pool of five places to end");
    WorkerPool pool(kPoolWorkers);
    std::mutex mutex;
    std::vector<bool> sameThread;
    pool.runEach(4, [&](std::size_t) {
        const auto outer = std::this_thread::get_id();
        pool.runEach(3, [&](std::size_t) {
            std::lock_guard lock(mutex);
            sameThread.push_back(std::this_thread::get_id() == outer);
        });
    });
    EXPECT_EQ(sameThread, std::vector<bool>(12, true));

    deadline.waitingFor("a pool of one place to run five tasks");
    WorkerPool single(1);
    std::vector<std::size_t> order;
    const auto caller = std::this_thread::get_id();
    single.runEach(5, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(GenerationPoolTest, TwoRunsSideBySideKeepTheirOwnSlots) {
    const test::Deadline deadline(kDeadline, "four runs side by side to end");
    const test::EchoReader echo;
    std::vector<std::future<GenerationResult>> runs;
    for (int i = 0; i < 4; ++i) {
        std::vector<ConditionRecord> rows;
        for (int r = 0; r < 12; ++r) {
            rows.push_back({"复式 " + std::to_string(100 + i * 100 + r) + " ", 201, true});
        }
        runs.push_back(startGeneration(rows, {3, true}, echo));
    }
    for (int i = 0; i < 4; ++i) {
        const GenerationResult result = runs[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(result.count, 12);
        EXPECT_EQ(result.text().substr(0, 4), std::to_string(100 + i * 100) + " ");
    }
}

} // namespace
} // namespace zorvane

// The worker pool of a generation run: at most five rows at a time, started in row order, a
// new one as soon as a place frees up.

#include "engine/generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace zorvane {
namespace {

// Filters that announce their start and then wait until the test releases their row.
class GatedFilters {
public:
    explicit GatedFilters(int rows) : released_(static_cast<std::size_t>(rows), false) {
        registry_.add(201, 2, [this](const FilterArgs& a) {
            const int row = std::stoi(a.first);
            std::unique_lock lock(mutex_);
            started_.push_back(row);
            ++active_;
            maxActive_ = std::max(maxActive_, active_);
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_[static_cast<std::size_t>(row)]; });
            --active_;
            return a.first + " ";
        });
    }
    const FilterRegistry& registry() const { return registry_; }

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
    bool waitForStarted(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return started_.size() >= n; });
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
    FilterRegistry registry_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> released_;
    std::vector<int> started_;
    int active_ = 0;
    int maxActive_ = 0;
};

std::vector<ConditionRecord> numberedRows(int n) {
    std::vector<ConditionRecord> rows;
    for (int r = 0; r < n; ++r) {
        rows.push_back(
            {"复式 " + (r < 10 ? "0" + std::to_string(r) : std::to_string(r)), 201, false});
    }
    return rows;
}

TEST(GenerationPoolTest, SixthRowStartsAsSoonAsOneOfTheFirstFiveHasStored) {
    GatedFilters gates(7);
    auto run = startGeneration(numberedRows(7), {2}, gates.registry());

    ASSERT_TRUE(gates.waitForStarted(5));
    std::vector<int> first = gates.started();
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(gates.maxActive(), 5);

    gates.release(3);
    ASSERT_TRUE(gates.waitForStarted(6));
    EXPECT_EQ(gates.started().back(), 5); // rows start in row order
    EXPECT_EQ(gates.maxActive(), 5);      // the others are still held

    gates.releaseAll();
    const GenerationResult result = run.get();
    EXPECT_EQ(gates.maxActive(), 5);
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(result.rowLists[static_cast<std::size_t>(r)],
                  (r < 10 ? "0" + std::to_string(r) : std::to_string(r)) + " ");
    }
    EXPECT_EQ(result.count, 93); // every two-star number but the seven rows' own
}

TEST(GenerationPoolTest, TwoRunsSideBySideKeepTheirOwnSlots) {
    FilterRegistry echo;
    echo.add(201, 3, [](const FilterArgs& a) { return a.first; });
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
        EXPECT_EQ(result.text.substr(0, 4), std::to_string(100 + i * 100) + " ");
    }
}

} // namespace
} // namespace zorvane

#include "engine/generation.h"

#include "engine/number_list.h"
#include "engine/number_set.h"
#include "engine/star_worker.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zorvane {

GenerationResult combineRowLists(const std::vector<ConditionRecord>& rows,
                                 std::vector<std::string> rowLists,
                                 const GenerationOptions& options) {
    GenerationResult result;
    const std::size_t n = std::min(rows.size(), rowLists.size());
    std::size_t retained = 0;
    std::size_t firstRetained = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (rows[i].retain) {
            firstRetained = std::min(firstRetained, i);
            ++retained;
        }
    }
    std::string running;
    bool producedAsSet = false;
    if (retained == 1 && n == 1) {
        running = rowLists[firstRetained]; // the one list, as its filter produced it
    } else if (isValidStarCount(options.stars) && n > 0) {
        // The rows' lists are ascending and free of repeats, so folding them as sets gives the
        // same numbers in the same order as folding the texts, in one pass over each list.
        constexpr NumberSet::Flags kRunning = NumberSet::kIn;
        constexpr NumberSet::Flags kRow = NumberSet::kOther;
        NumberSet set(options.stars);
        bool restricted = false; // a retained row was taken, even if it left nothing
        for (std::size_t i = 0; i < n; ++i) {
            if (!rows[i].retain) {
                continue;
            }
            if (!restricted || options.unionOfRetained) {
                set.mark(rowLists[i], kRunning);
                restricted = true;
            } else {
                set.mark(rowLists[i], kRow);
                set.intersect(kRunning, kRow);
            }
        }
        if (retained < n) {
            if (!restricted) {
                set.markAll(kRunning);
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (!rows[i].retain) {
                    set.mark(rowLists[i], kRow);
                    set.subtract(kRunning, kRow);
                }
            }
        }
        running = options.complement ? set.list(0, kRunning) : set.list(kRunning);
        producedAsSet = true;
    }
    if (options.complement && (retained == 1 && n == 1)) {
        running = complement(running, options.stars);
    }
    if (options.groupSelection) {
        running = groupSelection(running, options.stars);
    }
    // Lists written from the set, or selected from one, are whole records of stars + 1 bytes.
    result.count = producedAsSet ? static_cast<int>(running.size()) / (options.stars + 1)
                                 : count(running, options.stars);
    result.countCaption = countCaption(result.count);
    result.text = std::move(running);
    result.rowLists = std::move(rowLists);
    return result;
}

GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const FilterRegistry& registry) {
    if (rows.empty()) {
        GenerationResult empty;
        empty.countCaption = countCaption(0);
        return empty;
    }
    std::vector<std::string> rowLists(rows.size());
    std::mutex lock;
    std::condition_variable placeFreed;
    int running = 0;
    {
        std::vector<std::jthread> workers;
        workers.reserve(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            {
                std::unique_lock guard(lock);
                placeFreed.wait(guard, [&] { return running < kMaxStarWorkers; });
                ++running;
            }
            workers.emplace_back([&, r] {
                std::string list = evaluateCondition(rows[r], options.stars, registry);
                {
                    std::lock_guard guard(lock);
                    rowLists[r] = std::move(list);
                    --running;
                }
                placeFreed.notify_one();
            });
        }
    } // joins every worker
    return combineRowLists(rows, std::move(rowLists), options);
}

std::future<GenerationResult> startGeneration(std::vector<ConditionRecord> rows,
                                              GenerationOptions options,
                                              const FilterRegistry& registry) {
    return std::async(std::launch::async, [rows = std::move(rows), options, &registry]() mutable {
        return generate(std::move(rows), options, registry);
    });
}

} // namespace zorvane

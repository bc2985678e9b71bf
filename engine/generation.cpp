#include "engine/generation.h"

#include "engine/number_list.h"
#include "engine/star_worker.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zorvane {

GenerationResult combineSlots(const std::vector<ConditionRecord>& rows,
                              std::vector<std::string> slots, const GenerationOptions& options) {
    GenerationResult result;
    const std::size_t n = std::min(rows.size(), slots.size());
    std::string running;
    bool restricted = false; // a retained row has been taken, even if it left nothing
    bool anyExcluded = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!rows[i].retain) {
            anyExcluded = true;
        } else if (!restricted) {
            running = slots[i];
            restricted = true;
        } else if (options.unionOfRetained) {
            running = unionOf(running, slots[i]);
        } else if (!intersection(running, slots[i], running)) {
            running.clear(); // both empty: the intersection stays empty
        }
    }
    if (anyExcluded) {
        if (!restricted) {
            running = fullList(options.stars);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!rows[i].retain && !running.empty()) {
                difference(running, slots[i], running);
            }
        }
    }
    if (options.complement) {
        running = complement(running, options.stars);
    }
    if (options.groupSelection) {
        running = groupSelection(running, options.stars);
    }
    result.count = count(running, options.stars);
    result.countCaption = countCaption(result.count);
    result.text = std::move(running);
    result.slots = std::move(slots);
    return result;
}

GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const FilterRegistry& registry) {
    if (rows.empty()) {
        GenerationResult empty;
        empty.countCaption = countCaption(0);
        return empty;
    }
    std::vector<std::string> slots(rows.size());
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
                    slots[r] = std::move(list);
                    --running;
                }
                placeFreed.notify_one();
            });
        }
    } // joins every worker
    return combineSlots(rows, std::move(slots), options);
}

std::future<GenerationResult> startGeneration(std::vector<ConditionRecord> rows,
                                              GenerationOptions options,
                                              const FilterRegistry& registry) {
    return std::async(std::launch::async,
                      [rows = std::move(rows), options, &registry]() mutable {
                          return generate(std::move(rows), options, registry);
                      });
}

} // namespace zorvane

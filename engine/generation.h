#pragma once
// A generation run: evaluate every condition row on worker threads, at most five at a time,
// then fold the row lists into the result.

#include "engine/condition_record.h"
#include "engine/filter_registry.h"

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace zorvane {

constexpr int kMaxStarWorkers = 5;

struct GenerationOptions {
    int stars = 2;
    bool unionOfRetained = false; // 并集出号
    bool complement = false;      // 反集
    bool groupSelection = false;  // 组选
};

struct GenerationResult {
    std::string text;                  // the result list, as the result box shows it
    int count = 0;                     // numbers in `text`
    std::string countCaption;          // e.g. "120注"
    std::vector<std::string> rowLists; // row i's list in slot i
};

// Folds the row lists: retained rows first (intersection, or union with 并集出号), then the
// excluded rows are subtracted, then complement and group selection. A run with no retained row
// starts its excluded pass from every number of the star count.
GenerationResult combineRowLists(const std::vector<ConditionRecord>& rows,
                                 std::vector<std::string> rowLists,
                                 const GenerationOptions& options);

// Runs the whole generation synchronously on the calling thread and its workers. The rows are
// the run's own copy: editing the list meanwhile cannot change this run.
GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const FilterRegistry& registry = builtinFilters());

// Starts a run on a thread of its own; the future holds its result.
std::future<GenerationResult> startGeneration(std::vector<ConditionRecord> rows,
                                              GenerationOptions options,
                                              const FilterRegistry& registry = builtinFilters());

} // namespace zorvane

#pragma once
// A generation run: read every condition row, evaluate the rows on the worker pool (at most five
// at a time, in row order), then fold the row sets into the result.
//
// A run either succeeds with the whole result or fails with its reason: a row that cannot be read
// stops it before anything runs, and a row whose evaluation fails (out of memory, no thread)
// fails the run instead of counting as an empty list.

#include "engine/condition_reader.h"
#include "engine/condition_record.h"
#include "engine/star_set.h"

#include <future>
#include <optional>
#include <stdexcept>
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
    StarSet numbers;              // the result
    int count = 0;                // numbers in the result
    std::string countCaption;     // e.g. "120注"
    std::vector<StarSet> rowSets; // row i's numbers in slot i

    // The result as a number list, written on demand.
    std::string text() const { return numbers.stars() != 0 ? numberList(numbers) : std::string(); }
};

// A run that could not give its result. `what()` is the reason, in the user's words.
class GenerationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A row whose text its kind cannot read (or whose kind code is unknown).
class UnreadableCondition : public GenerationFailure {
public:
    UnreadableCondition(std::size_t row, std::string reason);
    std::size_t row() const { return row_; }              // 0-based
    const std::string& reason() const { return reason_; } // without the row

private:
    std::size_t row_;
    std::string reason_;
};

// Reads every row; the first unreadable one, or nothing when all can be read.
std::optional<UnreadableCondition> findUnreadableRow(const std::vector<ConditionRecord>& rows,
                                                     int stars, const ConditionReader& reader);

// Folds the row sets: retained rows first (intersection, or union with 并集出号), then the
// excluded rows are subtracted, then complement and group selection. A run with no retained row
// starts its excluded pass from every number of the star count.
GenerationResult combineRowSets(const std::vector<ConditionRecord>& rows,
                                std::vector<StarSet> rowSets, const GenerationOptions& options);

// Runs the whole generation on the calling thread and the shared worker pool. The rows are the
// run's own copy: editing the list meanwhile cannot change this run. Throws UnreadableCondition
// or GenerationFailure.
GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const ConditionReader& reader);

// Starts a run on a thread of its own; the future holds its result or its failure.
std::future<GenerationResult> startGeneration(std::vector<ConditionRecord> rows,
                                              GenerationOptions options,
                                              const ConditionReader& reader);

} // namespace zorvane

#pragma once
// A generation run: read every condition row, evaluate the rows (on the worker pool when the rows
// are large and a core is free: at most five at a time, started in row order), and fold each row
// set into the result as soon as its turn comes, so that only a few row sets are alive at once
// however many rows there are.
//
// A run either succeeds with the whole result or fails with its reason: a row that cannot be read
// stops it before anything runs, and a row whose evaluation fails (out of memory, no thread)
// fails the run instead of counting as an empty list.

#include "engine/condition_reader.h"
#include "engine/condition_record.h"
#include "engine/star_set.h"
#include "engine/worker_pool.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvane {

constexpr int kMaxStarWorkers = kPoolWorkers;

// 容错: a number is kept when the count of rows it fails lies in [low, high]. A retained row
// fails the numbers its list lacks, an excluded row the numbers its list holds. 0-0 is the plain
// combination of the rows, so it counts as off.
struct ToleranceRange {
    int low = 0;
    int high = 0;

    bool active() const { return high > 0; }
    friend bool operator==(const ToleranceRange&, const ToleranceRange&) = default;
};

struct GenerationOptions {
    // Brace lists name the settings in this order: {stars, union, complement, group, 容错}.
    GenerationOptions(int stars_ = 2, bool union_ = false, bool complement_ = false,
                      bool group_ = false, ToleranceRange tolerance_ = {})
        : stars(stars_), unionOfRetained(union_), complement(complement_), groupSelection(group_),
          tolerance(tolerance_) {}

    int stars = 2;
    bool unionOfRetained = false; // 并集出号
    bool complement = false;      // 反集
    bool groupSelection = false;  // 组选
    ToleranceRange tolerance;     // 容错; excludes 并集出号
};

// Why `options` cannot run over `rows` rows (a 容错 range outside 0 <= low <= high <= rows, or
// 容错 together with 并集出号), in the user's words; empty when they can.
std::string optionsProblem(const GenerationOptions& options, std::size_t rows);

// Every number of the star count whose error count over the rows lies in the range, counted
// with bit-sliced counters a word of numbers at a time. `rowSets[i]` belongs to `rows[i]`.
StarSet numbersWithinTolerance(const std::vector<ConditionRecord>& rows,
                               const std::vector<StarSet>& rowSets, int stars,
                               ToleranceRange range);

// For each row, how many numbers of `result` it fails.
std::vector<std::size_t> rowFailures(const std::vector<ConditionRecord>& rows,
                                     const std::vector<StarSet>& rowSets, const StarSet& result);

// What a run keeps besides its result:
// - Dropped: nothing; a run over many rows needs a few sets of memory, not one per row.
// - Counted: no row set either, but after a 容错 run how many numbers of the result each row
//   fails (the row tips), counted in a second pass over the rows.
// - Kept: every row's set (draw checks need them), and the failures after a 容错 run.
enum class RowSets { Dropped, Counted, Kept };

struct GenerationResult {
    StarSet numbers;              // the result
    int count = 0;                // numbers in the result
    std::string countCaption;     // e.g. "120注"
    std::vector<StarSet> rowSets; // row i's numbers in slot i; empty unless they were kept
    // After a 容错 run that kept or counted its rows: how many numbers of the result row i
    // fails, in slot i; empty otherwise.
    std::vector<std::size_t> rowFailures;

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
// starts its excluded pass from every number of the star count. With 容错 on, the numbers within
// the range take the place of the fold. No rows give the empty result.
GenerationResult combineRowSets(const std::vector<ConditionRecord>& rows,
                                std::vector<StarSet> rowSets, const GenerationOptions& options);

// Called with each row's index and set as soon as the row is evaluated, once a row, before the
// set is folded (and dropped): what needs every row's answer but not every row's set at once
// (draw checks, backtests) takes it here. Rows may be visited out of order and on several
// threads at once, each call with a row of its own.
using RowVisit = std::function<void(std::size_t row, const StarSet& set)>;

// Runs the whole generation on the calling thread and `pool` (the shared one when null). The
// rows are the run's own copy: editing the list meanwhile cannot change this run. Throws
// UnreadableCondition or GenerationFailure (also for options that optionsProblem refuses, and
// for anything `visit` throws).
GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const ConditionReader& reader, RowSets rowSets = RowSets::Dropped,
                          WorkerPool* pool = nullptr, const RowVisit& visit = {});

} // namespace zorvane

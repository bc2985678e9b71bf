#include "engine/generation.h"
#include "engine/text_excerpt.h"

#include "engine/number_list.h"
#include "engine/worker_pool.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <system_error>

namespace zorvane {

namespace {

// The reason of a failed evaluation, in the user's words.
std::string failureReason(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const GenerationFailure& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return "内存不足";
    } catch (const std::system_error& e) {
        return std::string("无法启动工作线程：") + e.what();
    } catch (const std::exception& e) {
        return std::string("计算失败：") + e.what();
    } catch (...) {
        return "计算失败";
    }
}

// Star counts whose rows are evaluated on the calling thread.
constexpr int kInlineStars = 3;

} // namespace

UnreadableCondition::UnreadableCondition(std::size_t row, std::string reason)
    : GenerationFailure("第" + std::to_string(row + 1) + "行：" + textExcerpt(reason, 200)),
      row_(row), reason_(textExcerpt(reason, 200)) {}

std::optional<UnreadableCondition> findUnreadableRow(const std::vector<ConditionRecord>& rows,
                                                     int stars, const ConditionReader& reader) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ReadCondition read = reader.read(rows[r], stars);
        if (!read.readable()) {
            return UnreadableCondition(r, std::move(read.error));
        }
    }
    return std::nullopt;
}

std::string optionsProblem(const GenerationOptions& options, std::size_t rows) {
    const ToleranceRange& t = options.tolerance;
    if (t.low < 0 || t.high < t.low) {
        return "容错范围须为 0 <= 下限 <= 上限，不能是 " + std::to_string(t.low) + "-" +
               std::to_string(t.high);
    }
    if (static_cast<std::size_t>(t.high) > rows) {
        return "容错上限 " + std::to_string(t.high) + " 超过条件行数 " + std::to_string(rows);
    }
    if (t.active() && options.unionOfRetained) {
        return "并集出号与容错不能同时使用";
    }
    return {};
}

namespace {

// 容错's error counts, bit-sliced: bit k of the count of every number lives in plane k, so a
// row is added a word of 64 numbers at a time and the counters take a few sets, not one per row.
class FailureCounters {
public:
    using Word = StarSet::Word;

    FailureCounters(int stars, std::size_t rows)
        : words_(StarSet(stars).words().size()),
          planes_(static_cast<std::size_t>(std::bit_width(rows)) * words_, Word{0}) {}

    // Counts a failure for every number the row fails.
    void add(const StarSet& set, bool retain) {
        const std::span<const Word> row = set.words();
        const Word flip = retain ? ~Word{0} : Word{0}; // a retained row fails what it lacks
        const std::size_t bits = planes_.size() / std::max<std::size_t>(words_, 1);
        for (std::size_t w = 0; w < words_; ++w) {
            Word carry = row[w] ^ flip;
            for (std::size_t k = 0; carry != 0 && k < bits; ++k) {
                Word& plane = planes_[k * words_ + w];
                const Word next = plane & carry;
                plane ^= carry;
                carry = next;
            }
        }
    }

    // Every number of the star count whose count lies in the range.
    StarSet within(int stars, ToleranceRange range) const {
        const StarSet all = StarSet::full(stars);
        StarSet out(stars);
        const int bits = static_cast<int>(planes_.size() / std::max<std::size_t>(words_, 1));
        const std::span<const Word> valid = all.words();
        const std::span<Word> target = out.words();
        for (std::size_t w = 0; w < words_; ++w) {
            // The numbers whose count is below `limit`, compared from the top bit down.
            auto below = [&](std::uint64_t limit) -> Word {
                if (limit >> bits != 0) {
                    return ~Word{0};
                }
                Word less = 0;
                Word equal = ~Word{0};
                for (int k = bits - 1; k >= 0; --k) {
                    const Word plane = planes_[static_cast<std::size_t>(k) * words_ + w];
                    if ((limit >> k) & 1u) {
                        less |= equal & ~plane;
                        equal &= plane;
                    } else {
                        equal &= ~plane;
                    }
                }
                return less;
            };
            const Word inRange = ~below(static_cast<std::uint64_t>(range.low)) &
                                 below(static_cast<std::uint64_t>(range.high) + 1);
            target[w] = inRange & valid[w];
        }
        return out;
    }

private:
    std::size_t words_;
    std::vector<Word> planes_; // plane k is words [k * words_, (k + 1) * words_)
};

} // namespace

StarSet numbersWithinTolerance(const std::vector<ConditionRecord>& rows,
                               const std::vector<StarSet>& rowSets, int stars,
                               ToleranceRange range) {
    const std::size_t n = std::min(rows.size(), rowSets.size());
    if (n == 0 || range.low < 0 || range.high < range.low) {
        return StarSet(stars);
    }
    FailureCounters counters(stars, n);
    for (std::size_t r = 0; r < n; ++r) {
        counters.add(rowSets[r], rows[r].retain);
    }
    return counters.within(stars, range);
}

namespace {

// How many numbers of `result` a row with the numbers `row` fails.
std::size_t failuresOf(const StarSet& row, bool retain, const StarSet& result) {
    const std::span<const StarSet::Word> kept = result.words();
    const std::span<const StarSet::Word> words = row.words();
    const StarSet::Word flip = retain ? ~StarSet::Word{0} : StarSet::Word{0};
    std::size_t count = 0;
    for (std::size_t w = 0; w < kept.size() && w < words.size(); ++w) {
        count += static_cast<std::size_t>(std::popcount(kept[w] & (words[w] ^ flip)));
    }
    return count;
}

} // namespace

std::vector<std::size_t> rowFailures(const std::vector<ConditionRecord>& rows,
                                     const std::vector<StarSet>& rowSets, const StarSet& result) {
    const std::size_t n = std::min(rows.size(), rowSets.size());
    std::vector<std::size_t> failures(n, 0);
    for (std::size_t r = 0; r < n; ++r) {
        failures[r] = failuresOf(rowSets[r], rows[r].retain, result);
    }
    return failures;
}

namespace {

// The fold of a run: row sets are added in row order as they come and dropped once counted, so
// its memory is a few sets whatever the number of rows. Retained rows are intersected (or united
// with 并集出号) as they come, excluded rows gathered into one set that is subtracted at the end
// (which takes away the same numbers as subtracting each in turn); 容错 counts failures instead.
class RowFold {
public:
    RowFold(const std::vector<ConditionRecord>& rows, const GenerationOptions& options,
            RowSets keep)
        : rows_(rows), options_(options), keep_(keep == RowSets::Kept) {
        if (options_.tolerance.active()) {
            counters_.emplace(options_.stars, rows_.size());
        }
        if (keep_) {
            kept_.reserve(rows_.size());
        }
    }

    // Adds the set of the next row.
    void add(StarSet set) {
        const std::size_t r = added_++;
        if (set.stars() != options_.stars) {
            throw GenerationFailure("计算失败：条件的结果不是 " + std::to_string(options_.stars) +
                                    " 星号码");
        }
        const bool retain = rows_[r].retain;
        if (counters_) {
            counters_->add(set, retain);
        } else if (!retain) {
            if (!excluded_) {
                excluded_ = std::move(set);
                set = keep_ ? *excluded_ : StarSet();
            } else {
                *excluded_ |= set;
            }
        } else if (!restricted_) {
            if (keep_) {
                running_ = set;
            } else {
                running_ = std::move(set);
            }
            restricted_ = true;
        } else if (options_.unionOfRetained) {
            running_ |= set;
        } else {
            running_ &= set;
        }
        if (keep_) {
            kept_.push_back(std::move(set));
        }
    }

    GenerationResult finish() {
        GenerationResult result;
        StarSet kept(options_.stars);
        if (added_ == 0) {
            // no rows: the empty result
        } else if (counters_) {
            kept = counters_->within(options_.stars, options_.tolerance);
        } else {
            if (restricted_) {
                kept = std::move(running_);
            } else if (excluded_) {
                kept = StarSet::full(options_.stars);
            }
            if (excluded_) {
                kept.subtract(*excluded_);
            }
        }
        if (added_ != 0 && options_.complement) {
            kept.complement();
        }
        if (added_ != 0 && options_.groupSelection) {
            kept = groupSelection(kept);
        }
        if (counters_ && keep_) {
            result.rowFailures = rowFailures(rows_, kept_, kept);
        }
        result.count = static_cast<int>(kept.size());
        result.countCaption = countCaption(result.count);
        result.numbers = std::move(kept);
        result.rowSets = std::move(kept_);
        return result;
    }

private:
    const std::vector<ConditionRecord>& rows_;
    const GenerationOptions& options_;
    bool keep_;
    std::size_t added_ = 0;
    StarSet running_;
    bool restricted_ = false; // a retained row was taken, even if it left nothing
    std::optional<StarSet> excluded_;
    std::optional<FailureCounters> counters_;
    std::vector<StarSet> kept_;
};

// Evaluates rows 0 ... rows-1 with `evaluate` on `places` places of the pool and folds each set
// as soon as the rows before it are folded. A row starts only when it is at most `places` rows
// past the next one to fold, so at most places + 1 row sets are alive at once, and a slow row
// holds up no more than that.
void foldOnPool(WorkerPool& pool, int places, std::size_t rows,
                const std::function<StarSet(std::size_t)>& evaluate, RowFold& fold) {
    const std::size_t ahead = static_cast<std::size_t>(places);
    std::mutex mutex;
    std::condition_variable turn;
    std::vector<std::optional<StarSet>> waiting(ahead + 1); // row r waits in slot r % (ahead + 1)
    std::size_t folded = 0;
    bool failed = false;
    pool.runEach(rows, [&](std::size_t r) {
        {
            std::unique_lock lock(mutex);
            turn.wait(lock, [&] { return failed || r <= folded + ahead; });
            if (failed) {
                return; // the run has failed already: its first failure is what it reports
            }
        }
        try {
            StarSet set = evaluate(r);
            std::lock_guard lock(mutex);
            waiting[r % waiting.size()] = std::move(set);
            for (std::optional<StarSet>* next = &waiting[folded % waiting.size()]; *next;
                 next = &waiting[folded % waiting.size()]) {
                fold.add(std::move(**next));
                next->reset();
                ++folded;
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            failed = true;
            turn.notify_all();
            throw;
        }
        turn.notify_all();
    });
}

// How many numbers of `result` each row fails, each row evaluated again and its set dropped
// once counted: on `places` places of the pool, at most one set a place.
std::vector<std::size_t> countRowFailures(const std::vector<ConditionRecord>& rows,
                                          std::vector<std::function<StarSet()>>& filters,
                                          const StarSet& result, WorkerPool& pool, int places) {
    std::vector<std::size_t> failures(rows.size(), 0);
    const auto count = [&](std::size_t r) {
        failures[r] = failuresOf(filters[r](), rows[r].retain, result);
        filters[r] = nullptr;
    };
    if (places <= 1) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            count(r);
        }
    } else {
        pool.runEach(rows.size(), count);
    }
    return failures;
}

} // namespace

GenerationResult combineRowSets(const std::vector<ConditionRecord>& rows,
                                std::vector<StarSet> rowSets, const GenerationOptions& options) {
    const std::size_t n = std::min(rows.size(), rowSets.size());
    const std::vector<ConditionRecord> used(rows.begin(),
                                            rows.begin() + static_cast<std::ptrdiff_t>(n));
    RowFold fold(used, options, RowSets::Kept);
    for (std::size_t i = 0; i < n; ++i) {
        fold.add(std::move(rowSets[i]));
    }
    GenerationResult result = fold.finish();
    if (n == 0) {
        result.rowSets = std::move(rowSets);
    }
    return result;
}

GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const ConditionReader& reader, RowSets keep, WorkerPool* pool,
                          const RowVisit& visit) {
    if (!isValidStarCount(options.stars)) {
        throw GenerationFailure("星数须为 2 到 5");
    }
    if (std::string problem = optionsProblem(options, rows.size()); !problem.empty()) {
        throw GenerationFailure(problem);
    }
    if (rows.empty()) {
        GenerationResult empty;
        empty.numbers = StarSet(options.stars);
        empty.countCaption = countCaption(0);
        return empty;
    }
    // Every row is read before anything runs, so an unreadable one changes nothing.
    std::vector<std::function<StarSet()>> filters;
    filters.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ReadCondition read = reader.read(rows[r], options.stars);
        if (!read.readable()) {
            throw UnreadableCondition(r, std::move(read.error));
        }
        filters.push_back(std::move(read.filter));
    }
    RowFold fold(rows, options, keep);
    WorkerPool& workers = pool != nullptr ? *pool : sharedWorkerPool();
    // A few hundred numbers a row are done before a worker could take them over.
    const int places = options.stars > kInlineStars ? workers.concurrencyFor(rows.size()) : 1;
    // Counting the failures of a 容错 run without a set per row evaluates the rows again once
    // the result is known, so their filters are kept until then.
    const bool countAgain = keep == RowSets::Counted && options.tolerance.active();
    const std::function<StarSet(std::size_t)> evaluate = [&](std::size_t r) {
        StarSet set = filters[r]();
        if (!countAgain) {
            filters[r] = nullptr; // its parameters are not needed any more
        }
        if (visit) {
            visit(r, set);
        }
        return set;
    };
    try {
        if (places <= 1) {
            for (std::size_t r = 0; r < rows.size(); ++r) {
                fold.add(evaluate(r));
            }
        } else {
            foldOnPool(workers, places, rows.size(), evaluate, fold);
        }
        GenerationResult result = fold.finish();
        if (countAgain) {
            result.rowFailures = countRowFailures(rows, filters, result.numbers, workers, places);
        }
        return result;
    } catch (...) {
        throw GenerationFailure(failureReason(std::current_exception()));
    }
}

} // namespace zorvane

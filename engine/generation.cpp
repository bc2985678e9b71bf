#include "engine/generation.h"

#include "engine/number_list.h"
#include "engine/worker_pool.h"

#include <functional>
#include <new>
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
    : GenerationFailure("第" + std::to_string(row + 1) + "行：" + reason), row_(row),
      reason_(std::move(reason)) {}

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

GenerationResult combineRowSets(const std::vector<ConditionRecord>& rows,
                                std::vector<StarSet> rowSets, const GenerationOptions& options) {
    GenerationResult result;
    const std::size_t n = std::min(rows.size(), rowSets.size());
    StarSet running(options.stars);
    bool restricted = false; // a retained row was taken, even if it left nothing
    bool excluded = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!rows[i].retain) {
            excluded = true;
        } else if (!restricted) {
            running = rowSets[i];
            restricted = true;
        } else if (options.unionOfRetained) {
            running |= rowSets[i];
        } else {
            running &= rowSets[i];
        }
    }
    if (excluded) {
        if (!restricted) {
            running = StarSet::full(options.stars);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!rows[i].retain) {
                running.subtract(rowSets[i]);
            }
        }
    }
    if (options.complement) {
        running.complement();
    }
    if (options.groupSelection) {
        running = groupSelection(running);
    }
    result.count = static_cast<int>(running.size());
    result.countCaption = countCaption(result.count);
    result.numbers = std::move(running);
    result.rowSets = std::move(rowSets);
    return result;
}

GenerationResult generate(std::vector<ConditionRecord> rows, const GenerationOptions& options,
                          const ConditionReader& reader) {
    if (!isValidStarCount(options.stars)) {
        throw GenerationFailure("星数须为 2 到 5");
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
    std::vector<StarSet> rowSets(rows.size());
    if (options.stars <= kInlineStars) {
        // A few hundred numbers a row: handing rows to workers would cost more than the rows.
        try {
            for (std::size_t r = 0; r < rows.size(); ++r) {
                rowSets[r] = filters[r]();
            }
        } catch (...) {
            throw GenerationFailure(failureReason(std::current_exception()));
        }
        return combineRowSets(rows, std::move(rowSets), options);
    }
    std::vector<std::function<void()>> tasks;
    tasks.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        tasks.emplace_back([&rowSets, &filters, r] { rowSets[r] = filters[r](); });
    }
    try {
        sharedWorkerPool().runAll(std::move(tasks));
    } catch (...) {
        throw GenerationFailure(failureReason(std::current_exception()));
    }
    for (const StarSet& s : rowSets) {
        if (s.stars() != options.stars) {
            throw GenerationFailure("计算失败：条件的结果不是 " + std::to_string(options.stars) +
                                    " 星号码");
        }
    }
    return combineRowSets(rows, std::move(rowSets), options);
}

std::future<GenerationResult> startGeneration(std::vector<ConditionRecord> rows,
                                              GenerationOptions options,
                                              const ConditionReader& reader) {
    return std::async(std::launch::async, [rows = std::move(rows), options, &reader]() mutable {
        try {
            return generate(std::move(rows), options, reader);
        } catch (const GenerationFailure&) {
            throw;
        } catch (...) {
            throw GenerationFailure(failureReason(std::current_exception()));
        }
    });
}

} // namespace zorvane

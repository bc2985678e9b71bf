#include "engine/generation.h"
#include "engine/text_excerpt.h"

#include "engine/number_list.h"
#include "engine/worker_pool.h"

#include <array>
#include <bit>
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

StarSet numbersWithinTolerance(const std::vector<ConditionRecord>& rows,
                               const std::vector<StarSet>& rowSets, int stars,
                               ToleranceRange range) {
    using Word = StarSet::Word;
    const StarSet all = StarSet::full(stars);
    StarSet out(stars);
    const std::size_t n = std::min(rows.size(), rowSets.size());
    if (n == 0 || range.low < 0 || range.high < range.low) {
        return out;
    }
    // Counter bit k of every number of a word lives in counter[k]; enough bits to count n.
    const int bits = static_cast<int>(std::bit_width(n));
    std::array<Word, 64> counter{};
    std::vector<const Word*> rowWords(n);
    std::vector<Word> flip(n); // all ones for a retained row: it fails the numbers it lacks
    for (std::size_t r = 0; r < n; ++r) {
        rowWords[r] = rowSets[r].words().data();
        flip[r] = rows[r].retain ? ~Word{0} : Word{0};
    }
    // The numbers whose count is below `limit`, compared from the top bit down.
    auto below = [&](std::uint64_t limit) -> Word {
        if (limit >> bits != 0) {
            return ~Word{0};
        }
        Word less = 0;
        Word equal = ~Word{0};
        for (int k = bits - 1; k >= 0; --k) {
            if ((limit >> k) & 1u) {
                less |= equal & ~counter[static_cast<std::size_t>(k)];
                equal &= counter[static_cast<std::size_t>(k)];
            } else {
                equal &= ~counter[static_cast<std::size_t>(k)];
            }
        }
        return less;
    };
    const std::span<const Word> valid = all.words();
    const std::span<Word> target = out.words();
    for (std::size_t w = 0; w < valid.size(); ++w) {
        std::fill_n(counter.begin(), bits, Word{0});
        for (std::size_t r = 0; r < n; ++r) {
            Word carry = rowWords[r][w] ^ flip[r];
            for (std::size_t k = 0; carry != 0; ++k) {
                const Word next = counter[k] & carry;
                counter[k] ^= carry;
                carry = next;
            }
        }
        const Word inRange = ~below(static_cast<std::uint64_t>(range.low)) &
                             below(static_cast<std::uint64_t>(range.high) + 1);
        target[w] = inRange & valid[w];
    }
    return out;
}

std::vector<std::size_t> rowFailures(const std::vector<ConditionRecord>& rows,
                                     const std::vector<StarSet>& rowSets, const StarSet& result) {
    const std::size_t n = std::min(rows.size(), rowSets.size());
    std::vector<std::size_t> failures(n, 0);
    const std::span<const StarSet::Word> kept = result.words();
    for (std::size_t r = 0; r < n; ++r) {
        const std::span<const StarSet::Word> row = rowSets[r].words();
        const StarSet::Word flip = rows[r].retain ? ~StarSet::Word{0} : StarSet::Word{0};
        std::size_t count = 0;
        for (std::size_t w = 0; w < kept.size() && w < row.size(); ++w) {
            count += static_cast<std::size_t>(std::popcount(kept[w] & (row[w] ^ flip)));
        }
        failures[r] = count;
    }
    return failures;
}

GenerationResult combineRowSets(const std::vector<ConditionRecord>& rows,
                                std::vector<StarSet> rowSets, const GenerationOptions& options) {
    GenerationResult result;
    const std::size_t n = std::min(rows.size(), rowSets.size());
    if (n == 0) {
        result.numbers = StarSet(options.stars);
        result.countCaption = countCaption(0);
        result.rowSets = std::move(rowSets);
        return result;
    }
    if (options.tolerance.active()) {
        StarSet kept = numbersWithinTolerance(rows, rowSets, options.stars, options.tolerance);
        if (options.complement) {
            kept.complement();
        }
        if (options.groupSelection) {
            kept = groupSelection(kept);
        }
        result.rowFailures = rowFailures(rows, rowSets, kept);
        result.count = static_cast<int>(kept.size());
        result.countCaption = countCaption(result.count);
        result.numbers = std::move(kept);
        result.rowSets = std::move(rowSets);
        return result;
    }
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

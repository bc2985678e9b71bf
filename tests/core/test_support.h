#pragma once
// Small helpers shared by the core tests.

#include "engine/condition_reader.h"
#include "engine/generation.h"
#include "engine/star_set.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zorvane::test {

// Starts a run on a thread of its own, as a window does; the future holds its result or its
// failure. `pool`, when given, must outlive the run.
inline std::future<GenerationResult> startGeneration(std::vector<ConditionRecord> rows,
                                                     GenerationOptions options,
                                                     const ConditionReader& reader,
                                                     RowSets rowSets = RowSets::Kept,
                                                     WorkerPool* pool = nullptr) {
    return std::async(std::launch::async,
                      [rows = std::move(rows), options, &reader, rowSets, pool]() mutable {
                          return generate(std::move(rows), options, reader, rowSets, pool);
                      });
}

// The numbers of a list, in order.
inline std::vector<std::string> numbersOf(std::string_view list) {
    std::vector<std::string> out;
    std::istringstream in{std::string(list)};
    std::string n;
    while (in >> n) {
        out.push_back(n);
    }
    return out;
}

// How many numbers a well-formed list holds.
inline int sizeOf(std::string_view list) {
    return static_cast<int>(numbersOf(list).size());
}

// True when `number` is one of the list's numbers.
inline bool holds(std::string_view list, std::string_view number) {
    for (const auto& n : numbersOf(list)) {
        if (n == number) {
            return true;
        }
    }
    return false;
}

// The digits of a number, leftmost first.
using DigitsOf = std::vector<int>;

// Every number of `stars` digits that satisfies `rule`, ascending, as a number list: the answer a
// filter must give, worked out one number at a time.
inline std::string listWhere(int stars, const std::function<bool(const DigitsOf&)>& rule) {
    int universe = 1;
    for (int k = 0; k < stars; ++k) {
        universe *= 10;
    }
    std::string list;
    DigitsOf d(static_cast<std::size_t>(stars));
    for (int x = 0; x < universe; ++x) {
        for (int k = stars - 1, rest = x; k >= 0; --k, rest /= 10) {
            d[static_cast<std::size_t>(k)] = rest % 10;
        }
        if (rule(d)) {
            for (int digit : d) {
                list += static_cast<char>('0' + digit);
            }
            list += ' ';
        }
    }
    return list;
}

// Empty when two number lists are equal; otherwise their sizes and the first number where they
// part (a whole list is too long to print).
inline std::string listDifference(std::string_view got, std::string_view expected) {
    if (got == expected) {
        return {};
    }
    const std::vector<std::string> a = numbersOf(got);
    const std::vector<std::string> b = numbersOf(expected);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return std::to_string(a.size()) + " numbers where " + std::to_string(b.size()) +
           " are expected; first difference: " + (i < a.size() ? a[i] : "(end)") + " given, " +
           (i < b.size() ? b[i] : "(end)") + " expected";
}

// Whether the digits at some `size` positions, taken left to right, satisfy `rule`.
inline bool someSubset(const DigitsOf& d, std::size_t size,
                       const std::function<bool(const DigitsOf&)>& rule) {
    const std::size_t n = d.size();
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        DigitsOf picked;
        for (std::size_t k = 0; k < n; ++k) {
            if ((mask >> k) & 1u) {
                picked.push_back(d[k]);
            }
        }
        if (picked.size() == size && rule(picked)) {
            return true;
        }
    }
    return false;
}

// A reader for engine tests: a row's text, after an optional "复式 ", is its own number list.
// Kind 999 cannot be read; a row reading "throw" fails when it is evaluated. `hook`, when set,
// runs inside each row's evaluation first (to hold rows or count them).
class EchoReader final : public ConditionReader {
public:
    std::function<void(const ConditionRecord&)> hook;

    ReadCondition read(const ConditionRecord& record, int stars) const override {
        if (record.kindCode == 999) {
            return ReadCondition::refused("未知的条件类型 999");
        }
        std::string list = record.text;
        if (list.rfind("复式 ", 0) == 0) {
            list = list.substr(std::string("复式 ").size());
        }
        return {[this, record, list, stars] {
                    if (hook) {
                        hook(record);
                    }
                    if (list == "throw") {
                        throw std::bad_alloc();
                    }
                    return starSetOfList(list, stars);
                },
                {}};
    }
};

// A deadline for tests that wait on other threads: unless the scope is left within `limit`, the
// test program ends at once with a message naming the wait that never ended. Failing the test
// alone would not do: a thread stuck in the pool or at a gate can never be joined, so the program
// would hang until ctest's timeout, which names no wait.
class Deadline {
public:
    Deadline(std::chrono::seconds limit, std::string waitingFor)
        : waitingFor_(std::move(waitingFor)), watch_([this, limit](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              if (!passed_.wait_for(lock, stop, limit, [] { return false; })) {
                  if (stop.stop_requested()) {
                      return;
                  }
                  std::fprintf(stderr, "Deadline of %llds passed while waiting for %s\n",
                               static_cast<long long>(limit.count()), waitingFor_.c_str());
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // Names the wait that follows.
    void waitingFor(std::string what) {
        std::lock_guard lock(mutex_);
        waitingFor_ = std::move(what);
    }

private:
    std::mutex mutex_;
    std::condition_variable_any passed_;
    std::string waitingFor_;
    std::jthread watch_; // last: stopped and joined first
};

} // namespace zorvane::test

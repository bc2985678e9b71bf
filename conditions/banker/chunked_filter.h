#pragma once
// The five-chunk engine: cuts a number list into five consecutive chunks, tests their numbers on
// five threads and joins the chunk results in chunk order, so the result keeps the input order.
//
// Every run owns its chunks and results, so any number of runs may go on side by side. The run
// waits until all five chunk workers have finished: it never gives up with an empty result.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zorvane {

constexpr int kChunks = 5;

// The numbers of `list` (split at single spaces, a trailing space giving no empty piece).
std::vector<std::string_view> splitNumbers(std::string_view list);

// Number indexes [begin, end) of chunk k (0 ... 4) of n numbers: chunks 0 ... 3 hold n / 5
// numbers each, the last one the remainder.
inline std::pair<std::size_t, std::size_t> chunkBounds(std::size_t n, int k) {
    const std::size_t s = n / kChunks;
    const std::size_t begin = static_cast<std::size_t>(k) * s;
    const std::size_t end = k == kChunks - 1 ? n : begin + s;
    return {begin, end};
}

// The numbers of `list` that pass `test(std::string_view number)`, in input order, each followed
// by one space. `test` is called from five threads at once and must only read shared data.
template <class Test> std::string filterInChunks(std::string_view list, const Test& test) {
    const std::vector<std::string_view> numbers = splitNumbers(list);
    if (numbers.empty()) {
        return {};
    }
    std::array<std::string, kChunks> results;
    {
        std::array<std::jthread, kChunks> workers;
        for (int k = 0; k < kChunks; ++k) {
            workers[k] = std::jthread([&numbers, &results, &test, k] {
                const auto [begin, end] = chunkBounds(numbers.size(), k);
                std::string& out = results[k];
                std::size_t bytes = 0;
                for (std::size_t i = begin; i < end; ++i) {
                    bytes += numbers[i].size() + 1;
                }
                out.reserve(bytes);
                for (std::size_t i = begin; i < end; ++i) {
                    if (test(numbers[i])) {
                        out.append(numbers[i]);
                        out.push_back(' ');
                    }
                }
            });
        }
    } // joins every chunk worker
    std::size_t total = 0;
    for (const auto& r : results) {
        total += r.size();
    }
    std::string joined;
    joined.reserve(total);
    for (const auto& r : results) {
        joined += r;
    }
    return joined;
}

} // namespace zorvane

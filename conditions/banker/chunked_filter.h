#pragma once
// The five-chunk engine: cuts a number list into five consecutive chunks, tests their numbers on
// five threads and joins the chunk results in chunk order, so the result keeps the input order.
//
// Every run owns its chunks and results, so any number of runs may go on side by side. The run
// waits until all five chunk workers have finished: it never gives up with an empty result.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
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

// The numbers of a list addressed by index, exactly as splitNumbers cuts them. A list of
// fixed-width records (every number followed by one space, all of one length: the usual case) is
// addressed in place; any other list through its split pieces.
class NumberIndex {
public:
    explicit NumberIndex(std::string_view list);
    std::size_t size() const { return count_; }
    // The bytes of numbers [begin, end), each with one space.
    std::size_t bytes(std::size_t begin, std::size_t end) const;
    std::string_view operator[](std::size_t i) const {
        return width_ != 0 ? list_.substr(i * width_, width_ - 1) : pieces_[i];
    }

private:
    std::string_view list_;
    std::size_t width_ = 0; // record width (number and space), 0 for a list of pieces
    std::size_t count_ = 0;
    std::vector<std::string_view> pieces_;
};

// The numbers of `list` that pass `test(std::string_view number)`, in input order, each followed
// by one space. `test` is called from five threads at once and must only read shared data.
template <class Test> std::string filterInChunks(std::string_view list, const Test& test) {
    const NumberIndex numbers(list);
    if (numbers.size() == 0) {
        return {};
    }
    std::array<std::string, kChunks> results;
    {
        std::array<std::jthread, kChunks> workers;
        for (int k = 0; k < kChunks; ++k) {
            workers[k] = std::jthread([&numbers, &results, &test, k] {
                const auto [begin, end] = chunkBounds(numbers.size(), k);
                // Sized once for the whole chunk, cut back to what was kept.
                std::string& out = results[k];
                out.resize(numbers.bytes(begin, end));
                char* filled = out.data();
                for (std::size_t i = begin; i < end; ++i) {
                    const std::string_view number = numbers[i];
                    if (test(number)) {
                        filled = std::copy(number.begin(), number.end(), filled);
                        *filled++ = ' ';
                    }
                }
                out.resize(static_cast<std::size_t>(filled - out.data()));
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

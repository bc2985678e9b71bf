#pragma once
// The five-chunk engine: cuts a number list (or every number of a star count) into five
// consecutive chunks, tests their numbers as five tasks on the shared worker pool and joins the
// chunk results in chunk order, so the result keeps the input order.
//
// Every run owns its chunks and results, so any number of runs may go on side by side. The run
// waits until all five chunks have finished: it never gives up with an empty result, and a chunk
// that fails fails the run.

#include "engine/number_enumeration.h"
#include "engine/star_set.h"
#include "engine/worker_pool.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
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
    std::vector<std::function<void()>> chunks;
    for (int k = 0; k < kChunks; ++k) {
        chunks.emplace_back([&numbers, &results, &test, k] {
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
    sharedWorkerPool().runAll(std::move(chunks));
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

// Every number of the star count that passes `test(const Digits&)`, the numbers cut into five
// chunks of whole set words and tested as five tasks on the shared worker pool when it has a
// core to spare. `test` is called
// from several threads at once and must only read shared data.
template <class Test> StarSet filterStarsInChunks(int stars, const Test& test) {
    // A thousand numbers at most, or no second core free (a row already running on the pool, a
    // machine of one core): one plain pass.
    if (stars <= 3 || sharedWorkerPool().concurrencyFor(kChunks) <= 1) {
        return filterNumbers(stars, test);
    }
    StarSet out(stars);
    const std::size_t words = out.words().size();
    std::vector<std::function<void()>> chunks;
    for (int k = 0; k < kChunks; ++k) {
        chunks.emplace_back([&out, &test, words, stars, k] {
            const auto [firstWord, endWord] = chunkBounds(words, k);
            const int begin = static_cast<int>(firstWord) * StarSet::kWordBits;
            const int end =
                std::min(static_cast<int>(endWord) * StarSet::kWordBits, out.universe());
            Digits d{};
            for (int k2 = stars - 1, rest = begin; k2 >= 0; --k2, rest /= 10) {
                d[static_cast<std::size_t>(k2)] = rest % 10;
            }
            const std::span<StarSet::Word> bits = out.words();
            StarSet::Word word = 0;
            for (int n = begin; n < end; ++n) {
                word |= StarSet::Word{test(static_cast<const Digits&>(d)) ? 1u : 0u} << (n % 64);
                if (n % 64 == 63 || n + 1 == end) {
                    bits[static_cast<std::size_t>(n / 64)] = word;
                    word = 0;
                }
                for (int p = stars - 1; p >= 0; --p) { // odometer step
                    const auto at = static_cast<std::size_t>(p);
                    if (++d[at] < 10) {
                        break;
                    }
                    d[at] = 0;
                }
            }
        });
    }
    sharedWorkerPool().runAll(std::move(chunks));
    return out;
}

} // namespace zorvane

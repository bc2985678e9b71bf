#pragma once
// The numbers of one star count as a set of bits, bit v standing for the number v. Every filter
// yields one, the run folds them word by word, and the text of a list is written once, at the
// end, only when someone asks for it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

class StarSet {
public:
    using Word = std::uint64_t;
    static constexpr int kWordBits = 64;

    // The empty set of no star count; only assigning a set of a star count makes it useful.
    StarSet() = default;
    // The empty set of `stars` digits (2 ... 5).
    explicit StarSet(int stars);
    // Every number of `stars` digits.
    static StarSet full(int stars);

    int stars() const { return stars_; }
    // How many numbers the star count has: 100 ... 100000.
    int universe() const { return universe_; }

    bool contains(int value) const {
        return ((words_[static_cast<std::size_t>(value) / kWordBits] >> (value % kWordBits)) &
                1u) != 0;
    }
    void insert(int value) {
        words_[static_cast<std::size_t>(value) / kWordBits] |= Word{1} << (value % kWordBits);
    }

    std::size_t size() const;
    bool empty() const;

    // Bits past the universe are always clear.
    std::span<const Word> words() const { return words_; }
    std::span<Word> words() { return words_; }

    StarSet& operator&=(const StarSet& other);
    StarSet& operator|=(const StarSet& other);
    // Removes every number of `other`.
    StarSet& subtract(const StarSet& other);
    // Every number of the star count absent from this set.
    StarSet& complement();

    // Calls `visit(int value)` for every number, ascending.
    template <class Visit> void forEach(Visit&& visit) const {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            for (Word bits = words_[w]; bits != 0; bits &= bits - 1) {
                visit(static_cast<int>(w * kWordBits) + std::countr_zero(bits));
            }
        }
    }

    friend bool operator==(const StarSet&, const StarSet&) = default;

private:
    void clearTail();

    int stars_ = 0;
    int universe_ = 0;
    std::vector<Word> words_;
};

// The set as a number list: each number as stars digits followed by one space, ascending.
std::string numberList(const StarSet& set);

// The numbers of `list` that are exactly `stars` digits; other tokens are skipped.
StarSet starSetOfList(std::string_view list, int stars);

// For each set of digits, the smallest number of `set` that has it.
StarSet groupSelection(const StarSet& set);

} // namespace zorvane

/*
 * Builds and combines bit sets of one star count. The constructor rejects star counts outside 2
 * ... 5 and sizes the words to 10^stars bits; the set operations work word by word, and clearTail
 * keeps the bits past the universe clear after whole-word fills and complements. numberList turns
 * a set into number-list text, starSetOfList parses text into a set, and groupSelection keeps one
 * number per multiset of digits. The binary operations walk this set's words and index the
 * other's, so both operands need the same star count.
 */
#include "engine/star_set.h"

#include "engine/number_list.h"
#include "engine/number_records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr std::size_t wordsFor(int universe) {
    // Rounds up: 100 numbers take 2 words, 100000 take 1563.
    return (static_cast<std::size_t>(universe) + StarSet::kWordBits - 1) / StarSet::kWordBits;
}

template <int Stars> std::string writeList(const StarSet& set) {
    constexpr std::size_t kRecord = Stars + 1;
    // writeRecord writes eight bytes; the slack keeps the last record's write inside the string.
    constexpr std::size_t kSlack = 8; // every record is written as one eight-byte move
    const std::size_t n = set.size();
    std::string out(n * kRecord + kSlack, ' ');
    char* o = out.data();
    // forEach visits values ascending, so the list comes out ascending.
    set.forEach([&](int v) {
        detail::writeRecord<Stars>(o, static_cast<unsigned>(v));
        o += kRecord;
    });
    out.resize(n * kRecord);
    return out;
}

} // namespace

StarSet::StarSet(int stars) {
    if (!isValidStarCount(stars)) {
        throw std::invalid_argument("star count out of range");
    }
    stars_ = stars;
    universe_ = numbersOfStarCount(stars);
    words_.assign(wordsFor(universe_), 0);
}

StarSet StarSet::full(int stars) {
    StarSet s(stars);
    std::fill(s.words_.begin(), s.words_.end(), ~Word{0});
    s.clearTail();
    return s;
}

void StarSet::clearTail() {
    // Star count 2: universe 100, used = 100 % 64 = 36, so the last word keeps only its low 36
    // bits.
    const int used = universe_ % kWordBits;
    if (used != 0 && !words_.empty()) {
        words_.back() &= (Word{1} << used) - 1;
    }
}

std::size_t StarSet::size() const {
    std::size_t n = 0;
    for (Word w : words_) {
        n += static_cast<std::size_t>(std::popcount(w));
    }
    return n;
}

bool StarSet::empty() const {
    return std::all_of(words_.begin(), words_.end(), [](Word w) { return w == 0; });
}

StarSet& StarSet::operator&=(const StarSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        words_[i] &= other.words_[i];
    }
    return *this;
}

StarSet& StarSet::operator|=(const StarSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        words_[i] |= other.words_[i];
    }
    return *this;
}

StarSet& StarSet::subtract(const StarSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        words_[i] &= ~other.words_[i];
    }
    return *this;
}

StarSet& StarSet::complement() {
    for (Word& w : words_) {
        w = ~w;
    }
    // Negating also set the bits past the universe; without this size would count numbers that do
    // not exist.
    clearTail();
    return *this;
}

std::string numberList(const StarSet& set) {
    switch (set.stars()) {
    case 2:
        return writeList<2>(set);
    case 3:
        return writeList<3>(set);
    case 4:
        return writeList<4>(set);
    case 5:
        return writeList<5>(set);
    default:
        return {};
    }
}

// Each space-separated token is kept only when it is all digits and exactly `stars` long; digits
// past the width are not accumulated, so a long token cannot overflow. With stars 2, "07 123 x9 "
// gives only 7.
StarSet starSetOfList(std::string_view list, int stars) {
    StarSet set(stars);
    std::size_t i = 0;
    const std::size_t n = list.size();
    const auto width = static_cast<std::size_t>(stars);
    while (i < n) {
        if (list[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = i;
        int value = 0;
        bool digits = true;
        while (end < n && list[end] != ' ') {
            // A byte below '0' wraps to a large unsigned value, so the d <= 9 test rejects it too.
            const unsigned d = static_cast<unsigned char>(list[end]) - unsigned{'0'};
            digits = digits && d <= 9;
            if (digits && end - i < width) {
                value = value * 10 + static_cast<int>(d);
            }
            ++end;
        }
        if (digits && end - i == width) {
            set.insert(value);
        }
        i = end;
    }
    return set;
}

StarSet groupSelection(const StarSet& set) {
    StarSet picked(set.stars());
    std::vector<bool> seen(static_cast<std::size_t>(set.universe()), false);
    const int stars = set.stars();
    // forEach runs ascending, so the first number met for a key is the smallest with those digits.
    set.forEach([&](int v) {
        // The key of a set of digits: its digits ascending, as a number.
        std::array<int, 10> digitCounts{};
        // Reads exactly `stars` digits from the low end, leading zeros included.
        for (int k = 0, rest = v; k < stars; ++k, rest /= 10) {
            ++digitCounts[static_cast<std::size_t>(rest % 10)];
        }
        // Stars 3: 307 and 703 both give key 37 (digits 0, 3, 7), so 703 is skipped; the key has
        // at most `stars` digits and fits in `seen`.
        int key = 0;
        for (int digit = 0; digit < 10; ++digit) {
            for (int c = 0; c < digitCounts[static_cast<std::size_t>(digit)]; ++c) {
                key = key * 10 + digit;
            }
        }
        if (!seen[static_cast<std::size_t>(key)]) {
            seen[static_cast<std::size_t>(key)] = true;
            picked.insert(v);
        }
    });
    return picked;
}

} // namespace zorvane

/*
 * Turns a typed draw into a number of the star count and answers, per condition row and for the
 * whole scheme, whether that number passes. Without 组选 both lookups test set membership directly.
 * Under 组选 every number maps to its digit multiset through a table built once per star count.
 * membersPerMultiset then counts how many numbers of a set fall in each multiset. RowLookup and
 * SchemeLookup keep only those per-multiset answers, so each query is two array reads.
 */
#include "backtest/draw_check.h"

#include "engine/number_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

namespace zorvane {

std::optional<DrawPositions> positionsFromWord(std::string_view word) {
    if (word == "前") {
        return DrawPositions::Front;
    }
    if (word == "中") {
        return DrawPositions::Middle;
    }
    if (word == "后") {
        return DrawPositions::Back;
    }
    return std::nullopt;
}

std::optional<std::string> positionsProblem(int stars, DrawPositions positions) {
    if (positions == DrawPositions::Middle && stars != 3) {
        return "“中”只适用于三星，当前为" + std::to_string(stars) + "星";
    }
    return std::nullopt;
}

std::string withAsciiDigits(std::string_view text) {
    // U+FF10 ... U+FF19 are EF BC 90 ... EF BC 99 in UTF-8.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The i + 2 bound keeps a full-width digit cut short at the end of the text from being
        // read past; such bytes are copied as they are.
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xBC &&
            static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
            static_cast<unsigned char>(text[i + 2]) <= 0x99) {
            out.push_back(
                static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

int firstDrawDigit(int stars, DrawPositions positions) {
    switch (positions) {
    case DrawPositions::Front:
        return 0;
    case DrawPositions::Middle:
        return 1;
    case DrawPositions::Back:
        break;
    }
    // Back takes the last `stars` digits: for three stars it starts at index 2, covering digits 2,
    // 3 and 4; for five stars it is 0.
    return 5 - stars;
}

int drawNumber(std::string_view digits, int stars, DrawPositions positions) {
    if (const auto problem = positionsProblem(stars, positions)) {
        throw DrawError(*problem);
    }
    if (digits.empty()) {
        throw DrawError("开奖号码为空");
    }
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw DrawError("开奖号码只能由数字组成：" + std::string(digits));
    }
    std::string_view used;
    // A draw of exactly `stars` digits is taken whole, whatever `positions` says; only a
    // five-digit draw for fewer stars is cut. Example: "12345" for three stars gives 345 at 后 and
    // 234 at 中.
    if (static_cast<int>(digits.size()) == stars) {
        used = digits;
    } else if (digits.size() == 5) {
        used = digits.substr(static_cast<std::size_t>(firstDrawDigit(stars, positions)),
                             static_cast<std::size_t>(stars));
    } else {
        const std::string lengths = stars == 5 ? "5位" : std::to_string(stars) + "位或5位";
        throw DrawError("开奖号码须为" + lengths + "数字，“" + std::string(digits) + "”有" +
                        std::to_string(digits.size()) + "位");
    }
    int value = 0;
    for (char c : used) {
        value = value * 10 + (c - '0');
    }
    return value;
}

// Digits are read from the lowest, so leading zeros up to `stars` count: 312 gives 123, and 120
// and 012 (12) both give 12 for three stars.
int digitKey(int number, int stars) {
    std::array<int, 10> repeats{};
    for (int k = 0; k < stars; ++k, number /= 10) {
        ++repeats[static_cast<std::size_t>(number % 10)];
    }
    int key = 0;
    for (int digit = 0; digit < 10; ++digit) {
        for (int r = 0; r < repeats[static_cast<std::size_t>(digit)]; ++r) {
            key = key * 10 + digit;
        }
    }
    return key;
}

namespace {

// The digit multisets of one star count, numbered densely in order of their smallest number. Five
// digits have 2002 of them, so a table per multiset fits in L1 where one per number does not.
struct Multisets {
    std::vector<std::uint16_t> of;       // by number: its multiset
    std::vector<std::uint8_t> orderings; // by multiset: how many numbers have it (at most 5! = 120)
};

Multisets buildMultisets(int stars) {
    constexpr std::uint16_t kUnseen = 0xFFFF;
    const auto universe = static_cast<std::size_t>(numbersOfStarCount(stars));
    Multisets m;
    m.of.resize(universe);
    // digitKey is below 10^n, so it can index a table of that size while the numbering is made.
    std::vector<std::uint16_t> byKey(universe, kUnseen);
    // Numbers are visited in increasing order, so a multiset's id is fixed by its smallest number
    // and ids come out dense from 0. For two stars, 12 takes a new id and 21 later reuses it,
    // leaving that id's orderings at 2.
    for (std::size_t v = 0; v < universe; ++v) {
        std::uint16_t& id = byKey[static_cast<std::size_t>(digitKey(static_cast<int>(v), stars))];
        if (id == kUnseen) {
            id = static_cast<std::uint16_t>(m.orderings.size());
            m.orderings.push_back(0);
        }
        m.of[v] = id;
        ++m.orderings[id];
    }
    return m;
}

// Built on first use for each star count, then shared (read-only) by every lookup.
const Multisets& multisets(int stars) {
    // Each function-local static is built once, on its first call, and C++ makes that
    // initialisation thread-safe; any other star count throws.
    switch (stars) {
    case 2: {
        static const Multisets m = buildMultisets(2);
        return m;
    }
    case 3: {
        static const Multisets m = buildMultisets(3);
        return m;
    }
    case 4: {
        static const Multisets m = buildMultisets(4);
        return m;
    }
    case 5: {
        static const Multisets m = buildMultisets(5);
        return m;
    }
    default:
        throw std::invalid_argument("星数须为2到5，当前为" + std::to_string(stars));
    }
}

// How many numbers of `set` each multiset has. A set fuller than half is counted through its
// absent numbers, so the work follows the smaller side.
std::vector<std::uint8_t> membersPerMultiset(const StarSet& set, const Multisets& m) {
    std::vector<std::uint8_t> members(m.orderings.size(), 0);
    const std::span<const StarSet::Word> words = set.words();
    // Example: a two-star set holding 70 of 100 numbers visits its 30 absent ones, then subtracts
    // each count from the multiset's orderings at the end.
    const bool viaAbsent = 2 * set.size() > static_cast<std::size_t>(set.universe());
    const int tailBits = set.universe() % StarSet::kWordBits;
    for (std::size_t w = 0; w < words.size(); ++w) {
        StarSet::Word bits = words[w];
        if (viaAbsent) {
            bits = ~bits;
            // Inverting turns the unused bits past the universe in the last word into ones;
            // masking them off keeps them from being counted as absent numbers, which have no
            // multiset entry.
            if (w + 1 == words.size() && tailBits != 0) {
                bits &= (StarSet::Word{1} << tailBits) - 1;
            }
        }
        const std::size_t base = w * StarSet::kWordBits;
        for (; bits != 0; bits &= bits - 1) {
            ++members[m.of[base + static_cast<std::size_t>(std::countr_zero(bits))]];
        }
    }
    if (viaAbsent) {
        for (std::size_t id = 0; id < members.size(); ++id) {
            members[id] = static_cast<std::uint8_t>(m.orderings[id] - members[id]);
        }
    }
    return members;
}

} // namespace

RowLookup::RowLookup(const StarSet& set, bool retain, bool group) : retain_(retain), group_(group) {
    if (!group_) {
        set_ = set;
        return;
    }
    const Multisets& m = multisets(set.stars());
    multisetOf_ = &m.of;
    flags_ = membersPerMultiset(set, m);
    // Example for two stars: a retained row whose list holds 21 but not 12 gets flags 3 for the
    // multiset {1,2}, so 12 passes it; an excluded row with the same list passes 12 too, since 12
    // is not in the list.
    for (std::size_t id = 0; id < flags_.size(); ++id) {
        const std::uint8_t in = flags_[id];
        flags_[id] = static_cast<std::uint8_t>((in > 0 ? 1 : 0) | (in < m.orderings[id] ? 2 : 0));
    }
}

bool RowLookup::passes(int number) const {
    if (!group_) {
        return set_.contains(number) == retain_;
    }
    const std::uint8_t seen = flags_[(*multisetOf_)[static_cast<std::size_t>(number)]];
    return (seen & (retain_ ? 1 : 2)) != 0;
}

SchemeLookup::SchemeLookup(const GenerationResult& result, const GenerationOptions& options)
    : stars_(options.stars), group_(options.groupSelection) {
    if (!group_) {
        numbers_ = result.numbers;
        coverage_ = numbers_.size();
        return;
    }
    const Multisets& m = multisets(stars_);
    multisetOf_ = &m.of;
    resultHas_ = membersPerMultiset(result.numbers, m);
    for (std::size_t id = 0; id < resultHas_.size(); ++id) {
        // Each multiset with any number in the result adds all its orderings: a two-star result
        // holding only 12 covers 2 numbers, 12 and 21.
        coverage_ += resultHas_[id] > 0 ? m.orderings[id] : 0;
    }
}

bool SchemeLookup::hits(int number) const {
    if (!group_) {
        return numbers_.contains(number);
    }
    return resultHas_[(*multisetOf_)[static_cast<std::size_t>(number)]] > 0;
}

std::size_t SchemeLookup::universe() const {
    return static_cast<std::size_t>(numbersOfStarCount(stars_));
}

} // namespace zorvane

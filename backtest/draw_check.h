#pragma once
// What a drawn number means to a scheme: the number of the star count it stands for, whether each
// condition row lets it through, and whether the result holds it.

#include "engine/condition_record.h"
#include "engine/generation.h"
#include "engine/star_set.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Which digits of a five-digit draw a bet of fewer stars covers: 前 the first, 中 the middle
// (three stars only), 后 the last.
enum class DrawPositions { Front, Middle, Back };

// 前, 中 or 后; nothing for any other word.
std::optional<DrawPositions> positionsFromWord(std::string_view word);

// Why `positions` cannot be used with `stars`, or nothing when it can: 中 needs three stars.
std::optional<std::string> positionsProblem(int stars, DrawPositions positions);

// The index (0-based) of the first digit of a five-digit draw that a bet of `stars` digits
// through `positions` covers; the bet covers that digit and the stars - 1 after it.
int firstDrawDigit(int stars, DrawPositions positions);

// A draw that stands for no number of the star count. `what()` says why, in the user's words.
class DrawError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// `text` with every full-width digit (０ ... ９) written as its ASCII digit; nothing else changes.
std::string withAsciiDigits(std::string_view text);

// The number a draw stands for: a draw of exactly `stars` digits as it is; a five-digit draw of
// a smaller star count through `positions`. Throws DrawError for anything else (letters, signs,
// spaces, another length) and for a `positions` the star count does not allow.
int drawNumber(std::string_view digits, int stars, DrawPositions positions);

// One condition row's answer for any number, made from the row's set as a run hands it over
// (generate()'s RowVisit), so that no run needs every row's set at once.
//
// Without 组选 a retained row passes a number its list holds and an excluded row one its list
// does not hold. Under 组选 a bet wins in any order: a row passes a number when it passes some
// ordering of its digits.
class RowLookup {
public:
    RowLookup(const StarSet& set, bool retain, bool group);

    bool passes(int number) const;

private:
    bool retain_;
    bool group_;
    StarSet set_; // without 组选
    // Under 组选, per digit multiset: bit 0 some ordering is in the row's list, bit 1 some
    // ordering is not.
    std::vector<std::uint8_t> flags_;
    const std::vector<std::uint16_t>* multisetOf_ = nullptr;
};

// A generated scheme's result, ready to answer for any number: every answer is a look-up. The
// scheme hits a number its result holds; under 组选 when some number of the result has the same
// digits.
class SchemeLookup {
public:
    SchemeLookup(const GenerationResult& result, const GenerationOptions& options);

    int stars() const { return stars_; }
    bool hits(int number) const;

    // S: how many numbers of the star count would hit; under 组选 every number whose digits
    // match some number of the result.
    std::size_t coverage() const { return coverage_; }
    // T: how many numbers the star count has (10^n).
    std::size_t universe() const;

private:
    int stars_;
    bool group_;
    StarSet numbers_;
    // Under 组选, per digit multiset: how many numbers of the result have it.
    std::vector<std::uint8_t> resultHas_;
    const std::vector<std::uint16_t>* multisetOf_ = nullptr;
    std::size_t coverage_ = 0;
};

// A number of `stars` digits with its digits sorted ascending, read as a number: equal for two
// numbers exactly when they have the same digits.
int digitKey(int number, int stars);

} // namespace zorvane

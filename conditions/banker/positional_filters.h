#pragma once
// The positional filters (定位胆): the compound bet of kind 201 and the positional hit test of
// kind 202, which runs over a number list on the five-chunk engine.

#include "engine/number_enumeration.h"
#include "engine/star_set.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// Kind 201 (复式): the field text holds one digit set per position, separated by "," (a full-width
// "，" counts as ","). Keeps every number whose digit k occurs in field k; a field count other than
// the star count gives the empty list.
StarSet compoundFilter(int stars, std::string_view fieldText);

// What row k of a kind-202 condition is compared with: the digit at position k, or the value of
// the row's digit pair (rows to pairs as in rowPairs).
enum class PositionVariant { Plain, PairSum, PairDifference, PairSpan };

// The variant named in a kind-202 condition: "两码合", "两码差", "两码跨"; anything else is plain.
PositionVariant positionVariantOf(std::string_view word);

// The pair of positions (0-based, left first) that row `row` (0-based) of a pair variant compares
// for the star count. The rows are matched with the pairs counted from the right end of the
// number, so for four and five stars they do not follow the usual pair order.
std::array<int, 2> rowPair(int stars, int row);

// The hit test of kind 202, prepared once from the filter text "fields=counts" (spaces removed)
// and applied to each number. A row hits when its field is not empty and holds the row's compared
// value; a number passes when its count of hitting rows occurs as decimal text in the counts.
class PositionalHitTest {
public:
    // Nothing when the filter text does not cut into exactly two pieces at "=" (a trailing "="
    // gives no empty piece), or the star count is outside 2 ... 5. Fields past the star count
    // are left out (no digit or pair to compare); missing fields are empty rows.
    static std::optional<PositionalHitTest> parse(int stars, std::string_view filterText,
                                                  PositionVariant variant);

    // `number` must be `stars` digits; any other token fails.
    bool operator()(std::string_view number) const;
    // The digits of a number of the star count.
    bool operator()(const Digits& digits) const;

private:
    PositionalHitTest() = default;
    template <int Stars> bool test(std::string_view number) const;

    int stars_ = 0;
    // Row k compares the digits at rowPositions_[k] (the same position twice for the plain
    // variant); rowHits_[k][10a + b] is 1 when the row hits for those digits a, b. Rows past the
    // star count are never looked at.
    std::array<std::array<int, 2>, 5> rowPositions_{};
    std::array<std::array<unsigned char, 100>, 5> rowHits_{};
    std::array<bool, 6> acceptedHits_{};
};

// Kind 202: every number of the star count that passes the hit test, evaluated on the five-chunk
// engine.
StarSet positionalFilter(int stars, std::string_view filterText, PositionVariant variant);

} // namespace zorvane

#pragma once
// The banker-digit filters (胆码: kinds 101, 102, 103).
//
// A number is compared with the banker digits through its compared values, chosen by the
// 出号算法: its digits ("开奖号"), or one value per pair of positions i < j, the pairs in the
// order (1,2), (1,3), ..., (n-1,n): (a + b) mod 10 ("两码合"), (a - b + 10) mod 10 ("两码差",
// a the left digit) or |a - b| ("两码跨"). Every compared value has a slot of its own, so two
// slots holding the same digit are still two compared values.
//
// Digit sets and count sets are read as texts: a digit belongs to a set when its character
// occurs in the text; anything else in the text is ignored.

#include "engine/star_set.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

enum class BankerAlgorithm { Draw, PairSum, PairDifference, PairSpan };

// The 出号算法 of an option caption: "开奖号", "两码合", "两码差" or "两码跨"; nothing otherwise.
std::optional<BankerAlgorithm> bankerAlgorithmOf(std::string_view caption);

// Kind 101 (配胆): two different compared values, one in `banker` and the other in `partner`.
// Two stars with a pair algorithm have one compared value: it must be in `banker` and one of the
// two digits in `partner`.
StarSet pairedBankerFilter(int stars, BankerAlgorithm algorithm, std::string_view banker,
                           std::string_view partner);

// Kind 102 (出次): the number's hit count h must occur as decimal text in `counts`. With
// `weighted` (计重) h counts the slots whose value is a banker digit, otherwise the distinct banker
// digits found among the compared values.
StarSet countedBankerFilter(int stars, BankerAlgorithm algorithm, std::string_view banker,
                            std::string_view counts, bool weighted);

// Kind 103 (胆码 =): at least one compared value is a banker digit.
StarSet bankerFilter(int stars, BankerAlgorithm algorithm, std::string_view banker);

} // namespace zorvane

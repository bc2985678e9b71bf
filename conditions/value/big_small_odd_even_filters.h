#pragma once
// 大小 (kind 501) and 单双 (kind 601): the numbers of a star count selected by how many of their
// digits, or which of them, are big or small (odd or even), narrowed by selected positions and
// values. Each star count has its own rules for how positions and values narrow an option.

#include "engine/star_set.h"

#include <span>
#include <string>
#include <string_view>

namespace zorvane {

// The options of a star count in panel order, as the panel captions them; a condition text
// writes them without spaces. Empty outside 2 ... 5.
std::span<const std::string_view> bigSmallOptions(int stars);
std::span<const std::string_view> oddEvenOptions(int stars);

// Every number of `stars` (2 ... 5) that satisfies `option` (an option of bigSmallOptions as
// written: "大数", "大=2", "大中小", ...) under
// the position string ("13") and the value string ("057"), ascending. An option the star count
// does not offer, or a star count outside 2 ... 5, gives the empty list.
StarSet filterBigSmall(int stars, std::string_view option, std::string_view positions,
                       std::string_view values);

// As filterBigSmall for the odd/even options ("单数", "单=2", "2单2双", ...).
StarSet filterOddEven(int stars, std::string_view option, std::string_view positions,
                      std::string_view values);

} // namespace zorvane

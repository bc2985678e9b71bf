#pragma once
// The filters of 和值 (701), 合尾 (801), 跨度 (901) and 异形态 (1001).
//
// Each takes the pieces its kind's reader takes out of a condition text: the option (its caption
// without spaces), the position string (position digits, e.g. "13") and the value string
// ("10;11" for 和值, digits such as "057" for the others). Each visits every number of its star
// count once in ascending order and returns the accepted ones as a number list. An option the
// star count does not offer gives the empty list, and so does 异形态 at two stars, where no
// shape exists. The rules differ between star counts on purpose; see each filter's tables.

#include "engine/star_set.h"

#include <span>
#include <string>
#include <string_view>

namespace zorvane {

// The options of each kind at a star count in panel order, as the panel captions them; an empty
// caption is a hidden label. Condition texts write them without spaces. Empty outside 2 ... 5
// (and for 异形态 at two stars).
std::span<const std::string_view> sumOptions(int stars);
std::span<const std::string_view> sumTailOptions(int stars);
std::span<const std::string_view> spanOptions(int stars);
std::span<const std::string_view> shapeOptions(int stars);

StarSet sumFilter(int stars, std::string_view option, std::string_view positions,
                  std::string_view values);
StarSet sumTailFilter(int stars, std::string_view option, std::string_view positions,
                      std::string_view values);
StarSet spanFilter(int stars, std::string_view option, std::string_view positions,
                   std::string_view values);
// At three stars the positions are not read.
StarSet shapeFilter(int stars, std::string_view option, std::string_view positions,
                    std::string_view values);

} // namespace zorvane
